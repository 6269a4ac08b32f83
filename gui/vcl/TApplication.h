#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TForm;

// The application object: owns the forms, runs the message loop until the
// main window closes, and reports every error that leaves an event handler
// in a modal error box.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The running application object, or nullptr when there is none.
    static TApplication* Current();

    // Sets the application icon (resource MAINICON) and desktop entry.
    void Initialize();

    // Creates a form owned by the application and stores it in `reference`.
    // The first form created becomes the main window.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        Adopt(std::move(form));
    }

    // Shows the main window and dispatches events until it is closed; the
    // program's exit code.
    int Run();

    // The main window: the first form created, or nullptr before it.
    TForm* MainForm() const;

    // The name in the taskbar and the caption of error boxes.
    QString Title() const;

    // Shows `error`'s message in the error box, owned by the main window,
    // and returns when the user has closed it.
    void HandleException(const std::exception& error);

    // Runs an event handler; an error it raises is reported by the current
    // application and ends there, so none travels on into the event loop.
    static void RunHandler(const std::function<void()>& handler);

    // The title for an executable: its file name without directory, cut at
    // its first '.', every character after the first in lower case.
    static QString TitleOf(const QString& executablePath);

    // The error box's text for `message`: a full stop is appended when the
    // message's last character sorts after '.'.
    static QString ErrorBoxText(const QString& message);

private:
    void Adopt(std::unique_ptr<TForm> form);

    QString title_;
    std::vector<std::unique_ptr<TForm>> forms_;
};
