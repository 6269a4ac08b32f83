// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/TForm.h"
#include "vcl/TObject.h"

// The application object, one per process: starts the toolkit, owns the
// forms, runs the message loop until the main window closes, and reports
// every error that leaves an event handler in a modal error box.
class TApplication : public TObject {
public:
    // Backend: starts the toolkit with the program's arguments, in this order:
    // 1. --help (-h) and --version (-v) print their text on standard output
    //    and end the program with status 0, with or without a display;
    // 2. without a display to open, one line on stderr saying so, with the
    //    hint "xvfb-run", and status 1; likewise if opening it fails;
    // 3. the toolkit takes its own options (Qt: -platform, -style and the
    //    like); any argument left over is one line on stderr and status 2;
    // 4. the title is TitleOf(the executable's path).
    // Messages the toolkit prints while it starts go to stderr once it has.
    TApplication(int& argc, char** argv);
    // Backend: destroys the forms, then stops the toolkit.
    ~TApplication() override;

    // The application object, or nullptr when there is none. [shared]
    static TApplication* Current();

    // Backend: sets the application icon (resource MAINICON, 16, 32 and 48
    // pixels), ties the windows to the desktop entry "rendite", and loads the
    // toolkit's own German texts (Qt: qtbase_de) whatever the locale; missing
    // translations leave its texts as they are. Qt: the icon and the texts
    // once the first window has been drawn, which needs neither.
    void Initialize();

    // Creates a form owned by the application and stores it in `reference`.
    // The first form created becomes the main window. [shared]
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        forms_.push_back(std::move(form));
    }

    // Backend: shows the main window and dispatches messages until it is
    // closed; the program's exit code (0).
    int Run();

    // The main window: the first form created, or nullptr before it. [shared]
    TForm* MainForm() const;

    // The name in the taskbar and the caption of error boxes. [shared]
    const std::string& Title() const;

    // Backend: shows ErrorBoxText(error.what()) in a modal message box owned
    // by the main window: stop icon, one OK button, Title() as caption;
    // returns when the user has closed it.
    void HandleException(const std::exception& error);

    // Runs an event handler; a std::exception it throws is caught here, in
    // plain C++, and handed to the current application's HandleException,
    // so none travels on into the toolkit; anything else it throws stops
    // the program (Halt). Without an application both are thrown on. [shared]
    static void RunHandler(const std::function<void()>& handler);

    // Backend: the title for an executable: its file name without directory,
    // cut at its first '.', every character after the first in lower case
    // (by the toolkit's case rules, so "ÄRGER" → "Ärger").
    static std::string TitleOf(const std::string& executablePath);

    // The error box's text for `message`: a full stop is appended when the
    // message's last character sorts after '.'. [shared]
    static std::string ErrorBoxText(const std::string& message);

    // Backend: ends the program at once with status 1 after showing
    // `message` (Qt: one line "rendite: message" on stderr), for faults in
    // the program itself, such as a form naming a handler nobody registered.
    [[noreturn]] static void Halt(const std::string& message);

private:
    // The backend's side of the application (the toolkit's application object).
    struct Impl;

    static TApplication* current_;

    std::string title_;
    // Declared after impl_, so that the forms are destroyed first, while
    // the toolkit still runs.
    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<TForm>> forms_;
};
