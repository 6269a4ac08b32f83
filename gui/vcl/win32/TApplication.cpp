// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// TApplication on Win32: the message loop with the dialog keyboard
// handling, MessageBoxW for errors, the title from the executable's name.
#include "vcl/TApplication.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

#include "vcl/CommandLineText.h"
#include "vcl/win32/Impl.h"
#include "vcl/win32/KeyRepeat.h"
#include "vcl/win32/WideText.h"

struct TApplication::Impl {};

namespace {

// What --help prints after its usage line and the program's description, as the Qt build has it.
constexpr const char* kOptions =
    "\n"
    "\n"
    "Options:\n"
    "  -h, --help     Displays help on commandline options.\n"
    "  -v, --version  Displays version information.\n";

// Text for the user outside the window: on the standard stream if the
// program has one (started from a console or a script), else in a box.
void Tell(DWORD stream, const std::string& text, UINT icon)
{
    const HANDLE handle = GetStdHandle(stream);
    DWORD written = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE &&
        WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        return;
    MessageBoxW(nullptr, win32::Wide(text).c_str(), L"rendite", MB_OK | icon);
}

std::string ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return win32::Utf8(path);
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>())
{
    // The arguments as the Qt build takes them, less Qt's own options.
    const std::string path = ExecutablePath();
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--help" || argument == "-h") {
            Tell(STD_OUTPUT_HANDLE, "Usage: " + path.substr(path.find_last_of("\\/") + 1) + " [options]\n" +
                     std::string(vcl::kProgramDescription) + kOptions,
                 MB_ICONINFORMATION);
            std::exit(0);
        }
        if (argument == "--version" || argument == "-v") {
            Tell(STD_OUTPUT_HANDLE, "rendite " RENDITE_VERSION "\n", MB_ICONINFORMATION);
            std::exit(0);
        }
        const std::size_t name = argument.find_first_not_of('-');
        const std::string problem = name == 0 || name == std::string::npos
                                        ? "Unexpected argument '" + argument + "'."
                                        : "Unknown option '" + argument.substr(name) + "'.";
        Tell(STD_ERROR_HANDLE, vcl::RejectLine(problem), MB_ICONSTOP);
        std::exit(2);
    }
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    title_ = TitleOf(path);
    current_ = this;
}

TApplication::~TApplication()
{
    current_ = nullptr;
}

void TApplication::Initialize()
{
    // The icon MAINICON is the form window class's. Windows' own texts (the
    // fields' context menu, say) in German where Windows has them; it
    // falls back to its own language where not.
    SetThreadUILanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
}

int TApplication::Run()
{
    TForm* main = MainForm();
    if (main == nullptr)
        return 0;
    main->Backend().Window->OnDestroy = [] { PostQuitMessage(0); };
    main->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (win32::FormWindow::PreTranslate(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

void TApplication::HandleException(const std::exception& error)
{
    const HWND owner = MainForm() != nullptr ? win32::HandleOf(*MainForm()) : nullptr;
    // The key that ran the command may still be held.
    const win32::HeldKeyGuard guard;
    MessageBoxW(owner, win32::Wide(ErrorBoxText(error.what())).c_str(), win32::Wide(Title()).c_str(),
                MB_OK | MB_ICONSTOP);
}

std::string TApplication::TitleOf(const std::string& executablePath)
{
    const std::wstring path = win32::Wide(executablePath);
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring stem = path.substr(slash == std::wstring::npos ? 0 : slash + 1);
    stem = stem.substr(0, stem.find(L'.'));
    if (stem.size() > 1)
        CharLowerBuffW(stem.data() + 1, static_cast<DWORD>(stem.size() - 1));
    return win32::Utf8(stem);
}

void TApplication::Halt(const std::string& message)
{
    Tell(STD_ERROR_HANDLE, (current_ != nullptr ? current_->Title() : std::string("rendite")) + ": " + message + "\n",
         MB_ICONSTOP);
    std::_Exit(1);
}
