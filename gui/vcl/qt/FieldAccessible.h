// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// A field as screen readers read it: the line edit's text, whole, in the
// language of the form.
//
// Qt 6.4's own interface for a QLineEdit answers every request for text
// attributes with an empty run at the asked offset; Orca (43) builds the
// text it speaks for a field that gets the focus from those runs, and so
// drops the last character ("95" is read as "9"). This interface answers
// with one run over the whole text, which carries the language of the
// field's texts (its widget's locale, BCP 47: "language:de"), the one
// attribute by which AT-SPI tells a screen reader which voice a text is for.
// The rest answers as Qt's own does, through the line edit's public
// functions (the fields always show their text as typed).

#include <QAccessibleWidget>

namespace vcl::qt {

class EditWidget;

class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(EditWidget& field);

    // QAccessibleInterface
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    EditWidget& Field() const;
};

} // namespace vcl::qt
