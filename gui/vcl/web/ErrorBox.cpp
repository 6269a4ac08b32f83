#include "vcl/web/ErrorBox.h"

#include "vcl/web/Announcer.h"
#include "vcl/web/Dom.h"

namespace web {

namespace {

struct Box {
    val Dialog;
    val Caption;
    val Message;
    val Ok;
    val ReturnFocus = val::null();
    bool SpaceDown = false;
};

// The focus back where it was when the box opened.
void ReturnFocus(Box& box)
{
    val focus = box.ReturnFocus;
    box.ReturnFocus = val::null();
    if (!focus.isNull() && focus["isConnected"].as<bool>())
        focus.call<void>("focus");
}

void Close(Box& box)
{
    box.SpaceDown = false;
    if (box.Dialog["open"].as<bool>())
        box.Dialog.call<void>("close");
    ReturnFocus(box);
}

Box& TheBox()
{
    static Box box = [] {
        Box made{CreateElement("dialog", "vcl-box"), CreateElement("div", "vcl-box-caption"),
                 CreateElement("p", ""), CreateElement("button", "vcl-button")};
        made.Dialog.set("id", Js("vcl-box"));
        made.Caption.set("id", Js("vcl-box-caption"));
        made.Message.set("id", Js("vcl-box-message"));
        made.Ok.set("id", Js("vcl-box-ok"));
        made.Ok.set("type", Js("button"));
        made.Ok.set("textContent", Js("OK"));
        made.Dialog.call<void>("setAttribute", Js("role"), Js("alertdialog"));
        made.Dialog.call<void>("setAttribute", Js("aria-labelledby"), Js("vcl-box-caption"));
        made.Dialog.call<void>("setAttribute", Js("aria-describedby"), Js("vcl-box-message"));

        val message = CreateElement("div", "vcl-box-message");
        // The page's inline SVG: drawn with the box, with no picture to decode.
        val stop = Document().call<val>("getElementById", Js("vcl-box-stop"));
        message.call<void>("append", stop, made.Message);
        val buttons = CreateElement("div", "vcl-box-buttons");
        buttons.call<void>("append", made.Ok);
        made.Dialog.call<void>("append", made.Caption, message, buttons);
        Document()["body"].call<void>("append", made.Dialog);
        return made;
    }();
    return box;
}

void ConnectKeys(Box& box)
{
    Box* const target = &box;
    Listen(box.Ok, "click", [target](val) { Close(*target); });
    ListenButtonKeys(
        box.Ok, [target] { return target->SpaceDown; }, [target](bool down) { target->SpaceDown = down; },
        [target] { Close(*target); });
    // Escape would close the dialog by itself, its close event coming later
    // as a task of its own: the focus would return only then.
    Listen(box.Dialog, "keydown", [target](val event) {
        if (event["key"].as<std::string>() != "Escape")
            return;
        event.call<void>("preventDefault");
        Close(*target);
    });
    // Whatever else closes it (the browser, say).
    Listen(box.Dialog, "close", [target](val) {
        target->SpaceDown = false;
        ReturnFocus(*target);
    });
}

} // namespace

void ShowErrorBox(const std::string& caption, const std::string& message)
{
    static bool connected = false;
    Box& box = TheBox();
    if (!connected) {
        ConnectKeys(box);
        connected = true;
    }
    box.Caption.set("textContent", Js(caption));
    box.Message.set("textContent", Js(message));
    if (!box.Dialog["open"].as<bool>()) {
        // The page comes back when the box closes: the last news with it
        // would be read again.
        ClearAnnouncement();
        box.ReturnFocus = Document()["activeElement"];
        box.Dialog.call<void>("showModal");
    }
    box.Ok.call<void>("focus");
}

} // namespace web
