// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/qt/Display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vcl::qt {

namespace {

// How the program was started, for the hint on how to start it with a display.
const char* gCommand = "rendite";

// The toolkit's messages while it started, shown once it has started.
QString gStartMessages;

// True when the environment variable `name` is set and not empty.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// True when the arguments choose a platform (-platform offscreen, say).
bool ChoosesPlatform(int argc, char** argv)
{
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "-platform") == 0 || std::strcmp(argv[index], "--platform") == 0)
            return true;
    }
    return false;
}

// The display the toolkit was asked to open, as the environment names it.
std::string DisplayName()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (IsSet(name))
            return std::getenv(name);
    }
    return {};
}

// Prints the one line that says why the program cannot start.
void ReportNoDisplay(const std::string& reason)
{
    std::fprintf(stderr, "rendite: %s; run it under xvfb-run: xvfb-run %s\n", reason.c_str(), gCommand);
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

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv)
{
    if (argc > 0)
        gCommand = argv[0];
    // A platform chosen explicitly (offscreen, say) speaks for itself.
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM") && !ChoosesPlatform(argc, argv)) {
        ReportNoDisplay("no display found (DISPLAY and WAYLAND_DISPLAY are unset)");
        std::exit(1);
    }
    const QtMessageHandler previousHandler = qInstallMessageHandler(StartMessageHandler);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    if (!gStartMessages.isEmpty())
        std::fputs(gStartMessages.toLocal8Bit().constData(), stderr);
    return application;
}

} // namespace vcl::qt
