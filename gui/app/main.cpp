// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// Rendite: the yield of a fixed-coupon bond, in one window.

#include "extended/FloatEnvironment.h"
#include "unit1/Unit1.h"
#include "vcl/TApplication.h"

int main(int argc, char** argv)
{
    // The run-time's part: every calculation runs under the program's
    // floating-point environment.
    rendite::ResetFloatEnvironment();

    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Form1);
    return application.Run();
}
