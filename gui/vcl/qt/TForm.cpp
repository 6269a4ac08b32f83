// TForm on Qt: the window is a QWidget, which the description's setupUi
// fills; Load then finishes it as the stored design asks.
#include "vcl/TForm.h"

#include <QFontMetrics>
#include <QRect>
#include <QVariant>

#include <cstdlib>

#include "vcl/TApplication.h"
#include "vcl/qt/Impl.h"
#include "vcl/qt/Widgets.h"

namespace {

QRect ToRect(const TBounds& bounds)
{
    return QRect(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

TBounds ToBounds(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// The window's direct children: the controls of the stored description.
QList<QWidget*> ChildWidgets(const QWidget& window)
{
    return window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// The integer dynamic property `name` of the form, which its description must store.
int StoredInt(const QWidget& window, const char* name)
{
    bool ok = false;
    const int value = window.property(name).toInt(&ok);
    if (!ok)
        TApplication::Halt("form " + window.objectName().toStdString() + ": its description has no integer property " +
                           name);
    return value;
}

// Every font of the form at `pixelHeight`. A Designer form stores font sizes
// in whole points only; the stored pixel height is exact. Each control keeps
// its own family and style.
void ApplyFontHeight(QWidget& window, int pixelHeight)
{
    QList<QWidget*> widgets = ChildWidgets(window);
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        QFont font = widget->font();
        font.setPixelSize(pixelHeight);
        widget->setFont(font);
    }
}

// The layer's control for `widget`, by the class the description gave it.
std::unique_ptr<TControl> MakeControl(QWidget& widget, const std::string& formName)
{
    std::string name = widget.objectName().toStdString();
    auto impl = std::make_unique<TControl::Impl>(TControl::Impl{&widget});
    if (dynamic_cast<vcl::qt::EditWidget*>(&widget) != nullptr)
        return std::make_unique<TEdit>(std::move(name), std::move(impl));
    if (dynamic_cast<vcl::qt::LabelWidget*>(&widget) != nullptr)
        return std::make_unique<TLabel>(std::move(name), std::move(impl));
    if (dynamic_cast<vcl::qt::ButtonWidget*>(&widget) != nullptr)
        return std::make_unique<TButton>(std::move(name), std::move(impl));
    TApplication::Halt("form " + formName + ": the control " + name + " is of a class the layer does not know (" +
                       widget.metaObject()->className() + ")");
}

} // namespace

TForm::TForm() : impl_(std::make_unique<Impl>(Impl{std::make_unique<QWidget>()})) {}

TForm::~TForm() = default;

void TForm::Show()
{
    impl_->Window->show();
}

void TForm::Load(const TFormDescription& description)
{
    QWidget& window = *impl_->Window;
    description.SetupUi(window);
    SetClassName(window.objectName().toStdString());

    ApplyFontHeight(window, std::abs(StoredInt(window, "FontHeight")));
    const int storedTextHeight = StoredInt(window, "TextHeight");
    const int textHeight = QFontMetrics(window.font()).height();
    for (QWidget* widget : ChildWidgets(window)) {
        if (textHeight != storedTextHeight)
            widget->setGeometry(ToRect(ScaledBounds(ToBounds(widget->geometry()), textHeight, storedTextHeight)));
        Adopt(MakeControl(*widget, ClassName()));
    }

    for (const std::unique_ptr<TControl>& control : Controls()) {
        if (auto* button = dynamic_cast<TButton*>(control.get())) {
            const QString handler = vcl::qt::WidgetOf(*button)->property("OnClick").toString();
            if (!handler.isEmpty())
                button->OnClick = HandlerFor(button->Name(), "OnClick", handler.toStdString());
            // The click leaves Qt here: TButton::Click catches what the handler throws.
            QObject::connect(vcl::qt::WidgetOf(*button), &QAbstractButton::clicked, vcl::qt::WidgetOf(*button),
                             [button] { button->Click(); });
        } else if (auto* label = dynamic_cast<TLabel*>(control.get())) {
            vcl::qt::WidgetOf(*label)->adjustSize();
        }
    }

    const TBounds client = ScaledBounds(StoredClientBounds(StoredInt(window, "Width"), StoredInt(window, "Height")),
                                        textHeight, storedTextHeight);
    window.resize(client.Width, client.Height);
    // The window's position is in screen pixels and is not scaled.
    window.move(StoredInt(window, "Left"), StoredInt(window, "Top"));
    CheckPublished();
}
