#include "vcl/qt/Widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <limits>

namespace vcl::qt {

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

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent)
{
    // A field has no maximum length; Qt's default would cut a paste at 32767.
    setMaxLength(std::numeric_limits<int>::max());
}

void EditWidget::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // QLineEdit keeps a partial selection on Tab; the whole text is wanted.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        selectAll();
}

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    // A caption is shown as it stands, never read as markup.
    setTextFormat(Qt::PlainText);
}

ButtonWidget::ButtonWidget(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void ButtonWidget::keyPressEvent(QKeyEvent* event)
{
    if (IsPlainEnter(*event)) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace vcl::qt
