// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <memory>

#include "FormTest.h"

class TForm1;

// The window among the desktop's conventions: the result can be copied,
// the form stays readable under a dark colour scheme, Qt's own texts are
// German, a held key runs "Berechnen" once (KeyRepeatTest.cpp) and the
// keyboard focus on it is plain to see (FocusFrameTest.cpp).
class DesktopTest : public QObject {
    Q_OBJECT

public:
    DesktopTest();
    ~DesktopTest() override;

private slots:
    void initTestCase();
    void init();

    void resultCanBeCopied_data();
    void resultCanBeCopied();
    void resultIsNoTabStop();
    void darkPaletteKeepsTheFormReadable();
    void qtTextsAreGerman_data();
    void qtTextsAreGerman();
    void heldKeyRunsOnce_data();
    void heldKeyRunsOnce();
    void focusIsVisible_data();
    void focusIsVisible();

private:
    // Types the three field texts and clicks "Berechnen".
    void Calculate(const QString& rate, const QString& years, const QString& price);

    std::unique_ptr<TForm1> form_;
    FormWidgets ui_;
};
