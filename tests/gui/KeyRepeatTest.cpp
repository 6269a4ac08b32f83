// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// Holding a key on "Berechnen": one press is one command. The key's
// auto-repeated events, as X delivers them (repeated presses, or release
// and press pairs), neither run the command again nor close the error box
// that the first press opened.
#include "DesktopTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "unit1/Unit1.h"

namespace {

// One key event of a held key: a press or a release, the first or a repeat.
struct KeyStep {
    bool Press;
    bool Repeat;
};

// How a key held for a while arrives: the press, `repeats` auto-repeated
// presses (with X's detectable auto-repeat, which Qt asks for) or release
// and press pairs (without it), the release.
QList<KeyStep> HeldKey(int repeats, bool asPairs)
{
    QList<KeyStep> steps{{true, false}};
    for (int repeat = 0; repeat < repeats; ++repeat) {
        if (asPairs)
            steps << KeyStep{false, true};
        steps << KeyStep{true, true};
    }
    steps << KeyStep{false, false};
    return steps;
}

// Plays key events to whichever widget has the focus at each step, a few
// milliseconds apart, as the keyboard would (to `window`'s focus when no
// window is active, as a window manager hands the activation back to it
// when a box closes); a step that opens the error
// box runs the rest inside the box's own event loop. Counts the error
// boxes shown, notes whether one is open after the last step, then closes
// it as the user would.
class KeyPlayer : public QObject {
public:
    KeyPlayer(QWidget& window, Qt::Key key, QString text, QList<KeyStep> steps)
        : window_(window), key_(key), text_(std::move(text)), steps_(std::move(steps))
    {
        qApp->installEventFilter(this);
    }
    ~KeyPlayer() override { qApp->removeEventFilter(this); }

    void Start()
    {
        QTimer::singleShot(0, this, [this] { Next(); });
    }

    bool Done = false;
    int BoxesShown = 0;
    bool BoxOpenAtTheEnd = false;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(receiver) != nullptr)
            ++BoxesShown;
        return false;
    }

private:
    void Next()
    {
        if (index_ == steps_.size()) {
            QTimer::singleShot(50, this, [this] { Finish(); });
            return;
        }
        const KeyStep step = steps_[index_++];
        // Before the event: a box it opens runs the next step in its loop.
        QTimer::singleShot(5, this, [this] { Next(); });
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr)
            target = window_.focusWidget();
        QTest::simulateEvent(target, step.Press, key_, Qt::NoModifier, text_, step.Repeat);
    }

    void Finish()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        BoxOpenAtTheEnd = box != nullptr && box->isVisible();
        Done = true;
        if (BoxOpenAtTheEnd)
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    }

    QWidget& window_;
    Qt::Key key_;
    QString text_;
    QList<KeyStep> steps_;
    qsizetype index_ = 0;
};

} // namespace

void DesktopTest::heldKeyRunsOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("asPairs");
    // Enter runs the command on its press, Space on its release.
    QTest::newRow("Enter, repeated presses") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter, release and press pairs") << int(Qt::Key_Return) << true;
    QTest::newRow("Space, repeated presses") << int(Qt::Key_Space) << false;
    QTest::newRow("Space, release and press pairs") << int(Qt::Key_Space) << true;
}

void DesktopTest::heldKeyRunsOnce()
{
    QFETCH(int, key);
    QFETCH(bool, asPairs);
    // A negative price: every run of the command opens the error box.
    ui_.Edit1->setText(QStringLiteral("0"));
    ui_.Edit2->setText(QStringLiteral("1"));
    ui_.Edit3->setText(QStringLiteral("-10"));
    ui_.Button1->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), ui_.Button1);

    KeyPlayer player(*ui_.Window, Qt::Key(key), key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"),
                     HeldKey(12, asPairs));
    player.Start();
    QTRY_VERIFY_WITH_TIMEOUT(player.Done, 10000);
    QCOMPARE(player.BoxesShown, 1);
    QVERIFY2(player.BoxOpenAtTheEnd, "the box the press opened was closed by the held key");
}
