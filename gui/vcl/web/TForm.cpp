// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// TForm on the web: the hooks build the form's panel and its controls as
// elements of the page (FormPage) and place them.
#include "vcl/TForm.h"

#include "vcl/web/Impl.h"

namespace {

web::FormPage::Control& ControlOf(const TControl& control)
{
    return *control.Backend().Control;
}

} // namespace

TForm::TForm() : impl_(std::make_unique<Impl>()) {}

TForm::~TForm() = default;

void TForm::Show()
{
    if (impl_->Page)
        impl_->Page->Show();
}

void TForm::BuildWindow(const TStoredForm& form)
{
    // The page has no screen position to open at: the style sheet centres it.
    impl_->Page = std::make_unique<web::FormPage>(form);
}

TControl::ImplPtr TForm::CreateControl(const TStoredControl& control)
{
    return TControl::ImplPtr(new TControl::Impl{&impl_->Page->CreateControl(control)});
}

void TForm::Link(TLabel& label, TControl& control)
{
    impl_->Page->Link(ControlOf(label), ControlOf(control));
}

void TForm::SetTabOrder(const std::vector<TControl*>& tabStops)
{
    std::vector<web::FormPage::Control*> stops;
    for (TControl* stop : tabStops)
        stops.push_back(&ControlOf(*stop));
    impl_->Page->SetTabOrder(stops);
}

void TForm::ConnectClick(TButton& button)
{
    // The click leaves the browser here: TButton::Click catches what the handler throws.
    impl_->Page->ConnectClick(ControlOf(button), [&button] { button.Click(); });
}

int TForm::TextHeight() const
{
    return impl_->Page->TextHeight();
}

int TForm::CaptionWidth(const TControl& control) const
{
    return impl_->Page->CaptionWidth(ControlOf(control));
}

void TForm::Place(TControl& control, const TBounds& bounds)
{
    impl_->Page->Place(ControlOf(control), bounds);
}

void TForm::FitLabel(TLabel& label)
{
    impl_->Page->FitLabel(ControlOf(label));
}

void TForm::SizeWindow(int width, int height)
{
    impl_->Page->SizeClient(width, height);
}
