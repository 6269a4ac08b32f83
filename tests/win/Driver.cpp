// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "Driver.h"

#include <wincodec.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace wintest {

namespace {

// Copies the window's class name into a 64-character buffer, so names longer than 63 characters
// come back cut short; if the call fails, the zeroed buffer yields an empty string.
std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Search state handed to EnumWindows through its LPARAM; `found` stays null when no window
// matches.
struct FindTopLevel {
    DWORD processId;
    const wchar_t* className;
    HWND found = nullptr;
};

BOOL CALLBACK FindTopLevelProcedure(HWND window, LPARAM context)
{
    auto* find = reinterpret_cast<FindTopLevel*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // Hidden windows of the class are passed over, and returning FALSE ends the enumeration at the
    // first visible match.
    if (processId == find->processId && IsWindowVisible(window) && ClassOf(window) == find->className) {
        find->found = window;
        return FALSE;
    }
    return TRUE;
}

// The first visible top-level window of the process whose class is `className`, or null; callers
// poll it through WaitFor until the window appears.
HWND TopLevel(DWORD processId, const wchar_t* className)
{
    FindTopLevel find{processId, className};
    EnumWindows(&FindTopLevelProcedure, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> children;
    // GW_CHILD followed by GW_HWNDNEXT walks only the direct children in z-order; grandchildren
    // are not visited.
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

INPUT KeyInput(WORD virtualKey, bool up, bool extended = false)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    // The scan code is derived from the virtual key, so a program that reads scan codes gets one
    // that matches the key it also sees.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// A 32-bit top-down bitmap selected into a memory DC.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO info{};
        // A negative height makes the DIB top-down, so pixel (x, y) sits at index y * width + x,
        // as OpaquePixels, ShowsStopIcon and InkColumns assume.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        const HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        // `bits_` points into the section's memory, which belongs to `bitmap_` and stays valid
        // until the destructor deletes it.
        bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        ReleaseDC(nullptr, screen);
        // The DC's previous bitmap is kept so the destructor can select it back before deleting
        // ours.
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // The destructor frees the GDI handles, so a copy would free them a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return dc_; }
    // The pixels as 0x00RRGGBB.
    std::vector<COLORREF> Pixels() const
    {
        // GDI may batch drawing calls; flushing first ensures everything drawn has reached the
        // bits before they are read.
        GdiFlush();
        const auto* pixels = static_cast<const COLORREF*>(bits_);
        std::vector<COLORREF> copy(pixels, pixels + width_ * height_);
        // The top byte is cleared so that two pixels compare equal whenever their colours are
        // equal.
        for (COLORREF& pixel : copy)
            pixel &= 0xFFFFFF;
        return copy;
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

// `icon` drawn at its size, with the pixels it covers on any background.
std::vector<std::pair<int, COLORREF>> OpaquePixels(HICON icon, int width, int height)
{
    // The icon is drawn once on black and once on white. A pixel that reads the same on both is
    // fully covered by the icon; pixels it leaves transparent or only partly covers differ and are
    // dropped, so the result does not depend on the background.
    std::vector<COLORREF> on[2];
    for (int background = 0; background < 2; ++background) {
        const Canvas canvas(width, height);
        const RECT all{0, 0, width, height};
        const HBRUSH brush = CreateSolidBrush(background == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255));
        FillRect(canvas.Dc(), &all, brush);
        DeleteObject(brush);
        DrawIconEx(canvas.Dc(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
        on[background] = canvas.Pixels();
    }
    std::vector<std::pair<int, COLORREF>> opaque;
    for (int index = 0; index < width * height; ++index)
        if (on[0][static_cast<std::size_t>(index)] == on[1][static_cast<std::size_t>(index)])
            opaque.emplace_back(index, on[0][static_cast<std::size_t>(index)]);
    return opaque;
}

// True when the icon control shows the system's stop icon.
bool ShowsStopIcon(HWND iconControl)
{
    RECT bounds;
    GetClientRect(iconControl, &bounds);
    MapWindowPoints(iconControl, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // The client area is mapped to screen coordinates so the grab shows what is actually on
    // screen.
    const std::vector<COLORREF> shown = Driver::GrabScreen(bounds);
    const auto opaque =
        OpaquePixels(LoadIconW(nullptr, MAKEINTRESOURCEW(32513)), width, height); // IDI_HAND, the stop icon
    // With fewer than a quarter of the pixels opaque (for a 32×32 icon, fewer than 256), the
    // answer is no; this keeps all_of from passing on an almost empty set.
    if (opaque.size() < static_cast<std::size_t>(width * height / 4))
        return false;
    // Every opaque pixel of the reference must match exactly; pixels the icon leaves transparent
    // are not compared.
    return std::all_of(opaque.begin(), opaque.end(),
                       [&](const auto& pixel) { return shown[static_cast<std::size_t>(pixel.first)] == pixel.second; });
}

} // namespace

Driver::Driver(const std::wstring& program)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The path is quoted so a path with spaces stays one argument; CreateProcessW needs a writable
    // command line, hence `data()` on a local copy.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process_))
        throw std::runtime_error("cannot start the program");
    WaitForInputIdle(process_.hProcess, kPatience);
    // `form_` is assigned inside the predicate, so after a timeout it is null and the check below
    // throws.
    WaitFor([this] { return (form_ = TopLevel(process_.dwProcessId, L"TForm")) != nullptr; });
    if (form_ == nullptr)
        throw std::runtime_error("the program shows no window");
    // Brought to the foreground so that the input sent through SendInput reaches the form.
    Activate();
}

Driver::~Driver()
{
    // Only while the program still runs: it is first asked to close, and is killed with exit code
    // 99 if it is still running after kPatience.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        PostMessageW(form_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.hProcess, kPatience) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 99);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

std::wstring Driver::NameOf(HWND control)
{
    // The control's name is stored as an atom in the "VclName" window property. A missing property
    // gives atom 0, and so an empty name; names are read into a 64-character buffer.
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(control, L"VclName")));
    wchar_t name[64] = {};
    return atom != 0 && GlobalGetAtomNameW(atom, name, 64) > 0 ? name : L"";
}

HWND Driver::Control(const wchar_t* name) const
{
    // Only direct children of the form are searched. When none matches, a non-fatal failure is
    // recorded and null is returned, so the test goes on.
    for (HWND child : Children(form_))
        if (NameOf(child) == name)
            return child;
    ADD_FAILURE() << "no control named " << std::string(name, name + wcslen(name));
    return nullptr;
}

HWND Driver::Focus() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // Asked of the program's first thread, because the focus belongs to another process;
    // `hwndFocus` stays null when nothing has the focus or the call fails.
    GetGUIThreadInfo(process_.dwThreadId, &info);
    return info.hwndFocus;
}

void Driver::Activate() const
{
    SetForegroundWindow(form_);
    // A timeout here is not reported; Settle still runs afterwards.
    WaitFor([this] { return GetForegroundWindow() == form_; });
    Settle();
}

// Modifiers go down in the given order and come up in reverse. For example, C with {VK_CONTROL,
// VK_SHIFT} gives Ctrl down, Shift down, C down, C up, Shift up, Ctrl up, all in a single
// SendInput call.
void Driver::Key(WORD virtualKey, std::vector<WORD> modifiers, bool extended) const
{
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers)
        inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(virtualKey, false, extended));
    inputs.push_back(KeyInput(virtualKey, true, extended));
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        inputs.push_back(KeyInput(*modifier, true));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle();
}

void Driver::Type(const std::wstring& text) const
{
    const HWND focus = Focus();
    // Only when the focus is on an Edit does each character wait until it shows; in any other
    // control the characters are sent without waiting, and only the final Settle follows.
    const bool edit = focus != nullptr && ClassOf(focus) == L"Edit";
    for (wchar_t character : text) {
        // What the edit shows once the character is in: it replaces the selection.
        std::wstring expected;
        if (edit) {
            const auto [start, end] = Selection(focus);
            expected = Text(focus);
            // For example, text "12,5" with selection 0..4 and typed '3' expects "3"; with an
            // empty selection at 2 it expects "123,5".
            expected.replace(start, end - start, 1, character);
        }
        INPUT inputs[2] = {};
        for (int up = 0; up < 2; ++up) {
            inputs[up].type = INPUT_KEYBOARD;
            // With KEYEVENTF_UNICODE, wScan carries the UTF-16 unit and wVk stays 0, so each unit
            // of a surrogate pair is sent as its own pair of events.
            inputs[up].ki.wScan = static_cast<WORD>(character);
            inputs[up].ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
        }
        SendInput(2, inputs, sizeof(INPUT));
        if (edit && !WaitFor([&] { return Text(focus) == expected; })) {
            ADD_FAILURE() << "typed character U+" << std::hex << static_cast<unsigned>(character)
                          << " did not reach the field within " << std::dec << kPatience << " ms";
            // At the first character that does not arrive, the remaining characters and the Settle
            // are skipped.
            return;
        }
    }
    Settle();
}

void Driver::Tab(bool back) const
{
    const HWND before = Focus();
    Key(VK_TAB, back ? std::vector<WORD>{VK_SHIFT} : std::vector<WORD>{});
    // Compares against the focus read before the press, and records a failure if it has not moved
    // within kPatience.
    if (!WaitFor([&] { return Focus() != before; }))
        ADD_FAILURE() << "Tab did not move the focus within " << kPatience << " ms";
}

void Driver::Click(HWND control, bool right) const
{
    RECT bounds;
    GetWindowRect(control, &bounds);
    // Aims at the middle of the control in screen coordinates. Absolute mouse coordinates span
    // 0..65535 across the primary screen: x = 400 on an 801-pixel-wide screen gives MulDiv(400,
    // 65535, 800) = 32767.
    const int x = (bounds.left + bounds.right) / 2;
    const int y = (bounds.top + bounds.bottom) / 2;
    INPUT inputs[3] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    inputs[0].mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    inputs[0].mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
    Settle();
}

void Driver::Settle() const
{
    // Input reaches the program's queue at once; it has handled it when it
    // waits for more, and a message sent after it is answered.
    for (int round = 0; round < 2; ++round) {
        Sleep(30);
        WaitForInputIdle(process_.hProcess, kPatience);
        DWORD_PTR result = 0;
        // The timeout keeps a program that has stopped answering from blocking the test.
        SendMessageTimeoutW(form_, WM_NULL, 0, 0, SMTO_NORMAL, kPatience, &result);
    }
}

std::wstring Driver::Text(HWND window)
{
    const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    // The extra character leaves room for the terminator WM_GETTEXT writes; the string is then cut
    // to the count actually copied.
    std::wstring text(length + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::pair<DWORD, DWORD> Driver::Selection(HWND edit)
{
    // EM_GETSEL packs the start into the low word and the end into the high word, so positions
    // above 65535 cannot be represented.
    const auto both = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
    return {LOWORD(both), HIWORD(both)};
}

RECT Driver::Bounds(HWND control) const
{
    RECT bounds;
    GetWindowRect(control, &bounds);
    // The window rectangle, made relative to the form's client area.
    MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

bool Driver::KeyOpensBox(WORD virtualKey, SeenBox& seen) const
{
    std::vector<INPUT> inputs{KeyInput(virtualKey, false), KeyInput(virtualKey, true)};
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    HWND box = nullptr;
    // `true` only when a visible dialog-class window of the program appears within WaitFor's
    // default time; otherwise `false`, with nothing else filled in.
    if (!WaitFor([&] { return (box = TopLevel(process_.dwProcessId, L"#32770")) != nullptr; }))
        return false;
    // Painted, with its button shown; the icon, when it is the stop icon,
    // once it is on the screen (a box without it waits the shorter while).
    WaitFor([&] {
        for (HWND child : Children(box))
            if (IsWindowVisible(child) && ClassOf(child) == L"Button")
                return true;
        return false;
    });
    Settle();
    seen.Title = Text(box);
    seen.Owner = GetWindow(box, GW_OWNER);
    // The box counts as modal when the form is disabled while it is shown.
    seen.Modal = !IsWindowEnabled(form_);
    HWND ok = nullptr;
    for (HWND child : Children(box)) {
        if (!IsWindowVisible(child))
            continue;
        const std::wstring className = ClassOf(child);
        if (className == L"Button") {
            std::wstring caption = Text(child);
            // Accelerator markers are removed, so "&OK" is recorded as "OK".
            caption.erase(std::remove(caption.begin(), caption.end(), L'&'), caption.end());
            seen.Buttons.push_back(caption);
            // `ok` ends as the last visible button in child order; that button is clicked to close
            // the box.
            ok = child;
        } else if (className == L"Static") {
            // Only an SS_ICON static is checked for the stop icon, with a fifth of kPatience. Of
            // the other statics, the last one with text supplies `seen.Text`.
            if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                seen.StopIcon = WaitFor([&] { return ShowsStopIcon(child); }, kPatience / 5);
            else if (!Text(child).empty())
                seen.Text = Text(child);
        }
    }
    if (ok != nullptr)
        Click(ok);
    // `true` is returned once a box opened, whether or not it closed within the wait.
    WaitFor([&] { return !IsWindow(box); });
    Settle();
    return true;
}

bool Driver::OpensContextMenu(HWND control) const
{
    Click(control, true);
    // The menu class is checked only for appearing; the menu is left open.
    return WaitFor([this] { return TopLevel(process_.dwProcessId, L"#32768") != nullptr; });
}

std::wstring Driver::ClipboardText()
{
    std::wstring text;
    // When another window holds the clipboard, the result is an empty string, the same as when it
    // has no Unicode text.
    if (!OpenClipboard(nullptr))
        return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void Driver::SetClipboardText(const std::wstring& text)
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    // The copy includes the terminator. Once SetClipboardData succeeds, the memory belongs to the
    // system and is not freed here.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

DWORD Driver::WaitForExit(DWORD ms) const
{
    // STILL_ACTIVE is returned when the program has not exited within `ms`.
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process_.hProcess, ms) == WAIT_OBJECT_0)
        GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

std::vector<COLORREF> Driver::GrabScreen(const RECT& bounds)
{
    const Canvas canvas(bounds.right - bounds.left, bounds.bottom - bounds.top);
    const HDC screen = GetDC(nullptr);
    // Copies the rectangle from the screen into a top-down canvas, so the result is row-major with
    // `bounds.left`, `bounds.top` at index 0.
    BitBlt(canvas.Dc(), 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top, screen, bounds.left, bounds.top,
           SRCCOPY);
    ReleaseDC(nullptr, screen);
    return canvas.Pixels();
}

RECT Driver::ClientOnScreen() const
{
    RECT client;
    GetClientRect(form_, &client);
    MapWindowPoints(form_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

void Driver::SaveScreenshot(const std::wstring& path) const
{
    const RECT client = ClientOnScreen();
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // Each pixel 0x00RRGGBB lies in memory as B, G, R, 0, which is the byte order of 32bppBGR,
    // with a stride of width * 4.
    std::vector<COLORREF> pixels = GrabScreen(client);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    // The && chain stops at the first failing step, and the objects created so far are released
    // below either way.
    const bool saved =
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) && SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) &&
        SUCCEEDED(frame->SetPixelFormat(&format)) &&
        SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width) * 4,
                                     static_cast<UINT>(pixels.size() * 4), reinterpret_cast<BYTE*>(pixels.data()))) &&
        SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    for (IUnknown* object : std::initializer_list<IUnknown*>{frame, encoder, stream, factory})
        if (object != nullptr)
            object->Release();
    CoUninitialize();
    EXPECT_TRUE(saved) << "screenshot not saved";
}

HFONT FormFont(bool bold)
{
    // A negative height asks for a character height of 11 at 96 dpi, scaled to the system DPI (at
    // 192 dpi, -22). The caller owns the returned font.
    return CreateFontW(MulDiv(-11, static_cast<int>(GetDpiForSystem()), 96), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
                       FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

namespace {

template <class Measure>
auto WithFont(bool bold, Measure measure)
{
    // Measures with a font on the screen DC, then restores the DC and deletes the font before
    // returning the result by value.
    const HFONT font = FormFont(bold);
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    const auto result = measure(dc);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return result;
}

} // namespace

int FormTextHeight()
{
    return WithFont(false, [](HDC dc) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // tmHeight is ascent plus descent, so internal leading is included.
        return static_cast<int>(metrics.tmHeight);
    });
}

SIZE CaptionSize(const std::wstring& caption, bool bold)
{
    return WithFont(bold, [&](HDC dc) {
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        return size;
    });
}

std::vector<COLORREF> DrawnCaption(const std::wstring& caption, bool bold, COLORREF ground, int width, int height)
{
    const Canvas canvas(width, height);
    RECT all{0, 0, width, height};
    const HBRUSH brush = CreateSolidBrush(ground);
    FillRect(canvas.Dc(), &all, brush);
    DeleteObject(brush);
    const HFONT font = FormFont(bold);
    const HGDIOBJ previous = SelectObject(canvas.Dc(), font);
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    // Transparent mode leaves `ground` showing between the glyphs, drawn black from the top-left
    // corner.
    SetBkMode(canvas.Dc(), TRANSPARENT);
    TextOutW(canvas.Dc(), 0, 0, caption.c_str(), static_cast<int>(caption.size()));
    SelectObject(canvas.Dc(), previous);
    DeleteObject(font);
    return canvas.Pixels();
}

std::pair<int, int> InkColumns(const std::vector<COLORREF>& pixels, int width)
{
    std::pair<int, int> columns{-1, -1};
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        const COLORREF pixel = pixels[index];
        // A pixel counts as ink when R + G + B < 192, meaning its average channel is below 64.
        if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) >= 3 * 64)
            continue;
        // With width 10, index 23 is column 3. The result is the leftmost and rightmost ink
        // columns, or {-1, -1} when there is none.
        const int x = static_cast<int>(index % static_cast<std::size_t>(width));
        columns.first = columns.first < 0 ? x : std::min(columns.first, x);
        columns.second = std::max(columns.second, x);
    }
    return columns;
}

std::wstring ProgramBeside(const wchar_t* fileName)
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    // Keeps the running test's directory up to its last slash or backslash and appends `fileName`,
    // for example `dir\tests.exe` becomes `dir\rendite.exe`.
    return path.substr(0, path.find_last_of(L"\\/") + 1) + fileName;
}

} // namespace wintest
