// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "FormTest.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QAbstractButton>
#include <QAccessible>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

#include "BoxWatcher.h"
#include "WindowCases.h"
#include "extended/FloatEnvironment.h"
#include "unit1/Unit1.h"
#include "vcl/TApplication.h"
#include "vcl/qt/Impl.h"

using vcl::qt::WidgetOf;
using vcl::qt::WindowOf;

namespace {

// The layout as designed, pinned in the window cases' layout table, read
// once the tests run.
const std::vector<windowcases::StoredControl>& StoredControls()
{
    // The table is read on the first call only; the function-local static keeps that one copy for
    // every data function and test after it, so all of them see the same rows in the same order.
    static const std::vector<windowcases::StoredControl> controls = windowcases::StoredControls();
    return controls;
}

// The stored position and size in the table's own units, before any scaling by Ratio; storedLayout
// compares each widget against this rectangle multiplied by the ratio.
QRect Bounds(const windowcases::StoredControl& control)
{
    return QRect(control.Left, control.Top, control.Width, control.Height);
}

QString Text(const std::string& utf8)
{
    // The table holds UTF-8 strings; they become QStrings here so that they compare directly with
    // widget texts, row names and messages.
    return QString::fromStdString(utf8);
}

using windowcases::kStoredTextHeight;
// The background colour pinned for the window and every label in fontsAndColours, compared
// exactly, channel by channel.
const QColor kAqua(0x00, 0xFF, 0xFF);

// The widget of the control of `form` named `name`.
QWidget* Control(const TForm& form, const char* name)
{
    // Only direct children of the window are searched, so a control placed deeper would give null;
    // the tests that dereference the result expect every stored name to be found at this level.
    return WindowOf(form)->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

} // namespace

// The Qt widgets of a TForm1, to drive and inspect it.
FormWidgets::FormWidgets(const TForm1& form)
    : Window(WindowOf(form)), Edit1(WidgetOf(*form.Edit1)), Edit2(WidgetOf(*form.Edit2)), Edit3(WidgetOf(*form.Edit3)),
      Label1(WidgetOf(*form.Label1)), Label2(WidgetOf(*form.Label2)), Label3(WidgetOf(*form.Label3)),
      Label4(WidgetOf(*form.Label4)), Button1(WidgetOf(*form.Button1)), Label5(WidgetOf(*form.Label5))
{
}

namespace {

// The size a one-line caption takes in `font`, in whole pixels.
QSize CaptionSize(const QFont& font, const QString& caption)
{
    // Both sides are rounded up to whole pixels, so a caption measuring 57.2 px wide needs 58;
    // labelsFitTheirCaptions, results and longResultWidensOnlyLabel4 compare label sizes with this
    // exactly.
    const QFontMetricsF metrics(font);
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(caption))),
                 static_cast<int>(std::ceil(metrics.height())));
}

// The rows of a window-case table of field texts: the columns rate, years,
// price and the one that test added fourth, for what follows.
void AddFieldRows(const std::vector<windowcases::FieldRow>& rows)
{
    // Each table row becomes one QTest row under its own name, with four string columns in the
    // order the data function declared them; the fourth is the expected caption, the field name or
    // the message, depending on the test.
    for (const windowcases::FieldRow& row : rows)
        QTest::newRow(row.Name.c_str()) << Text(row.Rate) << Text(row.Years) << Text(row.Price) << Text(row.Expected);
}

// The scale of the form's layout: its text height on this display over the
// stored one, or more where a stored caption needs more room in the font
// used (a button's caption two pixels clear of its border on either side).
double Ratio(const TForm& form)
{
    // The ratio starts from the text heights alone: with a font 15 px high and a stored text
    // height of 12, for example, it would be 1.25 before any caption is looked at.
    double ratio = static_cast<double>(QFontMetrics(WindowOf(form)->font()).height()) / kStoredTextHeight;
    for (const windowcases::StoredControl& control : StoredControls()) {
        // Edits have no caption to fit, so they never raise the ratio.
        if (control.Class == "TEdit")
            continue;
        const QWidget* widget = Control(form, control.Name.c_str());
        // A stored caption is measured as stored; a control without one in the table is measured
        // by the text its label shows now.
        const QString caption = control.Caption ? Text(*control.Caption) : qobject_cast<const QLabel*>(widget)->text();
        const int frame = control.Class == "TButton" ? 2 * 2 : 0;
        // The largest need wins: a button whose caption is 66 px wide needs 70 px with its 4 px of
        // border, and with a CaptionRoom of 50 that lifts the ratio to at least 1.4, so every
        // position and size grows enough for the widest caption.
        ratio = std::max(ratio, static_cast<double>(CaptionSize(widget->font(), caption).width() + frame) /
                                    windowcases::CaptionRoom(control));
    }
    return ratio;
}

} // namespace

void FormTest::initTestCase()
{
    TApplication* application = TApplication::Current();
    QVERIFY(application != nullptr);
    // CreateForm fills the global Form1; the check that follows makes sure it became the main
    // form, so the tests drive the same window the program would show.
    application->CreateForm(Form1);
    form_ = Form1;
    QCOMPARE(application->MainForm(), form_);
    // ui_ can only be filled once the form exists; every test that drives the shown window reads
    // its widgets through it.
    ui_ = FormWidgets(*form_);
    ui_.Window->show();
    // Key events go to the focus widget, and the widgets only get the focus once the window is
    // active, so the tests must wait for that.
    QVERIFY(QTest::qWaitForWindowActive(ui_.Window));
    // Starting the toolkit leaves the program's floating-point environment.
    QCOMPARE(rendite::CurrentControlWord(), rendite::kHardwareControlWord);
}

void FormTest::init()
{
    // If an earlier test left the window hidden, it is shown and activated again before the fields
    // are reset.
    if (!ui_.Window->isVisible()) {
        ui_.Window->show();
        QVERIFY(QTest::qWaitForWindowActive(ui_.Window));
    }
    // Each test starts from empty fields, the caption "Rendite" and the focus in Edit1;
    // tabWalksTheFieldsAndTheButton and enterInAFieldDoesNothing depend on this starting state.
    for (QLineEdit* edit : {ui_.Edit1, ui_.Edit2, ui_.Edit3})
        edit->clear();
    form_->Label4->SetCaption("Rendite");
    ui_.Edit1->setFocus(Qt::OtherFocusReason);
}

void FormTest::TypeFields(const QString& rate, const QString& years, const QString& price)
{
    // Back in the window, as after closing a box (with no window manager to
    // hand the activation back, the test does it).
    if (!ui_.Window->isActiveWindow()) {
        ui_.Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ui_.Window));
    }
    // The fields are filled in tab order, Edit1, Edit2, Edit3, so every TabTo call moves forward
    // through the chain.
    const std::pair<QLineEdit*, QString> fields[] = {{ui_.Edit1, rate}, {ui_.Edit2, years}, {ui_.Edit3, price}};
    for (const auto& [edit, text] : fields) {
        TabTo(edit);
        // Ctrl+A and Delete empty whatever the field held, then the text is typed key by key; the
        // compare fails if the field drops or changes a character.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), text);
    }
}

void FormTest::TabTo(QWidget* widget)
{
    // Four presses are enough for one full round, because the tab chain has four stops (three
    // fields and the button); if the widget is never reached, the compare below fails instead of
    // the loop running on.
    for (int presses = 0; presses < 4 && QApplication::focusWidget() != widget; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), widget);
}

void FormTest::storedLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("stored");
    for (const windowcases::StoredControl& control : StoredControls())
        QTest::newRow(control.Name.c_str()) << Text(control.Name) << Bounds(control);
}

void FormTest::storedLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, stored);
    // Each row builds a fresh TForm1 rather than using the shown one, so a Label4 widened by an
    // earlier calculation does not count.
    const TForm1 fresh;
    const QWidget* control = Control(fresh, qPrintable(name));
    QVERIFY(control != nullptr);
    // Each coordinate must be within one pixel of the stored value times the ratio: a stored x of
    // 8 at a ratio of 1.25 expects 10, so 10 passes and 11 fails.
    const double ratio = Ratio(fresh);
    const QRect bounds = control->geometry();
    // Positions scale with the text height; labels take their size from
    // their caption (next test), the other controls scale theirs.
    QVERIFY2(std::abs(bounds.x() - stored.x() * ratio) < 1, qPrintable(QString::number(bounds.x())));
    QVERIFY2(std::abs(bounds.y() - stored.y() * ratio) < 1, qPrintable(QString::number(bounds.y())));
    // Labels are left out here because their size follows their caption, which
    // labelsFitTheirCaptions checks.
    if (qobject_cast<const QLabel*>(control) == nullptr) {
        QVERIFY2(std::abs(bounds.width() - stored.width() * ratio) < 1, qPrintable(QString::number(bounds.width())));
        QVERIFY2(std::abs(bounds.height() - stored.height() * ratio) < 1,
                 qPrintable(QString::number(bounds.height())));
    }
}

// The stored captions, pinned in the layout table.
void FormTest::labelsFitTheirCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    for (const windowcases::StoredControl& control : StoredControls())
        if (control.Class == "TLabel")
            QTest::newRow(control.Name.c_str()) << Text(control.Name) << (control.Caption ? Text(*control.Caption) : QString());
}

void FormTest::labelsFitTheirCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const TForm1 fresh;
    const auto* label = qobject_cast<const QLabel*>(Control(fresh, qPrintable(name)));
    QVERIFY(label != nullptr);
    // A null caption means the table stores none for this label, so only its size is checked,
    // against whatever text it shows.
    if (!caption.isNull())
        QCOMPARE(label->text(), caption);
    // The label is exactly as large as its rounded-up caption, with no padding on any side.
    QCOMPARE(label->size(), CaptionSize(label->font(), label->text()));
    // The label has to paint its own background, whose colour fontsAndColours pins to kAqua.
    QVERIFY(label->autoFillBackground());
}

void FormTest::noControlOverlapsAnother()
{
    const TForm1 fresh;
    const FormWidgets f(fresh);
    const QRect client = f.Window->rect();
    // Every pair is checked in both orders; the address compare skips a control against itself, so
    // two rows sharing a name would still be compared with each other and fail.
    for (const windowcases::StoredControl& a : StoredControls()) {
        const QRect boundsA = Control(fresh, a.Name.c_str())->geometry();
        // Each control must lie wholly inside the window's client rectangle as well as clear of
        // all the others.
        QVERIFY2(client.contains(boundsA), a.Name.c_str());
        for (const windowcases::StoredControl& b : StoredControls()) {
            if (&a != &b)
                QVERIFY2(!boundsA.intersects(Control(fresh, b.Name.c_str())->geometry()),
                         qPrintable(QStringLiteral("%1 and %2").arg(Text(a.Name), Text(b.Name))));
        }
    }
}

void FormTest::buttonCaptionFits()
{
    const TForm1 fresh;
    const FormWidgets f(fresh);
    // Clear of the button's border: two pixels to spare on either side.
    const int room = f.Button1->width() - 2 * 2;
    // Measured with the font the button really uses; the message names that font's family, which
    // helps when a run falls back to another font.
    const int width = CaptionSize(f.Button1->font(), f.Button1->text()).width();
    QVERIFY2(width <= room, qPrintable(QStringLiteral("caption %1 px in %2 px, font %3")
                                           .arg(width)
                                           .arg(room)
                                           .arg(QFontInfo(f.Button1->font()).family())));
}

// Pins the stored form (the layout table's form row).
void FormTest::formAsStored()
{
    const TForm1 fresh;
    const FormWidgets f(fresh);
    // The form's own row in the table provides the title, the screen position and the outer size.
    const windowcases::StoredControl stored = windowcases::StoredForm();
    QCOMPARE(f.Window->windowTitle(), Text(*stored.Caption));
    // Screen position as stored; the outer size less the stored system's
    // frame (8 wide, 27 high) is the client area, scaled.
    QCOMPARE(f.Window->pos(), QPoint(stored.Left, stored.Top));
    // For example, a stored width of 300 leaves 292 for the client area, which at a ratio of 1.25
    // expects 365 px, give or take less than one pixel.
    const double ratio = Ratio(fresh);
    QVERIFY(std::abs(f.Window->width() - (stored.Width - 8) * ratio) < 1);
    QVERIFY(std::abs(f.Window->height() - (stored.Height - 27) * ratio) < 1);
    // With no layout manager the controls keep the absolute geometry that storedLayout checks.
    QVERIFY(f.Window->layout() == nullptr);
    QVERIFY(f.Window->isWindow());
    const Qt::WindowFlags flags = f.Window->windowFlags();
    // The window keeps its frame and does not carry the fixed-size dialog hint.
    QVERIFY(!(flags & Qt::FramelessWindowHint));
    QVERIFY(!(flags & Qt::MSWindowsFixedSizeDialogHint));
}

// Pins the stored fonts and colours (bold as in the layout table).
void FormTest::fontsAndColours()
{
    const TForm1 fresh;
    const FormWidgets f(fresh);
    QCOMPARE(f.Window->palette().color(QPalette::Window), kAqua);
    QCOMPARE(f.Window->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(f.Window->font().pixelSize(), 11);
    QVERIFY(!f.Window->font().bold());
    for (const windowcases::StoredControl& control : StoredControls()) {
        const QWidget* widget = Control(fresh, control.Name.c_str());
        QCOMPARE(widget->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(widget->font().pixelSize(), 11);
        // Boldness is compared for each control against its row in the layout table, while family
        // and pixel size are the same for all of them.
        QCOMPARE(widget->font().bold(), control.Bold);
        if (qobject_cast<const QLabel*>(widget))
            QCOMPARE(widget->palette().color(QPalette::Window), kAqua);
    }
    // As neither default nor auto-default, the button is not clicked by Return in a field, which
    // enterInAFieldDoesNothing checks from the user's side.
    QVERIFY(!f.Button1->isDefault());
    QVERIFY(!f.Button1->autoDefault());
    QCOMPARE(f.Button1->text(), QStringLiteral("Berechnen"));
    for (const QLineEdit* edit : {f.Edit1, f.Edit2, f.Edit3}) {
        QVERIFY(edit->text().isEmpty());
        QVERIFY(edit->hasFrame());
    }
}

void FormTest::creditLine()
{
    const TForm1 fresh;
    const FormWidgets f(fresh);
    const QString credit = f.Label5->text();
    // "Written by ", a name, five blanks, a web address.
    static const QRegularExpression shape(QStringLiteral("^Written by \\S(.*\\S)? {5}[a-z0-9.-]+\\.[a-z]+$"));
    QVERIFY2(shape.match(credit).hasMatch(), qPrintable(credit));
    // This catches a run of six blanks inside the name itself, which the pattern alone would
    // allow.
    QVERIFY2(!credit.contains(QStringLiteral("      ")), qPrintable(credit));
    // A reserved name, so that no real site is named.
    QVERIFY2(credit.endsWith(QStringLiteral(".example")), qPrintable(credit));
}

void FormTest::accessibleNames_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::newRow("Edit1") << "Edit1" << "Label1" << "Zinssatz (in %)";
    QTest::newRow("Edit2") << "Edit2" << "Label2" << "Laufzeit (in Jahren)";
    QTest::newRow("Edit3") << "Edit3" << "Label3" << "Kurs (in %)";
}

void FormTest::accessibleNames()
{
    QFETCH(QString, edit);
    QFETCH(QString, label);
    QFETCH(QString, name);
    // This uses the shown form_, not a fresh one, so the accessibility objects come from the
    // window that is actually on screen.
    QWidget* field = Control(*form_, qPrintable(edit));
    const auto* caption = qobject_cast<const QLabel*>(Control(*form_, qPrintable(label)));
    // The caption must be the field's buddy, and the field's accessible name must equal the text
    // in the row.
    QCOMPARE(caption->buddy(), field);
    // What a screen reader announces for the field.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void FormTest::windowIcon()
{
    const QIcon icon = ui_.Window->windowIcon();
    QVERIFY(!icon.isNull());
    // Each of the three square sizes has to be available in the icon itself, not just produced by
    // scaling.
    for (const int size : {16, 32, 48})
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
}

void FormTest::tabWalksTheFieldsAndTheButton()
{
    QCOMPARE(QApplication::focusWidget(), ui_.Edit1);
    // Four presses from Edit1 wrap round to Edit1 again, which proves the chain holds exactly
    // these four stops.
    const QWidget* expected[] = {ui_.Edit2, ui_.Edit3, ui_.Button1, ui_.Edit1};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void FormTest::shiftTabWalksBack()
{
    // From Edit1, Shift+Tab wraps to the button first, and then walks back through the fields.
    const QWidget* expected[] = {ui_.Button1, ui_.Edit3, ui_.Edit2, ui_.Edit1};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void FormTest::keyboardFocusSelectsTheWholeText()
{
    TypeFields("5", "10", "95");
    // A partial selection left behind in Edit2 does not survive Tab.
    ui_.Edit2->setSelection(0, 1);
    TabTo(ui_.Edit1);
    QTest::keyClick(ui_.Edit1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui_.Edit2);
    // When the keyboard brings the focus, the whole text is selected, whatever selection was left
    // behind earlier.
    QCOMPARE(ui_.Edit2->selectedText(), QStringLiteral("10"));
    QTest::keyClick(ui_.Edit2, Qt::Key_Tab);
    QCOMPARE(ui_.Edit3->selectedText(), QStringLiteral("95"));
    // Backtab selects the whole text as well, not only Tab.
    QTest::keyClick(ui_.Edit3, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(ui_.Edit2->selectedText(), QStringLiteral("10"));
}

void FormTest::mouseFocusDoesNotSelect()
{
    TypeFields("5", "10", "95");
    // Moving the focus away first means the click really brings Edit2 the focus, and a mouse click
    // must leave its text unselected.
    TabTo(ui_.Button1);
    QTest::mouseClick(ui_.Edit2, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), ui_.Edit2);
    QVERIFY(!ui_.Edit2->hasSelectedText());
}

void FormTest::enterInAFieldDoesNothing()
{
    TypeFields("5", "10", "95");
    // Both Return and keypad Enter are tried; the caption set by init must stay, and the focus
    // must stay in the field.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(ui_.Edit3, key);
        QCOMPARE(ui_.Label4->text(), QStringLiteral("Rendite"));
        QCOMPARE(QApplication::focusWidget(), ui_.Edit3);
    }
}

void FormTest::buttonKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("runs");
    // Only plain Space, plain Return and keypad Enter run the command; any added modifier, or a
    // letter, must leave the caption unchanged.
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
    QTest::newRow("Ctrl+keypad Enter") << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier)
                                       << false;
    QTest::newRow("letter") << int(Qt::Key_B) << int(Qt::NoModifier) << false;
}

void FormTest::buttonKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, runs);
    TypeFields("5", "10", "95");
    TabTo(ui_.Button1);
    QTest::keyClick(ui_.Button1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The expected result has two blanks after "=", the same text that mouseClickRunsTheCommand
    // and faultShowsTheErrorBox expect for 5, 10 and 95.
    QCOMPARE(ui_.Label4->text(), runs ? QStringLiteral("Rendite =  5.67%") : QStringLiteral("Rendite"));
}

void FormTest::mouseClickRunsTheCommand()
{
    TypeFields("5", "10", "95");
    QTest::mouseClick(ui_.Button1, Qt::LeftButton);
    QCOMPARE(ui_.Label4->text(), QStringLiteral("Rendite =  5.67%"));
}

void FormTest::results_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("years");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("caption");
    AddFieldRows(windowcases::Results());
}

void FormTest::results()
{
    QFETCH(QString, rate);
    QFETCH(QString, years);
    QFETCH(QString, price);
    QFETCH(QString, caption);
    TypeFields(rate, years, price);
    TabTo(ui_.Button1);
    // Running the command twice must give the same caption and size, so repeating it on the same
    // inputs changes nothing.
    for (int run = 0; run < 2; ++run) {
        QTest::keyClick(ui_.Button1, Qt::Key_Space);
        QCOMPARE(ui_.Label4->text(), caption);
        QCOMPARE(ui_.Label4->size(), CaptionSize(ui_.Label4->font(), caption));
    }
}

void FormTest::longResultWidensOnlyLabel4()
{
    // The geometry of every control except Label4 is recorded before the long result is shown, to
    // be compared afterwards in the same table order.
    QList<QRect> others;
    for (const windowcases::StoredControl& control : StoredControls()) {
        if (control.Name != "Label4")
            others << Control(*form_, control.Name.c_str())->geometry();
    }
    const QPoint corner = ui_.Label4->pos();
    const int designWidth = ui_.Label4->width();

    // One year at a price of 50 with a coupon of 100: 200 back for 50 paid,
    // a yield of 300 %, met exactly by the solver's first guess.
    TypeFields("100", "1", "50");
    QTest::mouseClick(ui_.Button1, Qt::LeftButton);
    QCOMPARE(ui_.Label4->text(), QStringLiteral("Rendite = 300.00%"));
    // Label4 grows to the right only: it gets wider but keeps its top-left corner.
    QVERIFY(ui_.Label4->width() > designWidth);
    QCOMPARE(ui_.Label4->pos(), corner);

    QList<QRect> othersAfter;
    for (const windowcases::StoredControl& control : StoredControls()) {
        if (control.Name != "Label4")
            othersAfter << Control(*form_, control.Name.c_str())->geometry();
    }
    QCOMPARE(othersAfter, others);

    // And it shrinks again with a shorter caption.
    TypeFields("5", "", "95");
    QTest::mouseClick(ui_.Button1, Qt::LeftButton);
    QCOMPARE(ui_.Label4->text(), QStringLiteral("Eingabe fehlt!"));
    QCOMPARE(ui_.Label4->size(), CaptionSize(ui_.Label4->font(), QStringLiteral("Eingabe fehlt!")));
}

void FormTest::invalidInputFocusesTheField_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("years");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("field");
    AddFieldRows(windowcases::InvalidInputs());
}

void FormTest::invalidInputFocusesTheField()
{
    QFETCH(QString, rate);
    QFETCH(QString, years);
    QFETCH(QString, price);
    QFETCH(QString, field);
    TypeFields(rate, years, price);
    TabTo(ui_.Button1);
    // Return on the button runs the command; the focus must then move to the field the row names,
    // with its whole text selected.
    QTest::keyClick(ui_.Button1, Qt::Key_Return);
    QCOMPARE(ui_.Label4->text(), QString::fromUtf8("Eingabe ungültig!"));
    QLineEdit* const focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QCOMPARE(focused, Control(*form_, qPrintable(field)));
    // Its whole text, the same one that was typed.
    QCOMPARE(focused->selectedText(), focused->text());
    // A non-empty text makes sure the compare above cannot pass just because both sides are empty.
    QVERIFY(!focused->text().isEmpty());
}

// A field has no maximum length: a pasted megabyte of digits stays whole and
// overflows when it is read, instead of being cut to a number Qt chose.
void FormTest::pastedMegabyteIsKeptWhole()
{
    // 1 << 20 gives 1,048,576 nines, far more than any fixed maximum length would let through.
    const QString digits(1 << 20, QLatin1Char('9'));
    QGuiApplication::clipboard()->setText(digits);
    // The empty rate leaves Edit1 empty, so the paste below is the field's whole content.
    TypeFields("", "10", "95");
    TabTo(ui_.Edit1);
    QTest::keyClick(ui_.Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ui_.Edit1->text().size(), digits.size());
    TabTo(ui_.Button1);
    // The watcher is set up before the key press that opens the box, so it is already in place
    // when the box is shown.
    const BoxWatcher watcher;
    QTest::keyClick(ui_.Button1, Qt::Key_Return);
    QCOMPARE(watcher.Seen().Text, QString::fromUtf8("Gleitkommaüberlauf."));
}

void FormTest::faultShowsTheErrorBox_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("years");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message");
    AddFieldRows(windowcases::Faults());
}

void FormTest::faultShowsTheErrorBox()
{
    QFETCH(QString, rate);
    QFETCH(QString, years);
    QFETCH(QString, price);
    QFETCH(QString, message);
    // A valid calculation first puts a caption other than the default in Label4, so the test can
    // show that a fault leaves it untouched.
    TypeFields("10", "30", "60");
    QTest::mouseClick(ui_.Button1, Qt::LeftButton);
    const QString before = ui_.Label4->text();
    QCOMPARE(before, QStringLiteral("Rendite = 16.77%"));

    TypeFields(rate, years, price);
    TabTo(ui_.Button1);
    {
        // The watcher lives only in this block, which covers the press that raises the box and the
        // checks on what was seen.
        const BoxWatcher watcher;
        QTest::keyClick(ui_.Button1, Qt::Key_Space);
        const SeenBox& box = watcher.Seen();
        QVERIFY(box.Shown);
        QCOMPARE(box.Text, message);
        QCOMPARE(box.Title, QStringLiteral("rendite"));
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(box.Buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(box.Owner, ui_.Window);
        QVERIFY(box.Modal);
    }
    QCOMPARE(ui_.Label4->text(), before);
    // After the fault the floating-point control word must be back at the hardware value, the same
    // one checked after start-up in initTestCase.
    QCOMPARE(rendite::CurrentControlWord(), rendite::kHardwareControlWord);

    // The program carries on: the next command works as usual.
    TypeFields("5", "10", "95");
    // A valid command straight after the box must give the usual result again.
    QTest::mouseClick(ui_.Button1, Qt::LeftButton);
    QCOMPARE(ui_.Label4->text(), QStringLiteral("Rendite =  5.67%"));
}

void FormTest::screenshot()
{
    TypeFields("5", "10", "95");
    QTest::mouseClick(ui_.Button1, Qt::LeftButton);
    // A run in another font configuration names its own (RENDITE_SCREENSHOT_SUFFIX).
    const QString path = QStringLiteral(RENDITE_SCREENSHOT_DIR "/rendite-form%1.png")
                             .arg(qEnvironmentVariable("RENDITE_SCREENSHOT_SUFFIX"));
    QVERIFY(ui_.Window->grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

void FormTest::closingTheWindowEndsWithExitCodeZero()
{
    ui_.Window->hide();
    // The window is hidden first, and the zero-delay timer only fires once Run has entered the
    // event loop; it closes the window, after which Run has to return 0.
    QTimer::singleShot(0, ui_.Window, [this] { ui_.Window->close(); });
    QCOMPARE(TApplication::Current()->Run(), 0);
    QVERIFY(!ui_.Window->isVisible());
}
