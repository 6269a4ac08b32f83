// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include "vcl/TForm.h"

// The test form HalfScale.ui, stored for a text height of 26 (twice the
// display's, if its font is the design font's stand-in): Load must scale its
// layout by the display's text height over 26. Button1's OnClick names
// Button1Click, which runs `button1Click`; Button2 names no handler.
class THalfScale : public TForm {
public:
    explicit THalfScale(TNotifyEvent button1Click);

    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TLabel* Label1 = nullptr;
};

// The toolkit layer's rules: scaling of stored bounds and of a whole form,
// handlers bound by name and run at the edge of the toolkit, the
// application title and the error box's text.
class LayerTest : public QObject {
    Q_OBJECT

private slots:
    void formScalesToTheDisplay();
    void onClickRunsTheNamedHandler();
    void faultInAHandlerReachesTheErrorBox_data();
    void faultInAHandlerReachesTheErrorBox();
    void scaledBounds_data();
    void scaledBounds();
    void titleOf_data();
    void titleOf();
    void errorBoxText_data();
    void errorBoxText();
};
