// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The form's labels: measured and drawn in the same font, sized to every
// new caption, and a selectable one's context menu.
#include "vcl/win32/FormWindow.h"

#include <commctrl.h>

namespace win32 {

namespace {

constexpr UINT_PTR kCopyCommand = 1;
constexpr UINT_PTR kSelectAllCommand = 2;

} // namespace

void FormWindow::SetFont(const Control& control) const
{
    SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(control)), FALSE);
    // An edit takes new margins from each font it is given (with a TrueType
    // font a few pixels); a selectable label draws its text from its left
    // edge like the others, and all of it within the size FitLabel gives it.
    if (control.selectable)
        SendMessageW(control.handle, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

SIZE FormWindow::TextExtent(const Control& control, std::wstring_view text) const
{
    const HDC dc = GetDC(control.handle);
    const HGDIOBJ previous = SelectObject(dc, FontOf(control));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(control.handle, dc);
    return size;
}

void FormWindow::FitLabel(const Control& label) const
{
    SIZE size = TextExtent(label, Text(label));
    // A read-only edit scrolls its text when the caret at its end would
    // leave the client area: room for the caret beyond the last character.
    if (label.selectable)
        size.cx += GetSystemMetrics(SM_CXBORDER);
    SetWindowPos(label.handle, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label.handle, nullptr, TRUE);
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
        ::SetFocus(label.handle);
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

// A label sizes itself to every new caption, however it is set (a test
// sets it from outside the program); a selectable one has its own context
// menu. The subclass id is the label's Control.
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

} // namespace win32
