#include "FormWindow.h"

#include <commctrl.h>

#include <stdexcept>

#include "vcl/TForm.h"
#include "vcl/win32/KeyRepeat.h"
#include "vcl/win32/WideText.h"

namespace win32 {

namespace {

constexpr wchar_t kClassName[] = L"TForm";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW; // sizeable border, system menu, minimize and maximize
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr int kFirstControlId = 100; // clear of IDOK and IDCANCEL, which IsDialogMessage sends
constexpr wchar_t kNameProperty[] = L"VclName";
constexpr UINT_PTR kCopyCommand = 1;
constexpr UINT_PTR kSelectAllCommand = 2;

COLORREF ToColorRef(const StoredColor& color)
{
    return RGB(color.red, color.green, color.blue);
}

void RegisterFormClass(HINSTANCE instance)
{
    static const bool registered = [instance] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = instance;
        windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                          GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(
            instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered)
        throw std::runtime_error("cannot register the form's window class");
}

bool KeyDown(int virtualKey)
{
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// A button's click must not let an error out into Windows' code: the
// handler set by the layer reports its own; this is the last fence.
void RunClick(const std::function<void()>& click) noexcept
{
    if (click)
        click();
}

int StoredInt(const StoredWidget& widget, const wchar_t* name, int fallback)
{
    const StoredValue* value = widget.Find(name);
    return value != nullptr && value->number ? *value->number : fallback;
}

} // namespace

FormWindow::FormWindow(const StoredForm& stored)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterFormClass(instance);

    const StoredWidget& form = stored.root;
    storedWidth_ = StoredInt(form, L"Width", 0);
    storedHeight_ = StoredInt(form, L"Height", 0);
    if (const StoredValue* font = form.Find(L"font"); font != nullptr && font->font) {
        fontFamily_ = font->font->family;
        if (font->font->pointSize > 0)
            fontHeight_ = -MulDiv(font->font->pointSize, 96, 72);
    }
    fontHeight_ = StoredInt(form, L"FontHeight", fontHeight_);
    storedTextHeight_ = StoredInt(form, L"TextHeight", storedTextHeight_);
    if (const StoredValue* palette = form.Find(L"palette")) {
        if (const auto window = palette->palette.find(L"Window"); window != palette->palette.end())
            color_ = ToColorRef(window->second);
        if (const auto text = palette->palette.find(L"WindowText"); text != palette->palette.end())
            textColor_ = ToColorRef(text->second);
    }
    brush_ = CreateSolidBrush(color_);

    const StoredValue* title = form.Find(L"windowTitle");
    handle_ = CreateWindowExW(kExStyle, kClassName, title != nullptr && title->text ? title->text->c_str() : L"",
                              kStyle, StoredInt(form, L"Left", CW_USEDEFAULT), StoredInt(form, L"Top", CW_USEDEFAULT),
                              StoredInt(form, L"Width", CW_USEDEFAULT), StoredInt(form, L"Height", CW_USEDEFAULT),
                              nullptr, nullptr, instance, nullptr);
    if (handle_ == nullptr)
        throw std::runtime_error("cannot create the form's window");
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The icon as the window's own too, so that the taskbar and tools outside the program see it.
    for (const auto& [kind, index] : {std::pair{ICON_BIG, GCLP_HICON}, std::pair{ICON_SMALL, GCLP_HICONSM}})
        SendMessageW(handle_, WM_SETICON, kind, static_cast<LPARAM>(GetClassLongPtrW(handle_, index)));
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormWindow::WindowProcedure));

    CreateControls(form, stored.tabStops);
    ApplyDpi(GetDpiForWindow(handle_), nullptr);
}

FormWindow::~FormWindow()
{
    OnDestroy = nullptr;
    if (handle_ != nullptr)
        DestroyWindow(handle_);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(boldFont_), static_cast<HGDIOBJ>(brush_)})
        if (object != nullptr)
            DeleteObject(object);
}

void FormWindow::CreateControls(const StoredWidget& form, const std::vector<std::wstring>& tabStops)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    int id = kFirstControlId;
    for (const StoredWidget& widget : form.children) {
        auto control = std::make_unique<Control>();
        control->name = widget.name;
        if (const StoredValue* geometry = widget.Find(L"geometry"); geometry != nullptr && geometry->rect)
            control->stored = *geometry->rect;
        if (const StoredValue* font = widget.Find(L"font"); font != nullptr && font->font)
            control->bold = font->font->bold;
        if (const StoredValue* onClick = widget.Find(L"OnClick"); onClick != nullptr && onClick->text)
            control->onClick = *onClick->text;
        const StoredValue* text = widget.Find(L"text");
        const wchar_t* caption = text != nullptr && text->text ? text->text->c_str() : L"";

        const wchar_t* windowClass = nullptr;
        DWORD style = WS_CHILD | WS_VISIBLE;
        DWORD exStyle = 0;
        if (widget.className == L"TLabel") {
            control->kind = Kind::Label;
            const StoredValue* interaction = widget.Find(L"textInteractionFlags");
            control->selectable = interaction != nullptr && interaction->text &&
                                  interaction->text->find(L"TextSelectable") != std::wstring::npos;
            windowClass = control->selectable ? L"EDIT" : L"STATIC";
            style |= control->selectable ? ES_READONLY | ES_AUTOHSCROLL : SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        } else if (widget.className == L"TEdit") {
            control->kind = Kind::Edit;
            windowClass = L"EDIT";
            style |= WS_TABSTOP | ES_AUTOHSCROLL;
            exStyle |= WS_EX_CLIENTEDGE;
        } else if (widget.className == L"TButton") {
            control->kind = Kind::Button;
            windowClass = L"BUTTON";
            style |= WS_TABSTOP | BS_PUSHBUTTON;
        } else {
            throw std::runtime_error("form description: no control class " + Utf8(widget.className) + " for " +
                                     Utf8(widget.name));
        }
        control->handle = CreateWindowExW(exStyle, windowClass, caption, style, 0, 0, 0, 0, handle_,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        if (control->handle == nullptr)
            throw std::runtime_error("cannot create the control " + Utf8(widget.name));
        // The control's name, for tools that look at the window from outside.
        SetPropW(control->handle, kNameProperty,
                 reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(GlobalAddAtomW(control->name.c_str()))));
        if (control->kind == Kind::Edit)
            SendMessageW(control->handle, EM_SETLIMITTEXT, 0, 0); // no length limit
        if (control->selectable)
            SendMessageW(control->handle, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        if (control->kind == Kind::Label)
            SetWindowSubclass(control->handle, &FormWindow::LabelProcedure, reinterpret_cast<UINT_PTR>(control.get()),
                              reinterpret_cast<DWORD_PTR>(this));
        controls_.push_back(std::move(control));
    }
    // The tab order is the order of the child windows: the stored tab stops
    // in their order, each preceded by the label that names it (its buddy),
    // from which screen readers take the field's name; then the others.
    std::vector<HWND> order;
    for (const std::wstring& name : tabStops) {
        const Control* control = Find(name);
        if (control == nullptr)
            continue;
        for (const StoredWidget& widget : form.children) {
            const StoredValue* buddy = widget.Find(L"buddy");
            if (buddy != nullptr && buddy->text == name)
                if (const Control* label = Find(widget.name))
                    order.push_back(label->handle);
        }
        order.push_back(control->handle);
    }
    HWND after = HWND_TOP;
    for (HWND handle : order) {
        SetWindowPos(handle, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = handle;
    }
}

FormWindow::Control* FormWindow::Find(std::wstring_view name)
{
    for (const auto& control : controls_)
        if (control->name == name)
            return control.get();
    return nullptr;
}

FormWindow::Control* FormWindow::Find(HWND handle)
{
    for (const auto& control : controls_)
        if (control->handle == handle)
            return control.get();
    return nullptr;
}

std::wstring FormWindow::Text(const Control& control) const
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control.handle)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control.handle, text.data(), static_cast<int>(text.size()))));
    return text;
}

void FormWindow::SetText(const Control& control, std::wstring_view text)
{
    SetWindowTextW(control.handle, std::wstring(text).c_str()); // a label then fits itself to it
}

void FormWindow::ApplyDpi(UINT dpi, const RECT* suggested)
{
    const auto makeFont = [&](int weight) {
        return CreateFontW(MulDiv(fontHeight_, static_cast<int>(dpi), 96), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, fontFamily_.c_str());
    };
    const HFONT oldFont = font_;
    const HFONT oldBold = boldFont_;
    font_ = makeFont(FW_NORMAL);
    boldFont_ = makeFont(FW_BOLD);

    const HDC dc = GetDC(handle_);
    const HGDIOBJ previous = SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(handle_, dc);
    textHeight_ = metrics.tmHeight > 0 ? metrics.tmHeight : storedTextHeight_;

    for (const auto& control : controls_) {
        const StoredRect& r = control->stored;
        const TBounds bounds =
            TForm::ScaledBounds(TBounds{r.x, r.y, r.width, r.height}, textHeight_, storedTextHeight_);
        SendMessageW(control->handle, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(*control)), FALSE);
        SetWindowPos(control->handle, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (control->kind == Kind::Label)
            FitLabel(*control);
    }

    const TBounds client = TForm::ScaledBounds(TForm::StoredClientBounds(storedWidth_, storedHeight_), textHeight_,
                                               storedTextHeight_);
    RECT outer{0, 0, client.Width, client.Height};
    AdjustWindowRectExForDpi(&outer, kStyle, FALSE, kExStyle, dpi);
    if (suggested != nullptr)
        SetWindowPos(handle_, nullptr, suggested->left, suggested->top, outer.right - outer.left,
                     outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(handle_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(handle_, nullptr, TRUE);

    for (HFONT font : {oldFont, oldBold})
        if (font != nullptr)
            DeleteObject(font);
}

void FormWindow::FitLabel(const Control& label) const
{
    const std::wstring caption = Text(label);
    const HDC dc = GetDC(label.handle);
    const HGDIOBJ previous = SelectObject(dc, FontOf(label));
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(label.handle, dc);
    SetWindowPos(label.handle, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label.handle, nullptr, TRUE);
}

void FormWindow::Focus(const Control& control)
{
    focus_ = control.handle;
    if (GetActiveWindow() == handle_)
        SetFocus(control.handle);
}

void FormWindow::ShowLabelMenu(const Control& label, LPARAM at)
{
    POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (at == -1) { // from the keyboard: at the label
        point = POINT{0, 0};
        ClientToScreen(label.handle, &point);
    }
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kCopyCommand, L"&Kopieren");
    AppendMenuW(menu, MF_STRING, kSelectAllCommand, L"&Alles ausw\u00e4hlen");
    const UINT_PTR chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y, 0,
                                           handle_, nullptr);
    DestroyMenu(menu);
    if (chosen == kSelectAllCommand) {
        SetFocus(label.handle);
        SendMessageW(label.handle, EM_SETSEL, 0, -1);
    } else if (chosen == kCopyCommand) {
        // The selection, or the whole text when nothing is selected.
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(label.handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        if (start == end)
            SendMessageW(label.handle, EM_SETSEL, 0, -1);
        SendMessageW(label.handle, WM_COPY, 0, 0);
        if (start == end)
            SendMessageW(label.handle, EM_SETSEL, start, end);
    }
}

// A label sizes itself to every new caption, however it is set; a
// selectable one has its own context menu.
// The subclass id is the label's Control.
LRESULT CALLBACK FormWindow::LabelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                            DWORD_PTR form)
{
    auto* self = reinterpret_cast<FormWindow*>(form);
    const auto* label = reinterpret_cast<const Control*>(id);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, &FormWindow::LabelProcedure, id);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    if (message == WM_CONTEXTMENU && label->selectable) {
        self->ShowLabelMenu(*label, lParam);
        return 0;
    }
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_SETTEXT)
        self->FitLabel(*label);
    return result;
}

bool FormWindow::PreTranslate(const MSG& message)
{
    const HWND form = ActiveDialog();
    if (form == nullptr)
        return false;
    // Enter, before IsDialogMessage sees it (which would click whatever it
    // takes for the default button): it clicks a focused button when no
    // Shift, Ctrl or Alt is held; in a field it does nothing.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(form, GWLP_USERDATA));
        const HWND focus = GetFocus();
        if (self != nullptr && !KeyDown(VK_SHIFT) && !KeyDown(VK_CONTROL) && !KeyDown(VK_MENU))
            if (const Control* control = self->Find(focus);
                control != nullptr && control->kind == Kind::Button && !IsKeyRepeat(message))
                RunClick(control->click);
        return true;
    }
    // Tab, Shift+Tab and Space as in a dialog.
    return IsDialogMessageW(form, const_cast<MSG*>(&message)) != FALSE;
}

HWND FormWindow::ActiveDialog()
{
    const HWND active = GetActiveWindow();
    wchar_t className[16] = {};
    if (active == nullptr || GetClassNameW(active, className, 16) == 0 || std::wstring_view(className) != kClassName)
        return nullptr;
    return active;
}

LRESULT CALLBACK FormWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(handle_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush_);
        return 1;
    }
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
        if (HIWORD(wParam) == BN_CLICKED)
            if (const Control* control = Find(from); control != nullptr && control->kind == Kind::Button)
                RunClick(control->click);
        return 0;
    }
    case WM_ACTIVATE:
        // Like a dialog: the focus leaves with the window and comes back to
        // the same control, or to the first tab stop.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(handle_, focus))
                focus_ = focus;
        } else {
            SetFocus(focus_ != nullptr ? focus_ : GetNextDlgTabItem(handle_, nullptr, FALSE));
        }
        return 0;
    case WM_SETFOCUS:
        SetFocus(focus_ != nullptr ? focus_ : GetNextDlgTabItem(handle_, nullptr, FALSE));
        return 0;
    case WM_DPICHANGED:
        ApplyDpi(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        for (const auto& control : controls_)
            GlobalDeleteAtom(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(control->handle, kNameProperty))));
        if (OnDestroy)
            OnDestroy();
        return 0;
    case WM_NCDESTROY: {
        const HWND window = handle_;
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
