// A program that loads the test form HalfScale.ui through a form class with
// one thing wrong, chosen by the first argument; each must stop the program
// at load with a message naming what is wrong (load-faults.sh checks them).
// "matching" loads it with a class that fits.

#include <cstdio>
#include <string>

#include "vcl/TApplication.h"

// HalfScale.ui, built into the program by rendite_add_form.
extern const TFormDescription HalfScaleForm;

namespace {

// What is wrong with TFaultyForm: the program's argument.
std::string gFault;

// Publishes fields and registers handlers as gFault says, then loads the form.
class TFaultyForm : public TForm {
public:
    TFaultyForm()
    {
        if (gFault == "missing-field")
            Publish("Edit9", Edit9);
        else if (gFault == "wrong-class")
            Publish("Label1", LabelAsEdit);
        else
            Publish("Label1", Label1);
        Publish("Button1", Button1);
        // A near miss of the name Button1's OnClick gives.
        RegisterHandler(gFault == "unanswered-handler" ? "Button1Klick" : "Button1Click", [](TObject*) {});
        Load(HalfScaleForm);
    }

    TButton* Button1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* Edit9 = nullptr;
    TEdit* LabelAsEdit = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    gFault = argv[1];
    int applicationArgc = 1;
    TApplication application(applicationArgc, argv);
    TFaultyForm* form = nullptr;
    application.CreateForm(form);
    std::puts("loaded");
    return 0;
}
