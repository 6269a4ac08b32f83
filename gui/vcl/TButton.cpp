#include "vcl/TButton.h"

#include <QKeyEvent>

#include "vcl/TApplication.h"

namespace {

// True for Enter or Return with no Shift, Ctrl or Alt held (the keypad flag
// of the keypad's Enter does not count).
bool IsPlainEnter(const QKeyEvent& event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers held = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return enter && held == Qt::NoModifier;
}

} // namespace

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, &TButton::Click);
}

QString TButton::Caption() const
{
    return text();
}

void TButton::SetCaption(const QString& caption)
{
    setText(caption);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    if (IsPlainEnter(*event) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::Click()
{
    if (OnClick)
        TApplication::RunHandler([this] { OnClick(this); });
}
