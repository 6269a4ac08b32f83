#pragma once

#include <QPushButton>

#include <functional>

class QKeyEvent;

// A push button that runs its OnClick handler when clicked, on Space, and on
// Enter without Shift, Ctrl or Alt while it has the focus. It is never a
// default button, so Enter elsewhere in the window does not press it.
class TButton : public QPushButton {
    Q_OBJECT

public:
    // The handler of a click; Sender is the button.
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TButton(QWidget* parent = nullptr);

    // The text on the button.
    QString Caption() const;
    // Replaces the text on the button.
    void SetCaption(const QString& caption);

    // Runs on every click. An error it raises goes to the application's
    // error report and ends there.
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs OnClick, if set, under the application's error report.
    void Click();
};
