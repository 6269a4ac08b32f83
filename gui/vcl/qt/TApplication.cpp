// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// TApplication on Qt: a QApplication, the forms' windows and QMessageBox.
#include "vcl/TApplication.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#include "vcl/qt/Accessibility.h"
#include "vcl/qt/CommandLine.h"
#include "vcl/qt/Display.h"
#include "vcl/qt/FirstFrame.h"
#include "vcl/qt/Impl.h"
#include "vcl/qt/KeyRepeat.h"

// Qt resources of a static library are registered by name, outside any
// namespace.
static void InitializeResources()
{
    Q_INIT_RESOURCE(rendite);
}

struct TApplication::Impl {
    std::unique_ptr<QApplication> Application;
};

namespace {

// The sizes of MAINICON the window carries, in pixels. Title bars and task
// bars take these; larger pictures come from the installed icon theme, and
// carrying them would cost start-up time to decode and send.
constexpr int kIconSizes[] = {16, 32, 48};

// The application icon from the resource MAINICON.
QIcon MainIcon()
{
    QIcon icon;
    for (const int size : kIconSizes)
        icon.addFile(QStringLiteral(":/MAINICON/%1.png").arg(size), QSize(size, size));
    return icon;
}

// Stands in for "MS Sans Serif", the Windows bitmap font the forms are
// designed in, with faces of nearly its metrics, so that captions stay
// inside their controls: the one Windows itself substitutes, then DejaVu
// Sans Condensed (text height 13 at 11 pixels, the form's captions within
// 3 pixels of their design widths). Without either, the system's own
// substitute stands in.
void SubstituteDesignFont()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans Condensed")});
}

// Qt's own texts (context menus, standard buttons) in German, as the
// window is German whatever the locale: Qt's translations, where installed
// (Debian: qt6-translations-l10n). Without them Qt's texts stay English.
void LoadGermanQtTexts(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>())
{
    vcl::qt::AnswerInformationOptions(argc, argv);
    impl_->Application = vcl::qt::OpenDisplay(argc, argv);
    vcl::qt::RejectOtherArguments(QCoreApplication::arguments());
    InitializeResources();
    SubstituteDesignFont();
    // The program's texts are German whatever the desktop's language: the
    // widgets' locale, which screen readers learn as the language of the
    // fields' text (FieldAccessible.h).
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    vcl::qt::InstallAccessibility();
    title_ = TitleOf(QCoreApplication::applicationFilePath().toStdString());
    current_ = this;
}

TApplication::~TApplication()
{
    current_ = nullptr;
}

void TApplication::Initialize()
{
    // Ties the windows to the installed rendite.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("rendite"));
    // Neither shows in the first frame: the icon goes to the window manager
    // (decoding its pictures and sending them), Qt's texts to menus and boxes.
    QApplication* application = impl_->Application.get();
    vcl::qt::AfterFirstFrame([application] {
        QApplication::setWindowIcon(MainIcon());
        LoadGermanQtTexts(*application);
    });
}

int TApplication::Run()
{
    if (TForm* form = MainForm())
        form->Show();
    return QApplication::exec();
}

void TApplication::HandleException(const std::exception& error)
{
    QWidget* owner = MainForm() != nullptr ? vcl::qt::WindowOf(*MainForm()) : nullptr;
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title()),
                    QString::fromStdString(ErrorBoxText(error.what())), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    // The key that ran the command may still be held.
    const vcl::qt::RepeatGuard guard(box);
    box.exec();
}

std::string TApplication::TitleOf(const std::string& executablePath)
{
    const QString name = QFileInfo(QString::fromStdString(executablePath)).fileName();
    const QString stem = name.left(name.indexOf(u'.'));
    return (stem.left(1) + stem.mid(1).toLower()).toStdString();
}

void TApplication::Halt(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", current_ != nullptr ? current_->Title().c_str() : "rendite", message.c_str());
    std::_Exit(1);
}
