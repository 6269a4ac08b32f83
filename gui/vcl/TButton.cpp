// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/TButton.h"

#include "vcl/TApplication.h"

void TButton::Click()
{
    if (OnClick)
        TApplication::RunHandler([this] { OnClick(this); });
}
