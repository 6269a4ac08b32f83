// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/TLabel.h"

#include "vcl/qt/Accessibility.h"
#include "vcl/qt/Impl.h"

void TLabel::SetCaption(const std::string& caption)
{
    QLabel* label = vcl::qt::WidgetOf(*this);
    label->setText(QString::fromStdString(caption));
    label->adjustSize();
    // A caption set while the window is shown is news (the result).
    if (label->isVisible())
        vcl::qt::Announce(*label, label->text());
}
