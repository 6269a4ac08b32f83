// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "unit1/Unit1.h"

#include "command/CalculationCommand.h"

TForm1* Form1 = nullptr;

// Unit1.ui, built into the program by rendite_add_form.
extern const TFormDescription Unit1Form;

namespace {

// Rate, Years and Price: what the last command read, kept for the process.
rendite::BondInputs Inputs;

} // namespace

TForm1::TForm1()
{
    Publish("Edit1", Edit1);
    Publish("Edit2", Edit2);
    Publish("Edit3", Edit3);
    Publish("Label1", Label1);
    Publish("Label2", Label2);
    Publish("Label3", Label3);
    Publish("Label4", Label4);
    Publish("Button1", Button1);
    Publish("Label5", Label5);
    RegisterHandler("Button1Click", [this](TObject* sender) { Button1Click(sender); });
    Load(Unit1Form);
}

void TForm1::Button1Click(TObject* /*sender*/)
{
    const rendite::CommandResult result = rendite::RunCalculation(Inputs, Edit1->Text(), Edit2->Text(), Edit3->Text());
    Label4->SetCaption(result.Caption);
    if (!result.InvalidField)
        return;
    TEdit* const invalid = *result.InvalidField == rendite::InputField::Rate    ? Edit1
                           : *result.InvalidField == rendite::InputField::Years ? Edit2
                                                                                : Edit3;
    invalid->SetFocus();
    invalid->SelectAll();
}
