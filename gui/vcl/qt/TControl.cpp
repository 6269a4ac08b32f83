// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/TControl.h"

#include "vcl/qt/Impl.h"

// Deletes only the record: the widget it points to belongs to the form's window and is destroyed
// with that window.
void TControl::ImplDeleter::operator()(Impl* impl) const
{
    delete impl;
}

namespace vcl::qt {

QWidget* WidgetOf(const TControl& control)
{
    return control.Backend().Widget;
}

// Unchecked casts: they hold only while CreateControl builds a matching widget for each class
// name.
QLineEdit* WidgetOf(const TEdit& edit)
{
    return static_cast<QLineEdit*>(edit.Backend().Widget);
}

QLabel* WidgetOf(const TLabel& label)
{
    return static_cast<QLabel*>(label.Backend().Widget);
}

QPushButton* WidgetOf(const TButton& button)
{
    return static_cast<QPushButton*>(button.Backend().Widget);
}

QWidget* WindowOf(const TForm& form)
{
    return form.Backend().Window.get();
}

} // namespace vcl::qt
