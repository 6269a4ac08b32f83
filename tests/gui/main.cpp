// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The window's tests: the toolkit layer's rules, the main form, then the
// window among the desktop's conventions.

#include <QTest>

#include "DesktopTest.h"
#include "FormTest.h"
#include "LayerTest.h"
#include "extended/FloatEnvironment.h"
#include "vcl/TApplication.h"

int main(int argc, char** argv)
{
    rendite::ResetFloatEnvironment();
    // The arguments are Qt Test's, not the program's.
    int applicationArgc = 1;
    TApplication application(applicationArgc, argv);
    application.Initialize();

    LayerTest layer;
    FormTest form;
    DesktopTest desktop;
    int failures = 0;
    for (QObject* test : std::initializer_list<QObject*>{&layer, &form, &desktop})
        failures += QTest::qExec(test, argc, argv);
    return failures == 0 ? 0 : 1;
}
