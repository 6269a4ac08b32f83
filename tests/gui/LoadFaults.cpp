// A program that loads the test form HalfScale.ui with one thing wrong in
// the form class, chosen by the first argument; each must stop the program
// at load with a message naming what is wrong (load-faults.sh checks them);
// "matching" loads it with a class that fits.

#include <cstdio>
#include <cstring>

#include "vcl/TApplication.h"

// HalfScale.ui, built into the program by rendite_add_form.
extern const TFormDescription HalfScaleForm;

namespace {

// Publishes the form's controls and answers to its handler.
class TMatching : public TForm {
public:
    TMatching()
    {
        Publish("Button1", Button1);
        Publish("Button2", Button2);
        Publish("Label1", Label1);
        RegisterHandler("Button1Click", [](TObject*) {});
        Load(HalfScaleForm);
    }
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TLabel* Label1 = nullptr;
};

// Publishes the form's controls but registers no handler, so that
// Button1.OnClick = Button1Click is answered by nobody.
class TUnansweredHandler : public TForm {
public:
    TUnansweredHandler()
    {
        Publish("Button1", Button1);
        RegisterHandler("Button1Klick", [](TObject*) {});
        Load(HalfScaleForm);
    }
    TButton* Button1 = nullptr;
};

// Publishes a field that the description does not have.
class TMissingField : public TForm {
public:
    TMissingField()
    {
        Publish("Edit9", Edit9);
        RegisterHandler("Button1Click", [](TObject*) {});
        Load(HalfScaleForm);
    }
    TEdit* Edit9 = nullptr;
};

// Publishes the label Label1 as a field.
class TWrongClass : public TForm {
public:
    TWrongClass()
    {
        Publish("Label1", Label1);
        RegisterHandler("Button1Click", [](TObject*) {});
        Load(HalfScaleForm);
    }
    TEdit* Label1 = nullptr;
};

template <class Form>
int LoadForm(TApplication& application)
{
    Form* form = nullptr;
    application.CreateForm(form);
    std::puts("loaded");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    int applicationArgc = 1;
    TApplication application(applicationArgc, argv);
    if (std::strcmp(argv[1], "matching") == 0)
        return LoadForm<TMatching>(application);
    if (std::strcmp(argv[1], "unanswered-handler") == 0)
        return LoadForm<TUnansweredHandler>(application);
    if (std::strcmp(argv[1], "missing-field") == 0)
        return LoadForm<TMissingField>(application);
    if (std::strcmp(argv[1], "wrong-class") == 0)
        return LoadForm<TWrongClass>(application);
    return 2;
}
