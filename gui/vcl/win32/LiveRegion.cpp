// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/win32/LiveRegion.h"

#include <oleacc.h>

namespace win32 {

namespace {

// From oleacc.h and the UI Automation headers, here so that no GUID
// library is needed.
constexpr CLSID kAccPropServices{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kIAccPropServices{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kNameProperty{0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
constexpr GUID kLiveSettingProperty{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1; // LiveSetting: Off 0, Polite 1, Assertive 2

// The annotation service, made on first use on the program's one thread
// and kept for the process; nullptr where COM cannot make it. COM comes
// from ole32.dll, loaded then: the program does not import it, so that it
// starts without it.
IAccPropServices* Annotations()
{
    static IAccPropServices* const services = []() -> IAccPropServices* {
        const HMODULE ole = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (ole == nullptr)
            return nullptr;
        using Initialize = HRESULT(WINAPI*)(void*, DWORD);
        using Create = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
        const auto initialize = reinterpret_cast<Initialize>(
            reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx")));
        const auto create = reinterpret_cast<Create>(
            reinterpret_cast<void*>(GetProcAddress(ole, "CoCreateInstance")));
        // S_FALSE when COM was already set up on this thread: fine either way.
        if (initialize == nullptr || create == nullptr || FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED)))
            return nullptr;
        IAccPropServices* made = nullptr;
        if (FAILED(create(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER, kIAccPropServices,
                          reinterpret_cast<void**>(&made))))
            return nullptr;
        return made;
    }();
    return services;
}

} // namespace

void AnnounceText(HWND control, const std::wstring& text)
{
    if (IAccPropServices* services = Annotations()) {
        VARIANT live{};
        live.vt = VT_I4;
        live.lVal = kPolite;
        services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kLiveSettingProperty, live);
        // A selectable label is a read-only edit, which would otherwise be
        // named after the label before it: its name is its caption.
        services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kNameProperty, text.c_str());
    }
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace win32
