// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The Qt backend's side of the layer's classes, and the way from a layer
// object to its widget, for the backend and its tests.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "vcl/TButton.h"
#include "vcl/TControl.h"
#include "vcl/TEdit.h"
#include "vcl/TForm.h"
#include "vcl/TLabel.h"

// A control's widget, owned by its form's window.
struct TControl::Impl {
    QWidget* Widget;
};

// The form's window, which owns the controls' widgets.
struct TForm::Impl {
    std::unique_ptr<QWidget> Window;
};

namespace vcl::qt {

// The widget of a control or the window of a form.
QWidget* WidgetOf(const TControl& control);
QLineEdit* WidgetOf(const TEdit& edit);
QLabel* WidgetOf(const TLabel& label);
QPushButton* WidgetOf(const TButton& button);
QWidget* WindowOf(const TForm& form);

} // namespace vcl::qt
