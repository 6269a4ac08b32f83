// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// TForm on Qt: the window is a QWidget; the hooks make its controls the
// widgets of Widgets.h and place them.
#include "vcl/TForm.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPalette>

#include <cmath>
#include <cstdlib>

#include "vcl/qt/Impl.h"
#include "vcl/qt/Widgets.h"

namespace {

// The stored red, green and blue become an opaque QColor.
QColor ToColor(const TStoredColor& color)
{
    return QColor(color.Red, color.Green, color.Blue);
}

// `palette` with `role` in `color` in every colour group.
void SetRole(QPalette& palette, QPalette::ColorRole role, const TStoredColor& color)
{
    // Setting all three groups keeps the colour the same whether the window is active, inactive or
    // disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, ToColor(color));
}

// The room a button's frame takes on either side of its caption.
constexpr int kButtonFrame = 2;

} // namespace

// The window exists from construction, so CreateControl can parent widgets to it before
// BuildWindow or Show.
TForm::TForm() : impl_(std::make_unique<Impl>(Impl{std::make_unique<QWidget>()})) {}

TForm::~TForm() = default;

void TForm::Show()
{
    impl_->Window->show();
}

void TForm::BuildWindow(const TStoredForm& form)
{
    QWidget& window = *impl_->Window;
    window.setObjectName(QString::fromStdString(form.ClassName));
    window.setWindowTitle(QString::fromStdString(form.Caption));
    // The palette is copied, changed and set back, because only setPalette makes the change take
    // effect.
    QPalette palette = window.palette();
    SetRole(palette, QPalette::Window, form.Color);
    SetRole(palette, QPalette::WindowText, form.FontColor);
    window.setPalette(palette);
    QFont font = window.font();
    if (!form.FontFamily.empty())
        font.setFamily(QString::fromStdString(form.FontFamily));
    // The stored pixel height is exact; Qt's point sizes would round it.
    font.setPixelSize(std::abs(form.FontHeight));
    // The window's children inherit this font unless they set their own, as a bold control does.
    window.setFont(font);
    // The window's position is in screen pixels and is not scaled.
    window.move(form.Left, form.Top);
}

TControl::ImplPtr TForm::CreateControl(const TStoredControl& control)
{
    QWidget* window = impl_->Window.get();
    const QString caption = QString::fromStdString(control.Caption);
    QWidget* widget = nullptr;
    // Any class name other than TEdit or TLabel becomes a button.
    if (control.ClassName == "TEdit") {
        auto* edit = new vcl::qt::EditWidget(window);
        edit->setText(caption);
        widget = edit;
    } else if (control.ClassName == "TLabel") {
        auto* label = new vcl::qt::LabelWidget(window);
        label->setText(caption);
        // LabelWidget checks this flag for its copy menu and Ctrl+A.
        if (control.Selectable)
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Without a stored colour the label keeps the window's palette; LabelWidget fills its
        // background, so this colour is painted behind the text.
        if (control.Color) {
            QPalette palette = label->palette();
            SetRole(palette, QPalette::Window, *control.Color);
            label->setPalette(palette);
        }
        widget = label;
    } else {
        auto* button = new vcl::qt::ButtonWidget(window);
        button->setText(caption);
        widget = button;
    }
    widget->setObjectName(QString::fromStdString(control.Name));
    if (control.Bold) {
        QFont font = widget->font();
        font.setBold(true);
        widget->setFont(font);
    }
    // The record holds a raw pointer; the window keeps ownership.
    return TControl::ImplPtr(new TControl::Impl{widget});
}

void TForm::Link(TLabel& label, TControl& control)
{
    // The buddy is the control that the label's mnemonic gives the focus to.
    vcl::qt::WidgetOf(label)->setBuddy(vcl::qt::WidgetOf(control));
}

void TForm::SetTabOrder(const std::vector<TControl*>& tabStops)
{
    // Links neighbours in turn: for a, b, c it sets a before b, then b before c. With fewer than
    // two stops nothing changes.
    for (std::size_t index = 1; index < tabStops.size(); ++index)
        QWidget::setTabOrder(vcl::qt::WidgetOf(*tabStops[index - 1]), vcl::qt::WidgetOf(*tabStops[index]));
}

void TForm::ConnectClick(TButton& button)
{
    QPushButton* widget = vcl::qt::WidgetOf(button);
    // The click leaves Qt here: TButton::Click catches what the handler throws.
    QObject::connect(widget, &QAbstractButton::clicked, widget, [&button] { button.Click(); });
}

// Uses the window's font, so it reflects BuildWindow only once that has run.
int TForm::TextHeight() const
{
    return QFontMetrics(impl_->Window->font()).height();
}

int TForm::CaptionWidth(const TControl& control) const
{
    const QWidget* widget = vcl::qt::WidgetOf(control);
    QString caption;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        caption = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        caption = button->text();
    // A fractional advance is rounded up so the caption is not clipped: 40.3 becomes 41. A button
    // then adds 2 * kButtonFrame, giving 45; an edit has no caption here and measures 0.
    const int width = static_cast<int>(std::ceil(QFontMetricsF(widget->font()).horizontalAdvance(caption)));
    return qobject_cast<const QAbstractButton*>(widget) != nullptr ? width + 2 * kButtonFrame : width;
}

void TForm::Place(TControl& control, const TBounds& bounds)
{
    vcl::qt::WidgetOf(control)->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void TForm::FitLabel(TLabel& label)
{
    // Fits the label to its text, replacing the width and height Place gave it.
    vcl::qt::WidgetOf(label)->adjustSize();
}

void TForm::SizeWindow(int width, int height)
{
    impl_->Window->resize(width, height);
}
