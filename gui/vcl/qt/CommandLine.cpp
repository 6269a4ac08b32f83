#include "vcl/qt/CommandLine.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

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

} // namespace

void AnswerInformationOptions(int argc, char** argv)
{
    if (argc <= 1)
        return;
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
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
