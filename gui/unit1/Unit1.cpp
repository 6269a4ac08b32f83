#include "unit1/Unit1.h"

TForm1* Form1 = nullptr;

namespace {

// Rate, Years and Price: what the last command read, kept for the process.
rendite::BondInputs Inputs;

// The field's text as the bytes the calculation reads.
std::string FieldBytes(const TEdit& edit)
{
    return edit.Text().toUtf8().toStdString();
}

} // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    setupUi(this);
    Loaded();
}

void TForm1::Button1Click(QObject* /*Sender*/)
{
    const rendite::CommandResult result =
        rendite::RunCalculation(Inputs, FieldBytes(*Edit1), FieldBytes(*Edit2), FieldBytes(*Edit3));
    Label4->SetCaption(QString::fromUtf8(result.Caption));
    if (!result.InvalidField)
        return;
    TEdit* const invalid = FieldOf(*result.InvalidField);
    invalid->setFocus(Qt::OtherFocusReason);
    invalid->selectAll();
}

TEdit* TForm1::FieldOf(rendite::InputField field) const
{
    switch (field) {
    case rendite::InputField::Rate:
        return Edit1;
    case rendite::InputField::Years:
        return Edit2;
    case rendite::InputField::Price:
        return Edit3;
    }
    return Edit1;
}
