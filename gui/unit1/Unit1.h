// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include "vcl/TForm.h"

// The main window: three labelled input fields, the "Berechnen" button that
// runs the calculation, the result label and the credit line. Its layout is
// the form description Unit1.ui; the fields are its controls, by name:
//   Edit1   coupon rate, percent ("Zinssatz (in %)", Label1)
//   Edit2   term, years ("Laufzeit (in Jahren)", Label2)
//   Edit3   price, percent of nominal ("Kurs (in %)", Label3)
//   Label4  the result: "Rendite = …%", "Eingabe fehlt!" or "Eingabe ungültig!"
//   Button1 "Berechnen", whose OnClick is Button1Click
//   Label5  the credit line
class TForm1 : public TForm {
public:
    TForm1();

    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit3 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TButton* Button1 = nullptr;
    TLabel* Label5 = nullptr;

    // Button1's OnClick: runs the calculation on the three fields and shows
    // its outcome in Label4; a field that is not a number gets the focus,
    // its text selected. Arithmetic faults leave it as errors.
    void Button1Click(TObject* sender);
};

// The main window of the running program.
extern TForm1* Form1;
