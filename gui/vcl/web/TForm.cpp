// TForm on the web: Load reads the embedded form file with the browser's
// XML parser and builds the form's panel from it (FormPage), then wraps
// its controls for the layer.
#include "vcl/TForm.h"

#include <cstdlib>
#include <stdexcept>

#include "vcl/TApplication.h"
#include "vcl/web/Impl.h"

TForm::TForm() : impl_(std::make_unique<Impl>()) {}

TForm::~TForm() = default;

void TForm::Show()
{
    if (impl_->Page)
        impl_->Page->Show();
}

void TForm::Load(const TFormDescription& description)
{
    web::StoredForm stored;
    try {
        stored = web::ReadStoredForm(description.Xml);
        impl_->Page = std::make_unique<web::FormPage>(stored);
    } catch (const std::runtime_error& error) {
        TApplication::Halt(std::string(description.FileName) + ": " + error.what());
    }
    web::FormPage& page = *impl_->Page;
    SetClassName(stored.ClassName);

    const int textHeight = page.TextHeight();
    for (const web::StoredControl& storedControl : stored.Controls) {
        web::FormPage::Control* control = nullptr;
        try {
            control = &page.CreateControl(storedControl);
        } catch (const std::runtime_error& error) {
            TApplication::Halt(std::string(description.FileName) + ": form " + ClassName() + ": " + error.what());
        }
        page.Place(*control, ScaledBounds(storedControl.Bounds, textHeight, stored.TextHeight));
        auto impl = std::make_unique<TControl::Impl>(TControl::Impl{control});
        switch (control->Type) {
        case web::FormPage::Kind::Edit:
            Adopt(std::make_unique<TEdit>(storedControl.Name, std::move(impl)));
            break;
        case web::FormPage::Kind::Label:
            Adopt(std::make_unique<TLabel>(storedControl.Name, std::move(impl)));
            break;
        case web::FormPage::Kind::Button: {
            auto button = std::make_unique<TButton>(storedControl.Name, std::move(impl));
            if (!storedControl.OnClick.empty())
                button->OnClick = HandlerFor(storedControl.Name, "OnClick", storedControl.OnClick);
            // The click leaves the browser here: TButton::Click catches what the handler throws.
            TButton* const clicked = button.get();
            page.ConnectClick(*control, [clicked] { clicked->Click(); });
            Adopt(std::move(button));
            break;
        }
        }
        if (control->Type == web::FormPage::Kind::Label)
            page.FitLabel(*control);
    }

    const TBounds client =
        ScaledBounds(StoredClientBounds(stored.Width, stored.Height), textHeight, stored.TextHeight);
    page.SetClientSize(client.Width, client.Height);
    CheckPublished();
}
