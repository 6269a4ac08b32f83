#pragma once

#include "command/CalculationCommand.h"
#include "vcl/TForm.h"

#include "ui_Unit1.h"

// The main window: three labelled input fields, the "Berechnen" button that
// runs the calculation, the result label and the credit line. Its layout is
// the form description Unit1.ui, from which come the fields Edit1, Edit2,
// Edit3, Label1 … Label4, Button1 and Label5.
class TForm1 : public TForm, public Ui_TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

public slots:
    // Button1's OnClick: runs the calculation on the three fields and shows
    // its outcome in Label4. Arithmetic faults leave it as errors.
    void Button1Click(QObject* Sender);

private:
    // The input field that `field` is read from.
    TEdit* FieldOf(rendite::InputField field) const;
};

// The main window of the running program.
extern TForm1* Form1;
