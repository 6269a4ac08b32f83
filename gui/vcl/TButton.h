// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include "vcl/TControl.h"

// A push button. It is never a default button, so Enter elsewhere in the
// window does not press it. A mouse click, Space, and Enter or Return with
// no Shift, Ctrl or Alt held while it has the focus each click it once
// (a held key does not repeat the click).
class TButton : public TControl {
public:
    using TControl::TControl;

    // Runs on every click. The form sets it when it loads, from the
    // handler the description names as the button's OnClick.
    TNotifyEvent OnClick;

    // Backend calls this on every click: runs OnClick, if set, inside
    // TApplication::RunHandler, so that nothing it throws reaches the
    // toolkit. [shared]
    void Click();
};
