#include "vcl/TLabel.h"

#include "vcl/qt/Impl.h"

void TLabel::SetCaption(const std::string& caption)
{
    QLabel* label = vcl::qt::WidgetOf(*this);
    label->setText(QString::fromStdString(caption));
    label->adjustSize();
}
