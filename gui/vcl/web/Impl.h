// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The web backend's side of the layer's classes, and the way from a layer
// object to its element, for the backend and its tests.

#include <memory>

#include "vcl/TControl.h"
#include "vcl/TForm.h"
#include "vcl/web/FormPage.h"

// A control's element, owned by its form's page.
struct TControl::Impl {
    web::FormPage::Control* Control;
};

// The form's panel in the page; empty until Load.
struct TForm::Impl {
    std::unique_ptr<web::FormPage> Page;
};
