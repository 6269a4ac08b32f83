// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/qt/Widgets.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>

#include <limits>

#include "vcl/qt/FocusFrame.h"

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

// A menu entry's text as Qt's text controls have it: Qt's own words in the
// loaded language, then the shortcut in the system's notation.
QString EntryText(const char* qtText, QKeySequence::StandardKey shortcut)
{
    return QCoreApplication::translate("QWidgetTextControl", qtText) + u'\t' +
           QKeySequence(shortcut).toString(QKeySequence::NativeText);
}

} // namespace

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent)
{
    // A field has no maximum length; Qt's default would cut a paste at 32767.
    setMaxLength(std::numeric_limits<int>::max());
}

QRect EditWidget::CharacterRect(int offset) const
{
    // Measured from the cursor, which Qt places with the text's scrolling.
    const QFontMetrics metrics(font());
    const QString shown = text();
    const QRect cursor = cursorRect();
    const int left = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                     metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
    return QRect(left, cursor.top(), width, cursor.height());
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

bool LabelWidget::Selectable() const
{
    return (textInteractionFlags() & Qt::TextSelectableByMouse) != 0;
}

void LabelWidget::SelectAll()
{
    setSelection(0, static_cast<int>(text().size()));
}

void LabelWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (!Selectable()) {
        QLabel::contextMenuEvent(event);
        return;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(EntryText("&Copy", QKeySequence::Copy),
                                    [this] { QGuiApplication::clipboard()->setText(selectedText()); });
    copy->setEnabled(hasSelectedText());
    menu->addSeparator();
    menu->addAction(EntryText("Select All", QKeySequence::SelectAll), [this] { SelectAll(); });
    menu->popup(event->globalPos());
    event->accept();
}

void LabelWidget::keyPressEvent(QKeyEvent* event)
{
    if (Selectable() && event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    QLabel::keyPressEvent(event);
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

void ButtonWidget::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        PaintFocusFrame(painter, *this);
    }
}

} // namespace vcl::qt
