// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The Qt widgets behind TEdit, TLabel and TButton: what each adds to Qt's
// own. A form file's TEdit, TLabel and TButton become these when the form
// is loaded (TForm::CreateControl).

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;
class QPaintEvent;

namespace vcl::qt {

// QLineEdit without a length limit that selects its whole text on keyboard focus.
class EditWidget : public QLineEdit {
public:
    explicit EditWidget(QWidget* parent = nullptr);

    // Where the character at `offset` is drawn, in the widget's coordinates.
    QRect CharacterRect(int offset) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// QLabel that paints its background and shows its text as plain text.
// Where its text is selectable by mouse, it has the context menu of Qt's
// text controls ("Kopieren", "Alles auswählen" in German) and Ctrl+A
// selects all of it; Qt's own QLabel offers no menu for plain text.
class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Selectable() const;
    void SelectAll();
};

// QPushButton that is never a default button, clicks on a plain Enter and
// shows the keyboard focus with the classic dotted frame (FocusFrame.h).
class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vcl::qt
