#include "vcl/TEdit.h"

#include <QFocusEvent>

#include <limits>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    // A field has no maximum length; Qt's default would cut a paste at 32767.
    setMaxLength(std::numeric_limits<int>::max());
}

QString TEdit::Text() const
{
    return text();
}

void TEdit::SetText(const QString& text)
{
    setText(text);
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // QLineEdit keeps a partial selection on Tab; the whole text is wanted.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        selectAll();
}
