// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/TEdit.h"

#include "vcl/qt/Impl.h"

std::string TEdit::Text() const
{
    return vcl::qt::WidgetOf(*this)->text().toStdString();
}

void TEdit::SetFocus()
{
    // OtherFocusReason does not trigger EditWidget's select-all, so SelectAll selects separately.
    vcl::qt::WidgetOf(*this)->setFocus(Qt::OtherFocusReason);
}

void TEdit::SelectAll()
{
    vcl::qt::WidgetOf(*this)->selectAll();
}
