#pragma once

// The web backend's side of the layer's classes, and the way from a layer
// object to its element, for the backend and its tests.

#include <emscripten/val.h>

#include <memory>
#include <string_view>

#include "vcl/TControl.h"
#include "vcl/TForm.h"
#include "vcl/web/FormPage.h"

// A form file as the build embedded it: the .ui text itself, read with the
// browser's XML parser when the form is loaded.
struct TFormDescription {
    const char* FileName;
    std::string_view Xml;
};

// A control's element, owned by its form's page.
struct TControl::Impl {
    web::FormPage::Control* Control;
};

// The form's panel in the page; empty until Load.
struct TForm::Impl {
    std::unique_ptr<web::FormPage> Page;
};
