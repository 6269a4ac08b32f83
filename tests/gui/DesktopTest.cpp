// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "DesktopTest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "Contrast.h"
#include "unit1/Unit1.h"

namespace {

const QColor kAqua(0x00, 0xFF, 0xFF);

// The darkest colour in `area` of `image`: the core of a label's letters.
QColor Darkest(const QImage& image, const QRect& area)
{
    QColor darkest = Qt::white;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (Luminance(colour) < Luminance(darkest))
                darkest = colour;
        }
    }
    return darkest;
}

// The share of `area`'s pixels that are `colour`.
double Share(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return static_cast<double>(count) / (area.width() * area.height());
}

// An entry's text without its accelerator mark and shortcut: "Kopieren".
QString Plain(const QAction* action)
{
    return action->text().section(u'\t', 0, 0).remove(u'&');
}

// The entries of `menu` that are not separators.
QList<QAction*> Entries(const QMenu& menu)
{
    QList<QAction*> entries;
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator())
            entries << action;
    }
    return entries;
}

// Opens the context menu of `widget` as a right click does and returns it.
QMenu* OpenContextMenu(QWidget* widget)
{
    const QPoint inside(widget->width() / 2, widget->height() / 2);
    QTest::mouseClick(widget, Qt::RightButton, {}, inside);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &event);
    QCoreApplication::processEvents();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Clicks `action` in its open menu, which closes it.
void Choose(QMenu* menu, QAction* action)
{
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QCoreApplication::processEvents();
}

// Qt's German translations, where installed.
bool HasGermanQtTexts()
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm"));
}

} // namespace

DesktopTest::DesktopTest() = default;
DesktopTest::~DesktopTest() = default;

void DesktopTest::initTestCase()
{
    form_ = std::make_unique<TForm1>();
    ui_ = FormWidgets(*form_);
    ui_.Window->show();
    QVERIFY(QTest::qWaitForWindowActive(ui_.Window));
}

void DesktopTest::init()
{
    if (!ui_.Window->isActiveWindow()) {
        ui_.Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ui_.Window));
    }
}

void DesktopTest::Calculate(const QString& rate, const QString& years, const QString& price)
{
    const std::pair<QLineEdit*, QString> fields[] = {{ui_.Edit1, rate}, {ui_.Edit2, years}, {ui_.Edit3, price}};
    for (const auto& [edit, text] : fields) {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    QTest::mouseClick(ui_.Button1, Qt::LeftButton);
}

void DesktopTest::resultCanBeCopied_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("drag over it, Ctrl+C") << "drag";
    QTest::newRow("click, Ctrl+A, Ctrl+C") << "keys";
    QTest::newRow("context menu: select all, copy") << "menu";
}

void DesktopTest::resultCanBeCopied()
{
    QFETCH(QString, how);
    Calculate("5", "10", "95");
    QLabel* result = ui_.Label4;
    QCOMPARE(result->text(), QStringLiteral("Rendite =  5.67%"));
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));

    const QPoint left(1, result->height() / 2);
    const QPoint right(result->width() - 1, result->height() / 2);
    if (how == "drag") {
        QTest::mousePress(result, Qt::LeftButton, {}, left);
        QTest::mouseMove(result, right);
        QTest::mouseRelease(result, Qt::LeftButton, {}, right);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    } else if (how == "keys") {
        QTest::mouseClick(result, Qt::LeftButton, {}, left);
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    } else {
        QMenu* menu = OpenContextMenu(result);
        QVERIFY(menu != nullptr);
        QList<QAction*> entries = Entries(*menu);
        QCOMPARE(entries.size(), 2);
        // Copy comes first and wants a selection; select all comes last.
        QVERIFY(!entries.front()->isEnabled());
        Choose(menu, entries.back());
        QVERIFY(result->hasSelectedText());
        menu = OpenContextMenu(result);
        QVERIFY(menu != nullptr);
        entries = Entries(*menu);
        QVERIFY(entries.front()->isEnabled());
        Choose(menu, entries.front());
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Rendite =  5.67%"));
}

void DesktopTest::resultIsNoTabStop()
{
    QVERIFY(!(ui_.Label4->focusPolicy() & Qt::TabFocus));
    // After the result took the focus from a click, Tab still walks the
    // fields and the button only.
    QTest::mouseClick(ui_.Label4, Qt::LeftButton);
    QList<QWidget*> reached;
    for (int presses = 0; presses < 5; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    for (const QWidget* widget : reached)
        QVERIFY(widget == ui_.Edit1 || widget == ui_.Edit2 || widget == ui_.Edit3 || widget == ui_.Button1);
}

// Under a dark colour scheme the labels keep dark text on their cyan, and
// the fields and the button take the scheme's colours, as native controls do.
void DesktopTest::darkPaletteKeepsTheFormReadable()
{
    Calculate("5", "10", "95");
    const QPalette desktop = QApplication::palette();
    const QPalette dark = DarkPalette();
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    const QImage image = ui_.Window->grab().toImage();
    QApplication::setPalette(desktop);

    const QString path = QStringLiteral(RENDITE_SCREENSHOT_DIR "/rendite-form-dark.png");
    QVERIFY(image.save(path));
    qInfo("screenshot under a dark palette: %s", qPrintable(path));

    for (const QLabel* label : {ui_.Label1, ui_.Label2, ui_.Label3, ui_.Label4, ui_.Label5}) {
        const QRect area = label->geometry();
        const QString name = label->objectName();
        // Mostly background, in the stored cyan.
        QVERIFY2(Share(image, area, kAqua) > 0.5, qPrintable(name));
        // The letters' core reads on it as black on white nearly does
        // (light text on cyan would give about 1.3).
        const double contrast = Contrast(Darkest(image, area), kAqua);
        QVERIFY2(contrast >= 12, qPrintable(QStringLiteral("%1: contrast %2").arg(name).arg(contrast)));
    }
    // The fields' empty right part is the scheme's base colour.
    for (const QLineEdit* edit : {ui_.Edit1, ui_.Edit2, ui_.Edit3}) {
        const QPoint inside = edit->geometry().topLeft() + QPoint(edit->width() - 6, edit->height() / 2);
        QCOMPARE(image.pixelColor(inside), dark.color(QPalette::Base));
    }
    // The button's face is dark, near the scheme's button colour.
    const QPoint face = ui_.Button1->geometry().topLeft() + QPoint(4, 4);
    QVERIFY2(Contrast(image.pixelColor(face), dark.color(QPalette::Button)) < 1.5,
             qPrintable(image.pixelColor(face).name()));
}

void DesktopTest::qtTextsAreGerman_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("a field's context menu")
        << "Edit1"
        << QStringList{QString::fromUtf8("Rückgängig"), "Wiederherstellen", "Ausschneiden", "Kopieren",
                       QString::fromUtf8("Einfügen"), QString::fromUtf8("Löschen"), QString::fromUtf8("Alles auswählen")};
    QTest::newRow("the result's context menu") << "Label4"
                                              << QStringList{"Kopieren", QString::fromUtf8("Alles auswählen")};
}

void DesktopTest::qtTextsAreGerman()
{
    QFETCH(QString, where);
    QFETCH(QStringList, entries);
    if (!HasGermanQtTexts())
        QSKIP("Qt's German translations are not installed (Debian package qt6-translations-l10n)");
    QStringList shown;
    if (where == "Edit1") {
        const std::unique_ptr<QMenu> menu(ui_.Edit1->createStandardContextMenu());
        for (const QAction* action : Entries(*menu))
            shown << Plain(action);
    } else {
        Calculate("5", "10", "95");
        QMenu* menu = OpenContextMenu(ui_.Label4);
        QVERIFY(menu != nullptr);
        for (const QAction* action : Entries(*menu))
            shown << Plain(action);
        menu->close();
    }
    QCOMPARE(shown, entries);
}
