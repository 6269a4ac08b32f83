// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// TForm on Win32: the hooks build the form's window and its controls
// (FormWindow) and place them.
#include "vcl/TForm.h"

#include <stdexcept>

#include "vcl/TApplication.h"
#include "vcl/win32/Impl.h"
#include "vcl/win32/WideText.h"

namespace {

// The room a button's frame takes on either side of its caption.
constexpr int kButtonFrame = 2;

win32::FormWindow::Control& ControlOf(const TControl& control)
{
    return *control.Backend().Control;
}

} // namespace

TForm::TForm() : impl_(std::make_unique<Impl>()) {}

TForm::~TForm() = default;

void TForm::Show()
{
    if (impl_->Window)
        ShowWindow(impl_->Window->Handle(), SW_SHOWNORMAL);
}

void TForm::BuildWindow(const TStoredForm& form)
{
    try {
        impl_->Window = std::make_unique<win32::FormWindow>(form);
    } catch (const std::runtime_error& error) {
        TApplication::Halt("form " + form.ClassName + ": " + error.what());
    }
    // At another DPI the fonts change, and with them the layout.
    impl_->Window->OnFontChanged = [this] { Layout(); };
}

TControl::ImplPtr TForm::CreateControl(const TStoredControl& control)
{
    try {
        return TControl::ImplPtr(new TControl::Impl{impl_->Window.get(), &impl_->Window->Add(control)});
    } catch (const std::runtime_error& error) {
        throw TStoredFormError("form " + ClassName() + ": " + error.what());
    }
}

void TForm::Link(TLabel& label, TControl& control)
{
    ControlOf(label).buddy = ControlOf(control).handle;
}

void TForm::SetTabOrder(const std::vector<TControl*>& tabStops)
{
    std::vector<win32::FormWindow::Control*> controls;
    for (const TControl* stop : tabStops)
        controls.push_back(&ControlOf(*stop));
    impl_->Window->SetTabOrder(controls);
}

void TForm::ConnectClick(TButton& button)
{
    // The click leaves Windows here: TButton::Click catches what the handler throws.
    ControlOf(button).click = [&button] { button.Click(); };
}

int TForm::TextHeight() const
{
    return impl_->Window->TextHeight();
}

int TForm::CaptionWidth(const TControl& control) const
{
    const win32::FormWindow::Control& window = ControlOf(control);
    const int width = impl_->Window->TextExtent(window, impl_->Window->Text(window)).cx;
    return window.kind == win32::FormWindow::Kind::Button ? width + 2 * kButtonFrame : width;
}

void TForm::Place(TControl& control, const TBounds& bounds)
{
    impl_->Window->Place(ControlOf(control), bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void TForm::FitLabel(TLabel& label)
{
    impl_->Window->FitLabel(ControlOf(label));
}

void TForm::SizeWindow(int width, int height)
{
    impl_->Window->SizeClient(width, height);
}
