// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/web/Announcer.h"

#include "vcl/web/Dom.h"

namespace web {

namespace {

constexpr const char* kId = "vcl-announcer";

void Replace(const std::string& text)
{
    val region = CreateElement("div", kId);
    region.set("id", Js(kId));
    region.call<void>("setAttribute", Js("role"), Js("status"));
    // Out of sight but not hidden (hidden text is not read): one pixel,
    // clipped, at the top-left corner where it cannot widen the page.
    static constexpr const char* kStyle[][2] = {{"position", "absolute"}, {"left", "0"},       {"top", "0"},
                                                {"width", "1px"},         {"height", "1px"},   {"overflow", "hidden"},
                                                {"clip-path", "inset(50%)"}, {"white-space", "pre"}};
    for (const auto& [property, value] : kStyle)
        region["style"].call<void>("setProperty", Js(property), Js(value));
    if (!text.empty())
        region.set("textContent", Js(text));
    val old = Document().call<val>("getElementById", Js(kId));
    if (!old.isNull())
        old.call<void>("remove");
    Document()["body"].call<void>("append", region);
}

} // namespace

void Announce(const std::string& text)
{
    Replace(text);
}

void ClearAnnouncement()
{
    Replace("");
}

} // namespace web
