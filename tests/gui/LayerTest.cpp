// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "LayerTest.h"

#include <QFontMetrics>
#include <QTest>

#include <stdexcept>

#include "BoxWatcher.h"
#include "extended/FloatFault.h"
#include "vcl/TApplication.h"
#include "vcl/qt/Impl.h"

using vcl::qt::WidgetOf;
using vcl::qt::WindowOf;

// HalfScale.ui, built into the tests by rendite_add_form.
extern const TFormDescription HalfScaleForm;

namespace {

// The text height HalfScale.ui is stored for; Scaled and formScalesToTheDisplay divide the
// display's text height by it.
constexpr int kHalfScaleTextHeight = 26;

// TBounds holds left, top, width and height in the order QRect's constructor takes them, so
// QCOMPARE can print and compare the two.
QRect ToRect(const TBounds& bounds)
{
    return QRect(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

// `stored` as Load places it on this display.
QRect Scaled(const QRect& stored, int textHeight)
{
    // At a text height of 13 the stored (20, 40, 60, 22) scales by 13/26: left 10, top 20, right
    // 80 → 40, bottom 62 → 31, giving QRect(10, 20, 30, 11).
    return ToRect(TForm::ScaledBounds({stored.x(), stored.y(), stored.width(), stored.height()}, textHeight,
                                      kHalfScaleTextHeight));
}

} // namespace

// Load looks up the names in the description among what was published and registered, so both must
// happen before it; LoadFaults shows a handler name with no registered callable stopping the load.
THalfScale::THalfScale(TNotifyEvent button1Click)
{
    Publish("Button1", Button1);
    Publish("Button2", Button2);
    Publish("Label1", Label1);
    RegisterHandler("Button1Click", std::move(button1Click));
    Load(HalfScaleForm);
}

void LayerTest::formScalesToTheDisplay()
{
    // An empty handler: this test only looks at layout, and a click on Button1 would run nothing.
    const THalfScale form({});
    const QWidget* window = WindowOf(form);
    const int textHeight = QFontMetrics(window->font()).height();
    // If the display already has the stored text height, scaling is the identity and every
    // geometry check below would pass without testing anything.
    QVERIFY2(textHeight != kHalfScaleTextHeight, "nothing to scale on this display");
    QCOMPARE(form.ClassName(), "THalfScale");
    QCOMPARE(window->font().pixelSize(), 11);
    QCOMPARE(WidgetOf(*form.Button1)->font().pixelSize(), 11);
    QCOMPARE(WidgetOf(*form.Button1)->geometry(), Scaled(QRect(20, 40, 60, 22), textHeight));
    QCOMPARE(WidgetOf(*form.Button2)->geometry(), Scaled(QRect(100, 40, 62, 26), textHeight));
    // Client area: the outer 216 × 127 less the stored frame of 8 × 27.
    QCOMPARE(window->size(), Scaled(QRect(0, 0, 208, 100), textHeight).size());
    // The window's position is in screen pixels and stays as stored.
    QCOMPARE(window->pos(), QPoint(30, 40));
    // A label is placed by the scaled position and sized by its caption.
    const QLabel* label = WidgetOf(*form.Label1);
    QCOMPARE(label->pos(), Scaled(QRect(20, 10, 300, 28), textHeight).topLeft());
    QCOMPARE(label->height(), QFontMetrics(label->font()).height());
    QVERIFY(label->width() < Scaled(QRect(20, 10, 300, 28), textHeight).width() / 2);
}

void LayerTest::onClickRunsTheNamedHandler()
{
    // The sender is captured to show the handler is given the TButton itself, not the Qt widget
    // behind it.
    int clicks = 0;
    TObject* sender = nullptr;
    const THalfScale form([&](TObject* clicked) {
        sender = clicked;
        ++clicks;
    });
    // The click goes through the Qt widget, so the handler is reached only by the binding Load
    // made from the name Button1Click.
    WidgetOf(*form.Button1)->click();
    QCOMPARE(clicks, 1);
    QCOMPARE(sender, form.Button1);
    // A button whose description names no handler does nothing.
    QVERIFY(!form.Button2->OnClick);
    WidgetOf(*form.Button2)->click();
    // Still one: Button2's click reached no handler.
    QCOMPARE(clicks, 1);
}

void LayerTest::faultInAHandlerReachesTheErrorBox_data()
{
    QTest::addColumn<QString>("thrown");
    QTest::addColumn<QString>("message");
    QTest::newRow("runtime_error") << "std::runtime_error" << "Testfehler im Handler.";
    QTest::newRow("EZeroDivide") << "rendite::EZeroDivide" << "Gleitkommadivision durch Null.";
}

// The registered callable throws; the click returns normally, and what the
// handler threw is in the error box.
void LayerTest::faultInAHandlerReachesTheErrorBox()
{
    QFETCH(QString, thrown);
    QFETCH(QString, message);
    int clicks = 0;
    // The handler counts before it throws, so clicks == 1 shows it ran exactly once even though it
    // never returned.
    const THalfScale form([&](TObject*) {
        ++clicks;
        if (thrown == "std::runtime_error")
            throw std::runtime_error("Testfehler im Handler");
        if (thrown == "rendite::EZeroDivide")
            throw rendite::EZeroDivide();
    });
    // The watcher is made before the key press so that it records the box the fault opens.
    const BoxWatcher watcher;
    // Space is used because the button runs its command on the release, and keyClick sends both
    // the press and the release.
    QTest::keyClick(WidgetOf(*form.Button1), Qt::Key_Space);
    QCOMPARE(clicks, 1);
    QVERIFY(watcher.Seen().Shown);
    // The box text is what was thrown plus a full stop, by the rule errorBoxText checks:
    // "Testfehler im Handler" is shown as "Testfehler im Handler.".
    QCOMPARE(watcher.Seen().Text, message);
    QCOMPARE(watcher.Seen().Title, QStringLiteral("rendite"));
    QCOMPARE(watcher.Seen().Icon, QMessageBox::Critical);
}

void LayerTest::scaledBounds_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QRect>("expected");

    // Same text height: nothing moves.
    QTest::newRow("Edit1 at 13") << QRect(136, 16, 65, 21) << 13 << QRect(136, 16, 65, 21);
    // 16/13: left 136 → 167.38 → 167, top 16 → 19.69 → 20, right 201 →
    // 247.38 → 247, bottom 37 → 45.54 → 46.
    QTest::newRow("Edit1 at 16") << QRect(136, 16, 65, 21) << 16 << QRect(167, 20, 80, 26);
    // 16/13: 136 → 167.38, 136 → 167.38, right 201 → 247.38, bottom 161 → 198.15.
    QTest::newRow("Button1 at 16") << QRect(136, 136, 65, 25) << 16 << QRect(167, 167, 80, 31);
    // 20/13: 16 → 24.62 → 25, 48 → 73.85 → 74, right 126 → 193.85 → 194,
    // bottom 61 → 93.85 → 94.
    QTest::newRow("Label2 at 20") << QRect(16, 48, 110, 13) << 20 << QRect(25, 74, 169, 20);
    // 10/13: 136 → 104.62 → 105, 80 → 61.54 → 62, right 201 → 154.62 → 155,
    // bottom 101 → 77.69 → 78.
    QTest::newRow("Edit3 at 10") << QRect(136, 80, 65, 21) << 10 << QRect(105, 62, 50, 16);
    // Client area 229 × 218 at 15/13: 264.23 → 264, 251.54 → 252.
    QTest::newRow("client at 15") << QRect(0, 0, 229, 218) << 15 << QRect(0, 0, 264, 252);
}

void LayerTest::scaledBounds()
{
    QFETCH(QRect, stored);
    QFETCH(int, textHeight);
    QFETCH(QRect, expected);
    // Here the stored height is 13, so each row scales by textHeight/13. The rows give expected
    // edges; width and height are the differences of the rounded edges, e.g. Edit1 at 16: 247 −
    // 167 = 80 and 46 − 20 = 26.
    const TBounds scaled =
        TForm::ScaledBounds({stored.x(), stored.y(), stored.width(), stored.height()}, textHeight, 13);
    QCOMPARE(ToRect(scaled), expected);
}

void LayerTest::titleOf_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("title");

    QTest::newRow("the program") << "/work/main/build/bin/rendite" << "rendite";
    QTest::newRow("relative path") << "build/bin/rendite" << "rendite";
    QTest::newRow("extension cut") << "/opt/Rendite.exe" << "Rendite";
    QTest::newRow("upper case lowered after the first") << "/opt/RENDITE.EXE" << "Rendite";
    QTest::newRow("cut at the first dot") << "/opt/rendite.form-tests.bin" << "rendite";
    QTest::newRow("first letter kept as it is") << "/opt/rENDITE" << "rendite";
    QTest::newRow("non-ASCII lowered") << QString::fromUtf8("/opt/ÄRGER.BIN") << QString::fromUtf8("Ärger");
    QTest::newRow("dot first leaves nothing") << "/opt/.rendite" << "";
}

// TitleOf keeps the name after the last slash, cuts it at its first dot and lowers every letter
// after the first, so "/opt/RENDITE.EXE" gives "Rendite" and "/opt/.rendite" gives the empty
// string.
void LayerTest::titleOf()
{
    QFETCH(QString, executable);
    QFETCH(QString, title);
    QCOMPARE(QString::fromStdString(TApplication::TitleOf(executable.toStdString())), title);
}

void LayerTest::errorBoxText_data()
{
    // A full stop is appended only when the last character sorts after '.': "a/" gets one, while
    // "!", "-", ")" and '.' itself sort at or before it and are left alone. Non-ASCII endings such
    // as "ß" also get one, and the empty text stays empty.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << "Gleitkommadivision durch Null" << "Gleitkommadivision durch Null.";
    QTest::newRow("umlaut") << QString::fromUtf8("Gleitkommaüberlauf") << QString::fromUtf8("Gleitkommaüberlauf.");
    QTest::newRow("ends in a non-ASCII letter") << QString::fromUtf8("Maß") << QString::fromUtf8("Maß.");
    QTest::newRow("digit") << "Fehler 7" << "Fehler 7.";
    QTest::newRow("slash sorts after the dot") << "a/" << "a/.";
    QTest::newRow("full stop already") << "Ende." << "Ende.";
    QTest::newRow("exclamation mark sorts before") << "Eingabe fehlt!" << "Eingabe fehlt!";
    QTest::newRow("hyphen sorts before") << "x-" << "x-";
    QTest::newRow("closing parenthesis sorts before") << "(x)" << "(x)";
    QTest::newRow("empty") << "" << "";
}

void LayerTest::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(TApplication::ErrorBoxText(message.toStdString())), shown);
}
