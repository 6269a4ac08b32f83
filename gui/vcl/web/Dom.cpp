// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/web/Dom.h"

#include <emscripten/bind.h>

#include <exception>
#include <map>
#include <stdexcept>

#include "vcl/TApplication.h"

namespace web {

namespace {

// The handlers by element id and event type.
std::map<std::string, std::function<void(val)>, std::less<>>& Handlers()
{
    // A function-local static is built on first use, so a Listen call made during another file's
    // static initialization still finds the map.
    static std::map<std::string, std::function<void(val)>, std::less<>> handlers;
    return handlers;
}

std::string Key(const std::string& id, const std::string& type)
{
    // Joins id and type with a newline, so "vcl-box-ok" and "click" give "vcl-box-ok\nclick". The
    // window's key starts with the newline, because its id is empty.
    return id + '\n' + type;
}

// Every listener of the page: the edge between the browser and C++.
void Dispatch(val event)
{
    try {
        const val target = event["currentTarget"];
        // The window has no string id and maps to the empty id, the same key Listen stored for it.
        const std::string id = target["id"].isString() ? target["id"].as<std::string>() : std::string();
        const auto handler = Handlers().find(Key(id, event["type"].as<std::string>()));
        if (handler != Handlers().end())
            handler->second(event);
    } catch (const std::exception& error) {
        // With no application there is no error box to show the error in, so the program halts
        // with the message instead.
        if (TApplication::Current() == nullptr)
            TApplication::Halt(error.what());
        TApplication::Current()->HandleException(error);
    } catch (...) {
        TApplication::Halt("an event handler threw something that is not a std::exception");
    }
}

} // namespace

val Js(std::string_view text)
{
    return val(std::string(text));
}

val Document()
{
    return val::global("document");
}

val Windows()
{
    return Document().call<val>("getElementById", Js("vcl-page"));
}

val CreateElement(std::string_view tag, std::string_view className)
{
    val element = Document().call<val>("createElement", Js(tag));
    element.set("className", Js(className));
    return element;
}

void Listen(val element, std::string_view type, std::function<void(val event)> handler)
{
    // The window is the one target without an id.
    const bool window = element.strictlyEquals(val::global("window"));
    const std::string id = window ? std::string() : element["id"].as<std::string>();
    if (id.empty() && !window)
        throw std::logic_error("an element listened to has no id");
    // A second Listen on the same id and type replaces the handler. The browser ignores adding the
    // same listener function twice for a type, so each event still dispatches once.
    Handlers()[Key(id, std::string(type))] = std::move(handler);
    element.call<void>("addEventListener", Js(type), val::module_property("vclDispatch"));
}

bool IsPlainKey(const val& event, std::string_view key)
{
    return event["key"].as<std::string>() == key && !event["shiftKey"].as<bool>() &&
           !event["ctrlKey"].as<bool>() && !event["altKey"].as<bool>() && !event["metaKey"].as<bool>();
}

void ListenButtonKeys(val element, std::function<bool()> pressed, std::function<void(bool)> press,
                      std::function<void()> activate)
{
    Listen(element, "keydown", [press, activate](val event) {
        const std::string key = event["key"].as<std::string>();
        if (key != " " && key != "Enter")
            return;
        // Prevented before the repeat check, so even a held key's repeats never reach the
        // browser's own button handling.
        event.call<void>("preventDefault");
        if (event["repeat"].as<bool>())
            return;
        // Space only presses here; activation waits for its release in keyup.
        if (key == " ")
            press(true);
        else if (IsPlainKey(event, "Enter"))
            activate();
    });
    Listen(element, "keyup", [pressed, press, activate](val event) {
        if (event["key"].as<std::string>() != " ")
            return;
        event.call<void>("preventDefault");
        // False when Space went down elsewhere and is released on this button, so that release
        // neither unpresses nor activates.
        if (!pressed())
            return;
        press(false);
        activate();
    });
}

} // namespace web

EMSCRIPTEN_BINDINGS(vcl_web)
{
    // The name Listen looks up with module_property; every listener on the page is this one
    // function.
    emscripten::function("vclDispatch", &web::Dispatch);
}
