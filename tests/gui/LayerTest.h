#pragma once

#include <QObject>

#include "vcl/TForm.h"

class TButton;
class TLabel;

// A form described in code, as uic would build it, for a text height of
// twice this display's: Loaded() must halve its layout.
class HalfScaleForm : public TForm {
    Q_OBJECT

public:
    HalfScaleForm();

    TButton* Button1;
    TButton* Button2;
    TLabel* Label1;
    QObject* ClickSender = nullptr;
    int Clicks = 0;

public slots:
    void Button1Click(QObject* Sender);
};

// The toolkit layer's rules: scaling of stored bounds and of a whole form,
// handlers bound by name, the application title and the error box's text.
class LayerTest : public QObject {
    Q_OBJECT

private slots:
    void formScalesToTheDisplay();
    void onClickRunsTheNamedHandler();
    void scaledBounds_data();
    void scaledBounds();
    void titleOf_data();
    void titleOf();
    void errorBoxText_data();
    void errorBoxText();
};
