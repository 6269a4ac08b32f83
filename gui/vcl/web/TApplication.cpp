// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// TApplication on the web: the page is the program. Its message loop is
// the browser's, errors go to the page's modal error box, and the title is
// that of the page's file.
#include "vcl/TApplication.h"

#include <emscripten/eventloop.h>

#include <cstdlib>

#include "vcl/web/Dom.h"
#include "vcl/web/ErrorBox.h"

struct TApplication::Impl {};

namespace {

// The file the program is built as; the page has no executable to take its
// name from, and a saved or served copy may be called anything.
constexpr const char* kProgramFile = "rendite.html";

} // namespace

TApplication::TApplication(int& /*argc*/, char** /*argv*/) : impl_(std::make_unique<Impl>())
{
    // A page is started without arguments: there is no command line to read.
    title_ = TitleOf(kProgramFile);
    current_ = this;
}

TApplication::~TApplication()
{
    current_ = nullptr;
}

void TApplication::Initialize()
{
    // The icon is the page's own (its <link rel="icon">) and its texts are
    // German (lang="de"); the browser's own texts are in the user's language.
    web::PrepareErrorBox();
}

int TApplication::Run()
{
    if (TForm* main = MainForm())
        main->Show();
    web::val::global("performance").call<void>("mark", web::Js("rendite-form-ready"));
    // The browser dispatches the events from here on. Leaving main() by
    // unwinding keeps its frame, and with it this object and its forms, for
    // as long as the page lives: main.cpp is compiled without unwind tables,
    // so none of its destructors runs.
    emscripten_unwind_to_js_event_loop();
}

void TApplication::HandleException(const std::exception& error)
{
    web::ShowErrorBox(Title(), ErrorBoxText(error.what()));
}

std::string TApplication::TitleOf(const std::string& executablePath)
{
    std::string stem = executablePath.substr(executablePath.find_last_of("\\/") + 1);
    stem = stem.substr(0, stem.find('.'));
    // The browser's case rules, character by character (not byte by byte).
    const web::val characters = web::val::global("Array").call<web::val>("from", web::Js(stem));
    if (characters["length"].as<int>() < 2)
        return stem;
    const web::val rest = characters.call<web::val>("slice", 1).call<web::val>("join", web::Js(""));
    return characters[0].as<std::string>() + rest.call<web::val>("toLowerCase").as<std::string>();
}

void TApplication::Halt(const std::string& message)
{
    const std::string line = (current_ != nullptr ? current_->Title() : std::string("rendite")) + ": " + message;
    web::val::global("console").call<void>("error", web::Js(line));
    // The page shows the message in place of everything else.
    web::val body = web::Document()["body"];
    body.call<void>("replaceChildren", web::CreateElement("p", "vcl-halted"));
    body["firstChild"].set("textContent", web::Js(line));
    std::abort();
}
