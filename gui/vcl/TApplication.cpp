#include "vcl/TApplication.h"

#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QMessageBox>

#include "vcl/TForm.h"

// Qt resources of a static library are registered by name, outside any
// namespace.
static void InitializeResources()
{
    Q_INIT_RESOURCE(rendite);
}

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

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    InitializeResources();
    SubstituteDesignFont();
    title_ = TitleOf(applicationFilePath());
}

TApplication::~TApplication()
{
    // The forms go before the application they belong to.
    while (!forms_.empty())
        forms_.pop_back();
}

TApplication* TApplication::Current()
{
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::Initialize()
{
    setWindowIcon(MainIcon());
    // Ties the windows to the installed rendite.desktop and its icon.
    setDesktopFileName(QStringLiteral("rendite"));
}

int TApplication::Run()
{
    if (TForm* form = MainForm())
        form->show();
    return exec();
}

TForm* TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

QString TApplication::Title() const
{
    return title_;
}

void TApplication::HandleException(const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical, Title(), ErrorBoxText(QString::fromUtf8(error.what())),
                    QMessageBox::Ok, MainForm());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TApplication::RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        if (TApplication* application = Current())
            application->HandleException(error);
        else
            throw;
    }
}

QString TApplication::TitleOf(const QString& executablePath)
{
    const QString name = QFileInfo(executablePath).fileName();
    const QString stem = name.left(name.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}

QString TApplication::ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    forms_.push_back(std::move(form));
}
