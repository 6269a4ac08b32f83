// Rendite: the yield of a fixed-coupon bond, in one window.

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "extended/FloatEnvironment.h"
#include "unit1/Unit1.h"
#include "vcl/TApplication.h"

namespace {

// How the program was started, for the hint on how to start it with a display.
const char* gCommand = "rendite";

// True when the environment variable `name` is set and not empty.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// True when there is a display to open, or a platform is chosen explicitly
// (offscreen, say), which then speaks for itself.
bool HasDisplay()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

// Prints the one line that says why the program cannot start.
void ReportNoDisplay(const std::string& reason)
{
    std::fprintf(stderr, "rendite: %s; run it under xvfb-run: xvfb-run %s\n", reason.c_str(), gCommand);
}

// The toolkit's messages while it started, shown once it has started.
QString gStartMessages;

// The display the toolkit was asked to open, as the environment names it.
std::string DisplayName()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (IsSet(name))
            return std::getenv(name);
    }
    return {};
}

// Takes the toolkit's messages while it starts: a display that cannot be
// opened ends the program with one line instead of the toolkit's own stack
// of messages; the others are kept for later.
void StartMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        ReportNoDisplay("cannot open the display \"" + DisplayName() + "\"");
        std::_Exit(1);
    }
    gStartMessages += qFormatLogMessage(type, context, message) + u'\n';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 0)
        gCommand = argv[0];
    if (!HasDisplay()) {
        ReportNoDisplay("no display found (DISPLAY and WAYLAND_DISPLAY are unset)");
        return 1;
    }

    // The run-time's part: every calculation runs under the program's
    // floating-point environment.
    rendite::ResetFloatEnvironment();

    const QtMessageHandler previousHandler = qInstallMessageHandler(StartMessageHandler);
    TApplication Application(argc, argv);
    qInstallMessageHandler(previousHandler);
    if (!gStartMessages.isEmpty())
        std::fputs(gStartMessages.toLocal8Bit().constData(), stderr);

    Application.Initialize();
    Application.CreateForm(Form1);
    return Application.Run();
}
