// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/qt/FieldAccessible.h"

#include <QLocale>

#include "vcl/qt/Widgets.h"

namespace vcl::qt {

// The widget is the field itself, which Field casts back.
FieldAccessible::FieldAccessible(EditWidget& field) : QAccessibleWidget(&field, QAccessible::EditableText) {}

// The widget is always the EditWidget given to the constructor, so the downcast holds.
EditWidget& FieldAccessible::Field() const
{
    return *static_cast<EditWidget*>(widget());
}

// Read-only and editable are kept opposite. Text is selectable in either case, so a reader can
// select in a read-only field too.
QAccessible::State FieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = Field().isReadOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    return state;
}

QString FieldAccessible::text(QAccessible::Text kind) const
{
    // The name comes from the label that names the field (its buddy).
    return kind == QAccessible::Value ? Field().text() : QAccessibleWidget::text(kind);
}

// Writing the value replaces the whole text.
void FieldAccessible::setText(QAccessible::Text kind, const QString& text)
{
    if (kind == QAccessible::Value)
        Field().setText(text);
    else
        QAccessibleWidget::setText(kind, text);
}

// Without these two answers, screen readers would get no text, caret or editing from the field.
void* FieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// A line edit has at most one selection. Any other index, or no selection, gives 0 and 0.
void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Field().hasSelectedText())
        return;
    *startOffset = Field().selectionStart();
    *endOffset = Field().selectionEnd();
}

int FieldAccessible::selectionCount() const
{
    return Field().hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Field().deselect();
}

// Qt takes a start and a length, so (2, 5) selects 3 characters from 2.
void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        Field().setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const
{
    return Field().cursorPosition();
}

void FieldAccessible::setCursorPosition(int position)
{
    Field().setCursorPosition(position);
}

// Offsets count QString's UTF-16 units. mid clips offsets past the end: on "Hallo", (1, 3) gives
// "al".
QString FieldAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return QString();
    return Field().text().mid(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const
{
    return static_cast<int>(Field().text().size());
}

// The field gives the rectangle in its own coordinates, and accessibility wants it in screen
// coordinates.
QRect FieldAccessible::characterRect(int offset) const
{
    const QRect inField = Field().CharacterRect(offset);
    return QRect(Field().mapToGlobal(inField.topLeft()), inField.size());
}

// The point comes in screen coordinates and is mapped back into the field.
int FieldAccessible::offsetAtPoint(const QPoint& point) const
{
    return Field().cursorPositionAt(Field().mapFromGlobal(point));
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The line edit scrolls to show the cursor: its end, then its start.
    Field().setCursorPosition(endIndex);
    // Setting the start last leaves the cursor at the start, with the start in view.
    Field().setCursorPosition(startIndex);
}

// One run covers the whole text, so an offset equal to the length, just after the last character,
// is accepted. A German locale gives "language:de;". Offsets outside that range give -1, -1 and no
// attributes.
QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const int length = characterCount();
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = length;
    return QStringLiteral("language:%1;").arg(Field().locale().bcp47Name());
}

// Every edit builds the new text from a copy and sets it whole. On "Hallo", deleting (1, 3) gives
// "Hlo".
void FieldAccessible::deleteText(int startOffset, int endOffset)
{
    Field().setText(Field().text().remove(startOffset, endOffset - startOffset));
}

void FieldAccessible::insertText(int offset, const QString& text)
{
    Field().setText(Field().text().insert(offset, text));
}

// On "Hallo", replacing (1, 3) with "x" gives "Hxlo".
void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    Field().setText(Field().text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace vcl::qt
