#pragma once

// The Qt widgets behind TEdit, TLabel and TButton: what each adds to Qt's
// own. A form file's TEdit, TLabel and TButton become these when uic builds
// it (rendite_add_form).

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class QFocusEvent;
class QKeyEvent;

namespace vcl::qt {

// QLineEdit without a length limit that selects its whole text on keyboard focus.
class EditWidget : public QLineEdit {
public:
    explicit EditWidget(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// QLabel that paints its background and shows its text as plain text.
class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget* parent = nullptr);
};

// QPushButton that is never a default button and clicks on a plain Enter.
class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vcl::qt
