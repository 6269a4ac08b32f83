// TForm on Win32: Load reads the embedded form description and builds the
// window from it (FormWindow), then wraps its controls for the layer.
#include "vcl/TForm.h"

#include <stdexcept>

#include "vcl/TApplication.h"
#include "vcl/win32/Impl.h"
#include "vcl/win32/StoredForm.h"
#include "vcl/win32/WideText.h"

namespace {

std::unique_ptr<TControl> MakeControl(win32::FormWindow& window, win32::FormWindow::Control& control)
{
    std::string name = win32::Utf8(control.name);
    auto impl = std::make_unique<TControl::Impl>(TControl::Impl{&window, &control});
    switch (control.kind) {
    case win32::FormWindow::Kind::Edit:
        return std::make_unique<TEdit>(std::move(name), std::move(impl));
    case win32::FormWindow::Kind::Label:
        return std::make_unique<TLabel>(std::move(name), std::move(impl));
    case win32::FormWindow::Kind::Button:
        return std::make_unique<TButton>(std::move(name), std::move(impl));
    }
    return nullptr;
}

} // namespace

TForm::TForm() : impl_(std::make_unique<Impl>()) {}

TForm::~TForm() = default;

void TForm::Show()
{
    if (impl_->Window)
        ShowWindow(impl_->Window->Handle(), SW_SHOWNORMAL);
}

void TForm::Load(const TFormDescription& description)
{
    win32::StoredForm stored;
    try {
        stored = win32::ReadStoredForm(description.Xml);
        impl_->Window = std::make_unique<win32::FormWindow>(stored);
    } catch (const std::runtime_error& error) {
        TApplication::Halt(std::string(description.FileName) + ": " + error.what());
    }
    win32::FormWindow& window = *impl_->Window;
    SetClassName(win32::Utf8(stored.root.name));

    for (const std::unique_ptr<win32::FormWindow::Control>& control : window.Controls())
        Adopt(MakeControl(window, *control));
    for (const std::unique_ptr<TControl>& control : Controls()) {
        auto* button = dynamic_cast<TButton*>(control.get());
        if (button == nullptr)
            continue;
        if (const std::wstring& onClick = button->Backend().Control->onClick; !onClick.empty())
            button->OnClick = HandlerFor(button->Name(), "OnClick", win32::Utf8(onClick));
        // The click leaves Windows here: TButton::Click catches what the handler throws.
        button->Backend().Control->click = [button] { button->Click(); };
    }
    CheckPublished();
}
