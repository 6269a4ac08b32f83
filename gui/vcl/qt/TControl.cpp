#include "vcl/TControl.h"

#include "vcl/qt/Impl.h"

TControl::TControl(std::string name, std::unique_ptr<Impl> impl) : name_(std::move(name)), impl_(std::move(impl)) {}

TControl::~TControl() = default;

namespace vcl::qt {

QWidget* WidgetOf(const TControl& control)
{
    return control.Backend().Widget;
}

QLineEdit* WidgetOf(const TEdit& edit)
{
    return static_cast<QLineEdit*>(edit.Backend().Widget);
}

QLabel* WidgetOf(const TLabel& label)
{
    return static_cast<QLabel*>(label.Backend().Widget);
}

QPushButton* WidgetOf(const TButton& button)
{
    return static_cast<QPushButton*>(button.Backend().Widget);
}

QWidget* WindowOf(const TForm& form)
{
    return form.Backend().Window.get();
}

} // namespace vcl::qt
