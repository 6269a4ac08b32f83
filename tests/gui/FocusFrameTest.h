#pragma once

#include <QObject>

#include <memory>

#include "FormTest.h"

class TForm1;

// The keyboard focus on "Berechnen" is plain to see: the pixels that mark
// it differ from the unfocused button by a contrast of at least 3:1 and
// go round the button, under the desktop's colours and a dark scheme.
class FocusFrameTest : public QObject {
    Q_OBJECT

public:
    FocusFrameTest();
    ~FocusFrameTest() override;

private slots:
    void initTestCase();
    void focusIsVisible_data();
    void focusIsVisible();

private:
    std::unique_ptr<TForm1> form_;
    FormWidgets ui_;
};
