// The window's tests: the toolkit layer's rules, then the main form.

#include <QTest>

#include "LayerTest.h"
#include "FormTest.h"
#include "extended/FloatEnvironment.h"
#include "vcl/TApplication.h"

int main(int argc, char** argv)
{
    rendite::ResetFloatEnvironment();
    TApplication application(argc, argv);
    application.Initialize();

    LayerTest layer;
    FormTest form;
    const int layerFailures = QTest::qExec(&layer, argc, argv);
    const int formFailures = QTest::qExec(&form, argc, argv);
    return layerFailures + formFailures == 0 ? 0 : 1;
}
