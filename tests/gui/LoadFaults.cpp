// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// A program that loads the test form HalfScale.ui through a form class with
// one thing wrong, or a copy of the form file with one thing wrong, chosen by
// the first argument; each must stop the program at load with a message
// naming what is wrong (load-faults.sh checks them). "matching" loads it as
// it stands with a class that fits.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "vcl/TApplication.h"

// HalfScale.ui, built into the program by rendite_add_form.
extern const TFormDescription HalfScaleForm;

namespace {

// What is wrong with TFaultyForm: the program's argument.
std::string gFault;

// The form file's text with the fault gFault puts into it, if any: the first
// occurrence of a piece of the file replaced.
std::string FaultyText()
{
    static const std::pair<const char*, std::pair<const char*, const char*>> kFileFaults[] = {
        {"missing-property", {"name=\"TextHeight\"", "name=\"TextHeightX\""}},
        {"malformed-number", {"<number>26</number>", "<number>26px</number>"}},
        {"malformed-rect", {"<width>62</width>", ""}},
        {"missing-geometry", {"<property name=\"geometry\">\n    <rect>\n     <x>20</x>\n     <y>10</y>",
                              "<property name=\"place\">\n    <rect>\n     <x>20</x>\n     <y>10</y>"}},
        {"unknown-class", {"class=\"TButton\" name=\"Button2\"", "class=\"TCheckBox\" name=\"Button2\""}},
        {"unknown-tab-stop", {"<resources/>", "<tabstops><tabstop>Button9</tabstop></tabstops>"}},
        {"not-xml", {"</ui>", "</iu>"}},
    };
    std::string text(HalfScaleForm.Text);
    for (const auto& [fault, edit] : kFileFaults)
        if (gFault == fault) {
            const std::size_t at = text.find(edit.first);
            if (at == std::string::npos) {
                std::fputs("the form file has no place for this fault\n", stderr);
                std::exit(3);
            }
            text.replace(at, std::string(edit.first).size(), edit.second);
        }
    return text;
}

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
        const std::string text = FaultyText();
        Load(TFormDescription{HalfScaleForm.FileName, text});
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
