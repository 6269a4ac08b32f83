#pragma once

#include <QObject>

#include <memory>

#include "FormTest.h"

class TForm1;

// Holding a key on "Berechnen": one press is one command. The key's
// auto-repeated events, as X delivers them (repeated presses, or release
// and press pairs), neither run the command again nor close the error box
// that the first press opened.
class KeyRepeatTest : public QObject {
    Q_OBJECT

public:
    KeyRepeatTest();
    ~KeyRepeatTest() override;

private slots:
    void initTestCase();
    void heldKeyRunsOnce_data();
    void heldKeyRunsOnce();

private:
    std::unique_ptr<TForm1> form_;
    FormWidgets ui_;
};
