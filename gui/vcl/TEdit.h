#pragma once

#include <QLineEdit>

// A single-line input field that selects its whole text whenever it receives
// the focus from the keyboard.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

    // The text the field holds.
    QString Text() const;
    // Replaces the field's text.
    void SetText(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
