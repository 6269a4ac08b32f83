// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/qt/CommandLine.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "vcl/CommandLineText.h"

namespace vcl::qt {

namespace {

// Qt's own options are single-dash words (-platform, -style), so the parser
// reads a single dash with a word as one long option, not as many short ones.
void PrepareParser(QCommandLineParser& parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8(kProgramDescription.data(),
                                                       static_cast<qsizetype>(kProgramDescription.size())));
    parser.addHelpOption();
    parser.addVersionOption();
}

// Prints one line on stderr about a wrong argument (`problem`, a sentence
// with its full stop) and ends with status 2.
[[noreturn]] void Reject(const QString& problem)
{
    std::fputs(RejectLine(problem.toLocal8Bit().toStdString()).c_str(), stderr);
    std::exit(2);
}

// Qt's own options as its documentation lists them (QGuiApplication,
// QApplication, X11), with the name of the value the option takes. The
// arguments are checked against these before the application object
// exists, since without a display it never will.
struct QtOption {
    const char* name;
    const char* value;
};
constexpr QtOption kQtOptions[] = {
    {"platform", "platformName[:options]"},
    {"platformpluginpath", "path"},
    {"platformtheme", "platformTheme"},
    {"plugin", "plugin"},
    {"qmljsdebugger", "options"},
    {"qwindowgeometry", "geometry"},
    {"qwindowicon", "icon"},
    {"qwindowtitle", "title"},
    {"reverse", nullptr},
    {"session", "session"},
    {"style", "style"},
    {"stylesheet", "stylesheet"},
    {"widgetcount", nullptr},
    {"display", "hostname:screen_number"},
    {"geometry", "geometry"},
};

// Qt reads "-name=value" only for these; the others take their value as
// the next argument.
constexpr const char* kQtOptionsWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};

// The option's name in `argument` ("-style=fusion", "--platform": "style",
// "platform"), empty when it is no option.
std::string OptionName(const char* argument)
{
    if (argument[0] != '-' || argument[1] == '\0')
        return {};
    const char* name = argument + (argument[1] == '-' ? 2 : 1);
    return std::string(name, std::strcspn(name, "="));
}

// A Qt option written "-name=value" where Qt wants "-name value": Qt would
// leave it for the program, which does not know it.
bool IsQtOptionWithMisplacedValue(const char* argument)
{
    if (std::strchr(argument, '=') == nullptr)
        return false;
    const std::string name = OptionName(argument);
    for (const char* allowed : kQtOptionsWithEquals) {
        if (name == allowed)
            return false;
    }
    for (const QtOption& option : kQtOptions) {
        if (name == option.name)
            return true;
    }
    return false;
}

// Rejects the raw arguments unless each is the program's option, Qt's
// option (with its value) or nothing else.
void RejectUnknownArguments(int argc, char** argv, const QStringList& arguments)
{
    for (int index = 1; index < argc; ++index) {
        if (IsQtOptionWithMisplacedValue(argv[index]))
            Reject(QStringLiteral("Unknown option '%1'.").arg(QString::fromStdString(OptionName(argv[index]))));
    }
    QCommandLineParser parser;
    PrepareParser(parser);
    for (const QtOption& option : kQtOptions) {
        QCommandLineOption qtOption(QString::fromLatin1(option.name));
        if (option.value != nullptr)
            qtOption.setValueName(QString::fromLatin1(option.value));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    if (!parser.parse(arguments))
        Reject(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        Reject(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
}

} // namespace

void AnswerInformationOptions(int argc, char** argv)
{
    if (argc <= 1)
        return;
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    // A wrong argument is an error before anything is answered or opened.
    RejectUnknownArguments(argc, argv, arguments);
    QCommandLineParser parser;
    PrepareParser(parser);
    // Qt's options are unknown here and are left for later; only the
    // program's own are looked at.
    parser.parse(arguments);
    const bool help = parser.isSet(QStringLiteral("help"));
    const bool helpAll = parser.isSet(QStringLiteral("help-all"));
    const bool version = parser.isSet(QStringLiteral("version"));
    if (!help && !helpAll && !version)
        return;

    // Qt prints these texts from its application object. --help-all lists
    // the options of Qt's widgets too, which only their application object
    // knows; it opens no display on the offscreen platform.
    std::unique_ptr<QCoreApplication> application;
    if (helpAll) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("rendite"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RENDITE_VERSION));
    QCommandLineParser answer;
    PrepareParser(answer);
    answer.parse(QCoreApplication::arguments());
    if (version)
        answer.showVersion();
    if (helpAll)
        answer.process(*application);
    answer.showHelp(0);
}

void RejectOtherArguments(const QStringList& arguments)
{
    if (arguments.size() <= 1)
        return;
    QCommandLineParser parser;
    PrepareParser(parser);
    if (!parser.parse(arguments))
        Reject(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        Reject(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
}

} // namespace vcl::qt
