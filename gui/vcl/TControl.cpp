// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/TControl.h"

// Takes ownership of the backend's Impl, which TForm::MakeControl gets from the CreateControl hook
// and wraps by stored class.
TControl::TControl(std::string name, ImplPtr impl) : name_(std::move(name)), impl_(std::move(impl)) {}

TControl::~TControl() = default;

const std::string& TControl::Name() const
{
    return name_;
}

TControl::Impl& TControl::Backend() const
{
    return *impl_;
}
