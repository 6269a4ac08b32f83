#include "vcl/TLabel.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    // A caption is shown as it stands, never read as markup.
    setTextFormat(Qt::PlainText);
}

QString TLabel::Caption() const
{
    return text();
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    adjustSize();
}
