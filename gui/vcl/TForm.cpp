// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The parts of TForm that are the same for every backend: loading the
// stored design through the backend's hooks, binding the published fields
// and the handlers by name, and the scaling rule.
#include "vcl/TForm.h"

#include <algorithm>
#include <cmath>

#include "vcl/TApplication.h"

namespace {

// The stored outer size includes the frame of the system the form was
// designed on: a 4-pixel sizeable border on each side and a 19-pixel caption.
constexpr int kStoredFrameWidth = 2 * 4;
constexpr int kStoredFrameHeight = 2 * 4 + 19;

// The least room, in design pixels, between a label's caption and the
// control to its right (or the window's edge), so that a wider font does
// not make them touch.
constexpr int kCaptionGap = 4;

// `value` × numerator / denominator, rounded to the nearest integer.
int MulDiv(int value, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// True if `a` and `b` share a row: their vertical extents overlap.
bool SameRow(const TBounds& a, const TBounds& b)
{
    return a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

} // namespace

TForm::Impl& TForm::Backend() const
{
    return *impl_;
}

TBounds TForm::ScaledBounds(const TBounds& bounds, int numerator, int denominator)
{
    const int left = MulDiv(bounds.Left, numerator, denominator);
    const int top = MulDiv(bounds.Top, numerator, denominator);
    const int right = MulDiv(bounds.Left + bounds.Width, numerator, denominator);
    const int bottom = MulDiv(bounds.Top + bounds.Height, numerator, denominator);
    return {left, top, right - left, bottom - top};
}

TBounds TForm::StoredClientBounds(int outerWidth, int outerHeight)
{
    return {0, 0, outerWidth - kStoredFrameWidth, outerHeight - kStoredFrameHeight};
}

void TForm::Load(const TFormDescription& description)
{
    try {
        stored_ = ReadStoredForm(description.Text, description.FileName);
    } catch (const TStoredFormError& error) {
        TApplication::Halt(error.what());
    }
    BuildWindow(stored_);
    for (const TStoredControl& control : stored_.Controls)
        controls_.push_back(MakeControl(control));

    for (const TStoredControl& control : stored_.Controls)
        if (auto* label = dynamic_cast<TLabel*>(Find(control.Name)); label != nullptr && !control.Buddy.empty())
            Link(*label, *Find(control.Buddy));
    std::vector<TControl*> tabStops;
    for (const std::string& name : stored_.TabOrder)
        tabStops.push_back(Find(name));
    SetTabOrder(tabStops);

    for (const std::unique_ptr<TControl>& control : controls_) {
        auto* button = dynamic_cast<TButton*>(control.get());
        if (button == nullptr)
            continue;
        if (const std::string& handlerName = stored_.Find(button->Name())->OnClick; !handlerName.empty()) {
            const auto handler = handlers_.find(handlerName);
            if (handler == handlers_.end())
                TApplication::Halt("form " + ClassName() + ": " + button->Name() + ".OnClick names " + handlerName +
                                   ", which no handler of the form answers to");
            button->OnClick = handler->second;
        }
        ConnectClick(*button);
    }

    Layout();

    for (const auto& [name, field] : published_) {
        if (!field.Bound)
            TApplication::Halt("form " + ClassName() + ": the published field " + name +
                               " is not in its description");
    }
}

std::unique_ptr<TControl> TForm::MakeControl(const TStoredControl& stored)
{
    TControl::ImplPtr impl;
    try {
        impl = CreateControl(stored);
    } catch (const TStoredFormError& error) {
        TApplication::Halt(error.what());
    }
    std::unique_ptr<TControl> control;
    if (stored.ClassName == "TEdit")
        control = std::make_unique<TEdit>(stored.Name, std::move(impl));
    else if (stored.ClassName == "TLabel")
        control = std::make_unique<TLabel>(stored.Name, std::move(impl));
    else
        control = std::make_unique<TButton>(stored.Name, std::move(impl));

    const auto field = published_.find(stored.Name);
    if (field != published_.end()) {
        if (!field->second.Bind(*control))
            TApplication::Halt("form " + ClassName() + ": the field " + stored.Name +
                               " is published with another class than the description's");
        field->second.Bound = true;
    }
    return control;
}

TForm::Ratio TForm::Scale() const
{
    Ratio scale{TextHeight(), stored_.TextHeight};
    const int clientWidth = StoredClientBounds(stored_.Width, stored_.Height).Width;
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        const TStoredControl& stored = stored_.Controls[index];
        const TControl& control = *controls_[index];
        // A button's caption needs its stored width; a label's, the room to
        // the control on its right or to the window's edge.
        int room = stored.Bounds.Width;
        if (dynamic_cast<const TLabel*>(&control) != nullptr) {
            int right = clientWidth;
            for (const TStoredControl& other : stored_.Controls)
                if (&other != &stored && other.Bounds.Left > stored.Bounds.Left && SameRow(other.Bounds, stored.Bounds))
                    right = std::min(right, other.Bounds.Left);
            room = right - kCaptionGap - stored.Bounds.Left;
        } else if (dynamic_cast<const TButton*>(&control) == nullptr) {
            continue;
        }
        const int needed = CaptionWidth(control);
        // needed / room > numerator / denominator, in integers.
        if (room > 0 && static_cast<long long>(needed) * scale.Denominator >
                            static_cast<long long>(scale.Numerator) * room)
            scale = Ratio{needed, room};
    }
    return scale;
}

void TForm::Layout()
{
    const Ratio scale = Scale();
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        TControl& control = *controls_[index];
        Place(control, ScaledBounds(stored_.Controls[index].Bounds, scale.Numerator, scale.Denominator));
        if (auto* label = dynamic_cast<TLabel*>(&control))
            FitLabel(*label);
    }
    const TBounds client =
        ScaledBounds(StoredClientBounds(stored_.Width, stored_.Height), scale.Numerator, scale.Denominator);
    SizeWindow(client.Width, client.Height);
}

TControl* TForm::Find(std::string_view name) const
{
    for (const auto& control : controls_)
        if (control->Name() == name)
            return control.get();
    return nullptr;
}

const std::vector<std::unique_ptr<TControl>>& TForm::Controls() const
{
    return controls_;
}

const std::string& TForm::ClassName() const
{
    return stored_.ClassName;
}

const TStoredForm& TForm::Stored() const
{
    return stored_;
}

void TForm::RegisterHandler(const std::string& name, TNotifyEvent handler)
{
    handlers_[name] = std::move(handler);
}

void TForm::PublishField(const std::string& name, Binder binder)
{
    published_[name] = Published{std::move(binder), false};
}
