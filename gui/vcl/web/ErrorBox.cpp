// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/web/ErrorBox.h"

#include <emscripten/eventloop.h>

#include <cstdint>

#include "vcl/web/Announcer.h"
#include "vcl/web/Dom.h"

namespace web {

namespace {

// The box is no <dialog>: Chromium takes the page out of its accessibility
// tree while a modal one is open and the box out at once as it closes, and
// a screen reader then takes the focus coming back without a word. Here the
// page stays in the tree, covered by the layer, and the box leaves it only
// after the focus has gone back. The layer is in the form's group
// (Windows()): a screen reader that learns of the box going before the
// focus moving reads the focus as it does in the other order.
struct Box {
    val Layer; // the backdrop over the page, the box on it
    val Dialog;
    val Caption;
    val Message;
    val Ok;
    val ReturnFocus = val::null();
    bool Open = false;
    bool Closing = false; // out of sight, still in the accessibility tree
    bool SpaceDown = false;
    unsigned Generation = 0; // a hide still to come is for this opening only
};

Box& TheBox();

// The box out of the accessibility tree as well: no stale box for a screen
// reader to come across.
void FinishClosing(Box& box)
{
    if (!box.Closing)
        return;
    box.Closing = false;
    box.Layer["classList"].call<void>("remove", Js("vcl-box-closing"));
    box.Layer.set("hidden", true);
}

void FinishClosingLater(void* generation)
{
    Box& box = TheBox();
    if (!box.Open && box.Generation == static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(generation)))
        FinishClosing(box);
}

// The focus back where it was, while OK is still there to come from, and the
// box out of sight at once. It leaves the accessibility tree only with the
// next key or press, or a second on: a screen reader that takes the focus
// change after the box is gone loses where the focus came from and says
// nothing, and a browser under load can draw two frames within
// milliseconds, so no number of frames is enough.
void Close(Box& box)
{
    if (!box.Open)
        return;
    box.Open = false;
    box.SpaceDown = false;
    val focus = box.ReturnFocus;
    box.ReturnFocus = val::null();
    if (!focus.isNull() && focus["isConnected"].as<bool>())
        focus.call<void>("focus");
    else
        box.Ok.call<void>("blur");
    box.Closing = true;
    box.Layer["classList"].call<void>("add", Js("vcl-box-closing"));
    emscripten_set_timeout(FinishClosingLater, 1000.0,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(box.Generation)));
}

void ConnectKeys(Box& box)
{
    Box* const target = &box;
    Listen(box.Ok, "click", [target](val) { Close(*target); });
    ListenButtonKeys(
        box.Ok, [target] { return target->SpaceDown; }, [target](bool down) { target->SpaceDown = down; },
        [target] { Close(*target); });
    // The box's own keys: Escape closes it, Tab and Shift+Tab stay on OK.
    // Tab by the key it is on: WebKitGTK names Shift+Tab's key "Unidentified".
    Listen(box.Dialog, "keydown", [target](val event) {
        const bool escape = event["key"].as<std::string>() == "Escape";
        const bool tab = event["key"].as<std::string>() == "Tab" || event["code"].as<std::string>() == "Tab";
        if (!target->Open || (!escape && !tab))
            return;
        event.call<void>("preventDefault");
        if (escape)
            Close(*target);
        else
            target->Ok.call<void>("focus");
    });
    // The next key or press ends a closing; not the one on OK that closed it.
    for (const char* type : {"keydown", "pointerdown"})
        Listen(val::global("window"), type, [target](val event) {
            if (!event["target"].strictlyEquals(target->Ok))
                FinishClosing(*target);
        });
    // A press anywhere but on OK leaves the focus on OK; the layer takes every
    // click meant for the page.
    Listen(box.Layer, "mousedown", [target](val event) {
        if (!event["target"].strictlyEquals(target->Ok))
            event.call<void>("preventDefault");
    });
}

Box& TheBox()
{
    static Box box = [] {
        Box made{CreateElement("div", "vcl-box-layer"), CreateElement("div", "vcl-box"),
                 CreateElement("div", "vcl-box-caption"), CreateElement("p", ""),
                 CreateElement("button", "vcl-button")};
        made.Layer.set("id", Js("vcl-box-layer"));
        made.Layer.set("hidden", true);
        made.Dialog.set("id", Js("vcl-box"));
        made.Caption.set("id", Js("vcl-box-caption"));
        made.Message.set("id", Js("vcl-box-message"));
        made.Ok.set("id", Js("vcl-box-ok"));
        made.Ok.set("type", Js("button"));
        made.Ok.set("textContent", Js("OK"));
        made.Dialog.call<void>("setAttribute", Js("role"), Js("dialog"));
        made.Dialog.call<void>("setAttribute", Js("aria-modal"), Js("true"));
        made.Dialog.call<void>("setAttribute", Js("aria-labelledby"), Js("vcl-box-caption"));
        made.Dialog.call<void>("setAttribute", Js("aria-describedby"), Js("vcl-box-message"));

        val message = CreateElement("div", "vcl-box-message");
        // The page's inline SVG: drawn with the box, with no picture to decode.
        val stop = Document().call<val>("getElementById", Js("vcl-box-stop"));
        message.call<void>("append", stop, made.Message);
        val buttons = CreateElement("div", "vcl-box-buttons");
        buttons.call<void>("append", made.Ok);
        made.Dialog.call<void>("append", made.Caption, message, buttons);
        made.Layer.call<void>("append", made.Dialog);
        Windows().call<void>("append", made.Layer);
        return made;
    }();
    return box;
}

} // namespace

void PrepareErrorBox()
{
    static bool connected = false;
    if (!connected) {
        ConnectKeys(TheBox());
        connected = true;
    }
}

void ShowErrorBox(const std::string& caption, const std::string& message)
{
    PrepareErrorBox();
    Box& box = TheBox();
    box.Caption.set("textContent", Js(caption));
    box.Message.set("textContent", Js(message));
    if (!box.Open) {
        // The page comes back when the box closes: the last news with it
        // would be read again.
        ClearAnnouncement();
        box.ReturnFocus = Document()["activeElement"];
        box.Open = true;
        ++box.Generation;
        box.Closing = false;
        box.Layer["classList"].call<void>("remove", Js("vcl-box-closing"));
        box.Layer.set("hidden", false);
    }
    box.Ok.call<void>("focus");
}

} // namespace web
