// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The form's window: its class and procedure, its controls, the focus and
// the fonts for the window's DPI.
#include "vcl/win32/FormWindow.h"

#include <commctrl.h>

#include <stdexcept>

#include "vcl/win32/ControlNames.h"
#include "vcl/win32/WideText.h"

namespace win32 {

namespace {

// Both styles go to CreateWindowExW and again to AdjustWindowRectExForDpi in SizeClient; if they
// differ, the client area comes out the wrong size.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW; // sizeable border, system menu, minimize and maximize
// Lets Tab and IsDialogMessage walk into the form's child controls.
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr int kFirstControlId = 100; // clear of IDOK and IDCANCEL, which IsDialogMessage sends

COLORREF ToColorRef(const TStoredColor& color)
{
    return RGB(color.Red, color.Green, color.Blue);
}

// LoadImageW picks the MAINICON image closest to the given size; it returns null when that
// resource is missing, which leaves the class without that icon.
HICON MainIcon(HINSTANCE instance, int width, int height)
{
    return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, width, height, 0));
}

void RegisterFormClass(HINSTANCE instance)
{
    // The static's initializer runs once per process, so later forms reuse the class, and a failed
    // registration is remembered and throws on every later call.
    static const bool registered = [instance] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // Messages sent during CreateWindowExW go to the default procedure, because this object's
        // pointer is not stored yet; the constructor puts in WindowProcedure afterwards.
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = instance;
        windowClass.hIcon = MainIcon(instance, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
        windowClass.hIconSm = MainIcon(instance, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.lpszClassName = FormWindow::kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered)
        throw std::runtime_error("cannot register the form's window class");
}

} // namespace

FormWindow::FormWindow(const TStoredForm& form)
    : fontFamily_(Wide(form.FontFamily)), fontHeight_(form.FontHeight), color_(ToColorRef(form.Color)),
      textColor_(ToColorRef(form.FontColor)), brush_(CreateSolidBrush(color_))
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterFormClass(instance);
    // kStyle lacks WS_VISIBLE, so the window starts hidden, at the stored position and outer size.
    handle_ = CreateWindowExW(kExStyle, FormWindow::kClassName, Wide(form.Caption).c_str(), kStyle, form.Left, form.Top,
                              form.Width, form.Height, nullptr, nullptr, instance, nullptr);
    if (handle_ == nullptr)
        throw std::runtime_error("cannot create the form's window");
    // This is stored before the procedure is replaced below, so Of already finds this object for
    // the first message WindowProcedure receives.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The icon as the window's own too, so that the taskbar and tools outside the program see it.
    for (const auto& [kind, index] : {std::pair{ICON_BIG, GCLP_HICON}, std::pair{ICON_SMALL, GCLP_HICONSM}})
        SendMessageW(handle_, WM_SETICON, kind, static_cast<LPARAM>(GetClassLongPtrW(handle_, index)));
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormWindow::WindowProcedure));
    // The fonts depend on the window's DPI and can only be made once the window exists; controls
    // added later get them through SetFont in Add.
    MakeFonts(GetDpiForWindow(handle_));
}

FormWindow::~FormWindow()
{
    // This is cleared first, so the WM_DESTROY that DestroyWindow sends runs no callback during
    // destruction; the controls are still unnamed there.
    OnDestroy = nullptr;
    // handle_ is already null when WM_NCDESTROY ran, that is, when the window was destroyed before
    // this object.
    if (handle_ != nullptr)
        DestroyWindow(handle_);
    // The fonts and the brush are deleted only after the window and its children are gone, because
    // the controls draw with them until then.
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(boldFont_), static_cast<HGDIOBJ>(brush_)})
        if (object != nullptr)
            DeleteObject(object);
}

FormWindow::Control& FormWindow::Add(const TStoredControl& stored)
{
    auto control = std::make_unique<Control>();
    control->name = Wide(stored.Name);
    control->bold = stored.Bold;
    const wchar_t* windowClass = nullptr;
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    // Any class name other than TLabel or TEdit becomes a push button.
    if (stored.ClassName == "TLabel") {
        control->kind = Kind::Label;
        control->selectable = stored.Selectable;
        // A selectable label is a read-only EDIT so the mouse can select its text; a plain one is
        // a STATIC without word wrap, and SS_NOPREFIX shows an ampersand as itself.
        windowClass = control->selectable ? L"EDIT" : L"STATIC";
        style |= control->selectable ? ES_READONLY | ES_AUTOHSCROLL : SS_LEFTNOWORDWRAP | SS_NOPREFIX;
    } else if (stored.ClassName == "TEdit") {
        control->kind = Kind::Edit;
        windowClass = L"EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL;
        exStyle |= WS_EX_CLIENTEDGE;
    } else {
        control->kind = Kind::Button;
        windowClass = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
    }
    // The id counts the controls added so far: the first gets 100, the third 102. WM_COMMAND finds
    // the control by its window, not by this id.
    const auto id = static_cast<INT_PTR>(kFirstControlId + controls_.size());
    // The control is created at 0,0 with zero size; Place and FitLabel give it its bounds later.
    control->handle = CreateWindowExW(exStyle, windowClass, Wide(stored.Caption).c_str(), style, 0, 0, 0, 0, handle_,
                                      reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), nullptr);
    if (control->handle == nullptr)
        throw std::runtime_error("cannot create the control " + stored.Name);
    NameControl(control->handle, control->name);
    if (control->kind == Kind::Edit)
        SendMessageW(control->handle, EM_SETLIMITTEXT, 0, 0); // no length limit
    // The Control's address is the subclass id. It stays valid as controls_ grows, because each
    // Control lives in its own unique_ptr.
    if (control->kind == Kind::Label)
        SetWindowSubclass(control->handle, &FormWindow::LabelProcedure, reinterpret_cast<UINT_PTR>(control.get()),
                          reinterpret_cast<DWORD_PTR>(this));
    SetFont(*control);
    controls_.push_back(std::move(control));
    return *controls_.back();
}

void FormWindow::SetTabOrder(const std::vector<Control*>& tabStops)
{
    // Each stop is preceded by every label whose buddy it is, so a stop named by two labels gets
    // both of them before it.
    std::vector<HWND> order;
    for (const Control* stop : tabStops) {
        for (const auto& label : controls_)
            if (label->buddy == stop->handle)
                order.push_back(label->handle);
        order.push_back(stop->handle);
    }
    // The Z order is what tab navigation walks: the first handle goes to the top, and each next
    // one is put right after the one before it.
    HWND after = HWND_TOP;
    for (HWND handle : order) {
        SetWindowPos(handle, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = handle;
    }
}

FormWindow::Control* FormWindow::Find(HWND handle)
{
    for (const auto& control : controls_)
        if (control->handle == handle)
            return control.get();
    return nullptr;
}

// This returns null before the constructor stores the pointer and after WM_NCDESTROY clears it;
// WindowProcedure then falls back to DefWindowProcW.
FormWindow* FormWindow::Of(HWND window)
{
    return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void FormWindow::Place(const Control& control, int left, int top, int width, int height) const
{
    SetWindowPos(control.handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::SizeClient(int width, int height) const
{
    // outer starts as the client rectangle and is widened by the frame and caption of kStyle at
    // dpi_, so the whole window gets the larger size.
    RECT outer{0, 0, width, height};
    AdjustWindowRectExForDpi(&outer, kStyle, FALSE, kExStyle, dpi_);
    SetWindowPos(handle_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(handle_, nullptr, TRUE);
}

void FormWindow::MakeFonts(UINT dpi)
{
    dpi_ = dpi;
    const auto makeFont = [&](int weight) {
        // A negative height asks for a character height. For example, -11 at 120 dpi gives
        // MulDiv(-11, 120, 96) = -13.75, rounded to -14.
        return CreateFontW(MulDiv(fontHeight_, static_cast<int>(dpi), 96), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, fontFamily_.c_str());
    };
    // The old fonts are deleted only after every control has been given a new one, so no control
    // is left holding a deleted font.
    const HFONT oldFont = font_;
    const HFONT oldBold = boldFont_;
    font_ = makeFont(FW_NORMAL);
    boldFont_ = makeFont(FW_BOLD);
    for (const auto& control : controls_)
        SetFont(*control);
    for (HFONT font : {oldFont, oldBold})
        if (font != nullptr)
            DeleteObject(font);

    // The text height is measured with the new normal font; if the measurement yields no positive
    // height, 13 is used, the same as textHeight_'s default.
    const HDC dc = GetDC(handle_);
    const HGDIOBJ previous = SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(handle_, dc);
    textHeight_ = metrics.tmHeight > 0 ? metrics.tmHeight : 13;
}

std::wstring FormWindow::Text(const Control& control) const
{
    // The buffer has room for the terminating null that GetWindowTextW writes. It is then cut to
    // the count GetWindowTextW returns, which may be shorter than the length reported first.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control.handle)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control.handle, text.data(), static_cast<int>(text.size()))));
    return text;
}

void FormWindow::SetText(const Control& control, std::wstring_view text) const
{
    // The text is copied because a string_view need not end in a null character.
    SetWindowTextW(control.handle, std::wstring(text).c_str());
}

void FormWindow::Focus(const Control& control)
{
    // focus_ is remembered in any case, so the next WM_ACTIVATE or WM_SETFOCUS restores it; the
    // focus is set at once only while this form is active.
    focus_ = control.handle;
    if (GetActiveWindow() == handle_)
        ::SetFocus(control.handle);
}

void FormWindow::SelectAll(const Control& control) const
{
    // From the start to the end, which leaves the caret at the end.
    SendMessageW(control.handle, EM_SETSEL, 0, -1);
}

LRESULT CALLBACK FormWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    FormWindow* self = Of(window);
    return self != nullptr ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(handle_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush_);
        // Returning nonzero tells Windows the background is erased.
        return 1;
    }
    // Read-only EDITs send this message too, so selectable labels also get the stored colours; the
    // returned brush, owned by this object, paints the rest of the control.
    case WM_CTLCOLORSTATIC: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, textColor_);
        SetBkColor(dc, color_);
        SetBkMode(dc, OPAQUE);
        return reinterpret_cast<LRESULT>(brush_);
    }
    case WM_COMMAND: {
        const auto from = reinterpret_cast<HWND>(lParam);
        if (from == nullptr)
            return 0; // IDOK or IDCANCEL from IsDialogMessage, for Escape: nothing
        // A button clicked with the mouse or with Space through IsDialogMessage arrives here;
        // Enter on a button is handled in PreTranslate instead.
        if (HIWORD(wParam) == BN_CLICKED)
            if (const Control* control = Find(from); control != nullptr && control->kind == Kind::Button)
                Click(*control);
        return 0;
    }
    case WM_ACTIVATE:
        // Like a dialog: the focus leaves with the window and comes back to
        // the same control, or to the first tab stop.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            // Only a focus inside this form is remembered; otherwise focus_ keeps its earlier
            // value.
            if (focus != nullptr && IsChild(handle_, focus))
                focus_ = focus;
        } else {
            ::SetFocus(focus_ != nullptr ? focus_ : GetNextDlgTabItem(handle_, nullptr, FALSE));
        }
        return 0;
    // The form passes any focus it gets on to the remembered control, or to the first tab stop, as
    // on activation.
    case WM_SETFOCUS:
        ::SetFocus(focus_ != nullptr ? focus_ : GetNextDlgTabItem(handle_, nullptr, FALSE));
        return 0;
    case WM_DPICHANGED: {
        // LOWORD of wParam is the new DPI. OnFontChanged runs after the new fonts exist, so the
        // layout measures with them.
        MakeFonts(LOWORD(wParam));
        if (OnFontChanged)
            OnFontChanged();
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        // The window moves to the suggested position but keeps its size as it is now.
        SetWindowPos(handle_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        // WM_DESTROY reaches the parent before its children are destroyed, so their handles are
        // still valid for removing the names.
        for (const auto& control : controls_)
            UnnameControl(control->handle);
        if (OnDestroy)
            OnDestroy();
        return 0;
    case WM_NCDESTROY: {
        const HWND window = handle_;
        // This is the window's last message: clearing the pointer and handle_ means the destructor
        // and WindowProcedure treat the window as gone. The default procedure still gets the real
        // handle.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        handle_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

} // namespace win32
