// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// One press of a key is one command, however long the key is held: the
// auto-repeated key events that a held key sends must not act on a box
// that its first press opened (Enter on "Berechnen" opens the error box
// on the press; its repeats would press the box's OK at once).

#include <QObject>

class QWidget;

namespace vcl::qt {

// While it lives, drops every auto-repeated key press and release meant
// for `box` or a widget inside it, before any widget sees them. The first
// press of a key and its real release pass as usual, so a key pressed anew
// still works in the box.
class RepeatGuard : public QObject {
public:
    explicit RepeatGuard(QWidget& box);
    ~RepeatGuard() override;
    RepeatGuard(const RepeatGuard&) = delete;
    RepeatGuard& operator=(const RepeatGuard&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QWidget& box_;
};

} // namespace vcl::qt
