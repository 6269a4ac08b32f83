// The window's tests: the toolkit layer's rules, then the main form.

#include <QTest>

#include "LayerTest.h"
#include "FormTest.h"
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
    const int layerFailures = QTest::qExec(&layer, argc, argv);
    const int formFailures = QTest::qExec(&form, argc, argv);
    return layerFailures + formFailures == 0 ? 0 : 1;
}
