// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>

#include "vcl/TObject.h"

// A control on a form. The form makes one for each control its description
// names, when it is loaded (TForm::Load), and owns it; the control's window
// is the backend's, and the control refers to it through its Impl.
class TControl : public TObject {
public:
    // The backend's side of a control (its widget or window), defined by the backend.
    struct Impl;
    // Backend: deletes an Impl, so that the shared code can hold one
    // without knowing it.
    struct ImplDeleter {
        void operator()(Impl* impl) const;
    };
    using ImplPtr = std::unique_ptr<Impl, ImplDeleter>;

    // Wraps the control named `name` in the description. [shared]
    TControl(std::string name, ImplPtr impl);
    // Releases the Impl; the window itself goes with its form. [shared]
    ~TControl() override;

    // The control's name in the description ("Edit1"). [shared]
    const std::string& Name() const;

    // Backend: the control's window. [shared]
    Impl& Backend() const;

private:
    std::string name_;
    ImplPtr impl_;
};
