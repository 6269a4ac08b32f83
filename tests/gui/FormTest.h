// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TForm1;

// The Qt widgets of a TForm1, to drive and inspect it.
struct FormWidgets {
    FormWidgets() = default;
    explicit FormWidgets(const TForm1& form);

    QWidget* Window = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label5 = nullptr;
};

// The main window as a user meets it: the stored layout, the keyboard, the
// calculation command behind the button and the error box, driven with real
// key and mouse events on the program's own form.
class FormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void storedLayout_data();
    void storedLayout();
    void labelsFitTheirCaptions_data();
    void labelsFitTheirCaptions();
    void noControlOverlapsAnother();
    void buttonCaptionFits();
    void formAsStored();
    void fontsAndColours();
    void creditLine();
    void accessibleNames_data();
    void accessibleNames();
    void windowIcon();

    void tabWalksTheFieldsAndTheButton();
    void shiftTabWalksBack();
    void keyboardFocusSelectsTheWholeText();
    void mouseFocusDoesNotSelect();
    void enterInAFieldDoesNothing();
    void buttonKeys_data();
    void buttonKeys();
    void mouseClickRunsTheCommand();

    void results_data();
    void results();
    void longResultWidensOnlyLabel4();
    void invalidInputFocusesTheField_data();
    void invalidInputFocusesTheField();
    void faultShowsTheErrorBox_data();
    void faultShowsTheErrorBox();
    void pastedMegabyteIsKeptWhole();

    void screenshot();
    void closingTheWindowEndsWithExitCodeZero();

private:
    // Types the three field texts as a user would, replacing what was there.
    void TypeFields(const QString& rate, const QString& years, const QString& price);
    // Presses Tab until `widget` has the focus (at most one round).
    void TabTo(QWidget* widget);

    TForm1* form_ = nullptr;
    FormWidgets ui_;
};
