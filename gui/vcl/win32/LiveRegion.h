// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <windows.h>

#include <string>

// A caption that changes away from the focus (the result) reaches Windows
// screen readers only from a live region: Narrator, and NVDA through UI
// Automation, speak the name of a control whose LiveSetting is polite when
// it raises EVENT_OBJECT_LIVEREGIONCHANGED, and ignore a plain name change
// of a control without the focus. The control is marked through Microsoft
// Active Accessibility's property annotations (IAccPropServices), which UI
// Automation's view of Win32 controls reads.
namespace win32 {

// Tells screen readers that `control` (a label) now reads `text`: marks it
// as a polite live region named `text`, then raises EVENT_OBJECT_NAMECHANGE
// and EVENT_OBJECT_LIVEREGIONCHANGED for it. Where the annotation service
// is missing, the events still go out.
void AnnounceText(HWND control, const std::wstring& text);

} // namespace win32
