#include "LayerTest.h"

#include <QFontMetrics>
#include <QTest>

#include "vcl/TApplication.h"
#include "vcl/TButton.h"
#include "vcl/TForm.h"
#include "vcl/TLabel.h"

HalfScaleForm::HalfScaleForm()
{
    QFont design(QStringLiteral("MS Sans Serif"));
    design.setPointSize(8);
    setFont(design);
    setProperty("FontHeight", -11);
    // The display's text height of the stored font, doubled.
    QFont stored = design;
    stored.setPixelSize(11);
    setProperty("TextHeight", 2 * QFontMetrics(stored).height());
    setProperty("Left", 30);
    setProperty("Top", 40);
    // Outer size: client 208 × 100 plus the stored frame of 8 × 27.
    setProperty("Width", 216);
    setProperty("Height", 127);

    Button1 = new TButton(this);
    Button1->setGeometry(QRect(20, 40, 60, 22));
    Button1->setProperty("OnClick", QStringLiteral("Button1Click"));
    Button2 = new TButton(this);
    Button2->setGeometry(QRect(100, 40, 62, 26));
    Label1 = new TLabel(this);
    Label1->setGeometry(QRect(20, 10, 300, 300));
    Label1->setText(QStringLiteral("Zinssatz"));
    Loaded();
}

void HalfScaleForm::Button1Click(QObject* Sender)
{
    ClickSender = Sender;
    ++Clicks;
}

void LayerTest::formScalesToTheDisplay()
{
    const HalfScaleForm form;
    QCOMPARE(form.Button1->geometry(), QRect(10, 20, 30, 11));
    QCOMPARE(form.Button2->geometry(), QRect(50, 20, 31, 13));
    QCOMPARE(form.size(), QSize(104, 50));
    // The window's position is in screen pixels and stays as stored.
    QCOMPARE(form.pos(), QPoint(30, 40));
    // A label is placed by the scaled position and sized by its caption.
    QCOMPARE(form.Label1->pos(), QPoint(10, 5));
    QCOMPARE(form.Label1->height(), QFontMetrics(form.Label1->font()).height());
    QVERIFY(form.Label1->width() < 150);
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.Button1->font().pixelSize(), 11);
}

void LayerTest::onClickRunsTheNamedHandler()
{
    HalfScaleForm form;
    form.Button1->click();
    QCOMPARE(form.Clicks, 1);
    QCOMPARE(form.ClickSender, form.Button1);
    // A button whose description names no handler does nothing.
    QVERIFY(!form.Button2->OnClick);
    form.Button2->click();
    QCOMPARE(form.Clicks, 1);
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
    QCOMPARE(TForm::ScaledBounds(stored, textHeight, 13), expected);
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

void LayerTest::titleOf()
{
    QFETCH(QString, executable);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleOf(executable), title);
}

void LayerTest::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << "Gleitkommadivision durch Null" << "Gleitkommadivision durch Null.";
    QTest::newRow("umlaut") << QString::fromUtf8("Gleitkommaüberlauf") << QString::fromUtf8("Gleitkommaüberlauf.");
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
    QCOMPARE(TApplication::ErrorBoxText(message), shown);
}
