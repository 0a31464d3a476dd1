/*
 * Drives the controls and the window shell shared by the editors with real key presses, clicks and
 * program calls, then checks captions, values, focus and what screen readers are told. ProbeWindow
 * is the smallest editor built on the shell: its counters record which hooks the shell called, and
 * its flags decide how those hooks answer. OptionsProbe does the same for a group of option
 * buttons, outside any editor window. Tests build their own model, platform and window, so nothing
 * carries over between them except the help shower, which is set for all windows at once and has
 * to be cleared by the test that sets it.
 */
#include "model/project.h"
#include "platform/core/platform.h"
#include "ui/common/editorwindow.h"
#include "ui/common/listrows.h"
#include "ui/common/numberpair.h"
#include "ui/common/optionbutton.h"
#include "ui/common/switchcheckbox.h"
#include "ui/common/twips.h"
#include "support/keydrive.h"
#include "support/recordingplatform.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace marlune;

namespace {

// Tests change acceptOk and allowClose while the window is open to steer the next OK or close, and
// read commits and cleanups afterwards. The counters start at zero with each window, so a test
// that counts needs a window of its own.
class ProbeWindow : public EditorWindow {
public:
    ProbeWindow(Model &m, Platform &p, EditorWindowSpec spec) : EditorWindow(m, p, spec)
    {
        // The pair runs from 0 to 8. The typing tests depend on that upper end: 75 must be too
        // large, while 7 on the way there is still accepted.
        pair = new NumberPair(mainFrame(), {0, 8}, 2, QStringLiteral("hsnum"), QStringLiteral("Textnum"));
        pair->place(rect(240, 600, 2000, 260), rect(2400, 560, 450, 330));
        check = new SwitchCheckBox(mainFrame(), m, kLampSwitch, QStringLiteral("Check1"));
        check->setGeometry(rect(240, 1200, 2400, 330));
        placeButtons(rect(3000, 6600, 1400, 420), rect(4600, 6600, 1400, 420), rect(8800, 6600, 420, 420));
        // Runs after the pair, the switch and the buttons have been made and placed. A control
        // added later by a test, such as List1, has not been through it.
        finishLoad();
    }
    NumberPair *pair = nullptr;
    SwitchCheckBox *check = nullptr;
    int commits = 0, cleanups = 0;
    bool acceptOk = true, allowClose = true;
    bool lastCloseBox = false;

protected:
    // Counts before it answers, so a refused OK counts too: one refusal and one acceptance leave
    // commits at 2.
    bool commit() override
    {
        ++commits;
        return acceptOk;
    }
    // Returning false keeps the window open. The argument tells the ways of leaving apart: it is
    // false when ESC was pressed and true when the window itself was asked to close.
    bool closeCleanup(bool closeBox) override
    {
        ++cleanups;
        lastCloseBox = closeBox;
        return allowClose;
    }
};

// Loads just the texts these tests look up by key, so an expected caption such as "Keyboards" can
// only have come through its key, here TASCAP. The project is reset first, because the values
// after it are meant to stand on top of the defaults.
std::unique_ptr<Model> model()
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    m->ling.lingtext["TASCAP"] = "Keyboards";
    m->ling.lingtext["POK"] = "OK";
    m->ling.lingtext["PANNULLA"] = "Cancel";
    m->ling.lingtext["SEGNON"] = "With lamps";
    m->ling.lingtext["SEGNOF"] = "No lamps";
    m->prffile = "ORGAN.PRF";
    m->ncorg = 1;
    // The display mode. fullScreenModeMaximises replaces it with "2" before making its window,
    // since the mode is applied during construction.
    m->cfgset[2] = "3";
    return m;
}

// Asks Qt's accessibility layer rather than the widget, so it gives what a screen reader would be
// told, which can differ from the visible text. Qt keeps the interface in its own cache; it must
// not be deleted here.
QString spokenName(QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }
QAccessible::Role spokenRole(QWidget *w) { return QAccessible::queryAccessibleInterface(w)->role(); }

// A window with a box, a group of option buttons laid out in two rows as
// the fixed combinations are (a wide "none" above "1" to "4", made in
// another order than they are seen) and a box after them. A click chooses
// the option clicked, as an editor that accepts every choice would.
struct OptionsProbe {
    QWidget window;
    QLineEdit *before = nullptr, *after = nullptr;
    QList<OptionButton *> options; // "none", "1" .. "4"
    // The number of each clicked option in click order, so a test can check the path taken as well
    // as where it ended.
    QList<int> asked;

    OptionsProbe()
    {
        before = new QLineEdit(&window);
        before->setGeometry(10, 10, 200, 24);
        auto *frame = new QWidget(&window);
        frame->setGeometry(10, 40, 300, 80);
        // Qt's default Tab order follows creation, so making 3 first ensures that a walk in
        // creation order cannot pass for one in the order seen.
        for (int i : {3, 0, 4, 1, 2}) {
            auto *o = new OptionButton(i == 0 ? QStringLiteral("None") : QString::number(i), frame);
            o->setObjectName(QStringLiteral("Option%1").arg(i));
            // Option 0 fills the upper row. The others share the lower one at steps of 70: option
            // 1 at x 0, option 2 at 70, option 3 at 140 and option 4 at 210.
            o->setGeometry(i == 0 ? QRect(0, 0, 280, 24) : QRect(70 * (i - 1), 40, 60, 24));
            // The handler holds a pointer to this probe, so the probe has to stay where it was
            // built for as long as its buttons live. They are children of the window member and go
            // with it.
            QObject::connect(o, &OptionButton::clicked, o, [this, i] {
                asked << i;
                choose(i);
            });
            options << o;
        }
        // Puts the list in number order again, so options[i] is the button for i whatever the
        // order of creation. Names are compared as text, which works for single digits; "Option10"
        // would sort before "Option2".
        std::sort(options.begin(), options.end(),
                  [](QObject *a, QObject *b) { return a->objectName() < b->objectName(); });
        after = new QLineEdit(&window);
        after->setGeometry(10, 130, 200, 24);
    }
    // Sets every button, not only the new one, so the previous choice is cleared here. A number
    // outside the list, such as -1, leaves none chosen.
    void choose(int n)
    {
        for (int i = 0; i < options.size(); ++i)
            options[i]->setChosen(i == n);
    }
    // A failed QVERIFY returns only from this helper: the test is marked as failed, but its next
    // statements still run.
    void showActive() { QVERIFY(marlune::testing::showActive(window)); }
};

} // namespace

class EditorKitTest : public QObject {
    Q_OBJECT
private slots:
    void shellHasTitleSizeAndButtonCaptions()
    {
        auto m = model();
        RecordingPlatform p;
        ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", kHelpTopicKeyboards});
        // The caption is looked up in the model's texts and the file name is its prffile. The
        // leading space and the two spaces before the file name are part of the title.
        QCOMPARE(w.windowTitle(), QStringLiteral(" Tavon - Marlune V2.2 - Keyboards -  ORGAN.PRF"));
        QCOMPARE(w.size(), QSize(twipsToPixels(9585, &w), twipsToPixels(7240, &w)));
        QCOMPARE(w.okButton()->text(), QStringLiteral("OK"));
        QCOMPARE(w.escButton()->text(), QStringLiteral("Cancel"));
        QCOMPARE(w.helpButton()->text(), QStringLiteral("?"));
        QCOMPARE(w.mainFrame()->palette().color(QPalette::Window), kFaceColour);
    }

    void fullScreenModeMaximises()
    {
        auto m = model();
        m->cfgset[2] = "2";
        RecordingPlatform p;
        ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", kHelpTopicKeyboards});
        // Tests the single flag, since other state bits may be set with it. The window has not
        // been shown, so the state must already be there after construction.
        QVERIFY(w.windowState() & Qt::WindowMaximized);
    }

    void okCommitsAndEscWritesNothing()
    {
        auto m = model();
        RecordingPlatform p;
        {
            ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", kHelpTopicKeyboards});
            w.show();
            // The first OK is refused and the second accepted on the same window, which shows that
            // a refusal leaves it usable.
            w.acceptOk = false;
            QTest::mouseClick(w.okButton(), Qt::LeftButton);
            QVERIFY(w.isVisible()); // a refused OK keeps the window open
            w.acceptOk = true;
            QTest::mouseClick(w.okButton(), Qt::LeftButton);
            QVERIFY(!w.isVisible());
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QCOMPARE(w.commits, 2);
        }
        // The ESC button, the Escape key and closing the window must all end alike. Each round
        // makes a new window, so its counters start at 0.
        for (int way = 0; way < 3; ++way) {
            ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", kHelpTopicKeyboards});
            w.show();
            if (way == 0)
                QTest::mouseClick(w.escButton(), Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                w.close();
            QVERIFY(!w.isVisible());
            QCOMPARE(w.result(), int(QDialog::Rejected));
            QCOMPARE(w.commits, 0);
            // This window's spec leaves out the last flag, so leaving does not go through
            // closeCleanup. The next test sets that flag and sees the calls.
            QCOMPARE(w.cleanups, 0);
            QCOMPARE(m->escflag, 0);
        }
    }

    void escFlagWindowRunsItsCloseHandler()
    {
        auto m = model();
        RecordingPlatform p;
        // The final true in the spec makes ESC and closing ask closeCleanup first, and its answer
        // decides whether the window goes.
        ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", kHelpTopicKeyboards, false, true});
        w.show();
        w.allowClose = false;
        QTest::mouseClick(w.escButton(), Qt::LeftButton);
        QVERIFY(w.isVisible());
        QCOMPARE(w.cleanups, 1);
        QVERIFY(!w.lastCloseBox);
        QCOMPARE(m->escflag, 0);
        // Closing the window takes the same path as ESC but passes true. It is refused as well, so
        // the window is still there for the OK that follows.
        w.close();
        QVERIFY(w.isVisible());
        QCOMPARE(w.cleanups, 2);
        QVERIFY(w.lastCloseBox);
        w.allowClose = true;
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.cleanups, 2); // OK asks nothing
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void helpButtonStoresTheTopicAndShowsHelp()
    {
        auto m = model();
        RecordingPlatform p;
        int shown = 0;
        // The shower is shared by all editor windows, not held by this one. The topic must already
        // be in the model when it runs, because the model is all it has to tell which help to
        // show.
        EditorWindow::setHelpShower([&](const Model &mm, QWidget *) {
            ++shown;
            QCOMPARE(mm.hlptopic, int(kHelpTopicKeyboards));
        });
        ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", kHelpTopicKeyboards});
        QTest::mouseClick(w.helpButton(), Qt::LeftButton);
        QCOMPARE(shown, 1);
        QCOMPARE(m->hlptopic, int(kHelpTopicKeyboards));
        // The shower refers to the local counter, so it has to be removed before this function
        // returns, or a later help click would write to a variable that is gone.
        EditorWindow::setHelpShower({});
    }

    void pairFollowsTheRuleBothWays()
    {
        auto m = model();
        RecordingPlatform p;
        ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", 0});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QList<int> seen;
        connect(w.pair, &NumberPair::changed, &w, [&](int v) { seen << v; });
        QLineEdit *box = w.pair->box();
        box->setFocus();
        box->selectAll();
        // The selected text is replaced by "7", which is in range and signals 7. The "5" then
        // makes 75, which is cut to the upper end, so the box is rewritten as "8" and 8 is
        // signalled.
        QTest::keyClicks(box, QStringLiteral("75"));
        QCOMPARE(box->text(), QStringLiteral("8"));
        QCOMPARE(w.pair->value(), 8);
        // Rewriting the text must leave the cursor behind the digit, where the next key is
        // expected to go.
        QCOMPARE(box->cursorPosition(), 1);
        box->selectAll();
        // A lone minus is no number and counts as 0, and the box shows that at once.
        QTest::keyClicks(box, QStringLiteral("-"));
        QCOMPARE(box->text(), QStringLiteral("0"));
        QCOMPARE(w.pair->value(), 0);
        w.pair->bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(box->text(), QStringLiteral("1"));
        // One signal for each change made by the user: two from typing 75, one from the minus and
        // one from the bar's step from 0 to 1.
        QCOMPARE(seen, (QList<int>{7, 8, 0, 1}));
        w.pair->setValue(5); // from the program: shown, no signal
        QCOMPARE(box->text(), QStringLiteral("5"));
        QCOMPARE(seen.size(), 4);
    }

    // A number typed part-way keeps its point while the bar holds its
    // rounded value; Return or the focus moving on shows the whole number.
    void pairKeepsANumberBeingTypedAndSettlesWhenLeft()
    {
        auto m = model();
        RecordingPlatform p;
        ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", 0});
        // Needs an active window, not just a visible one: Qt gives keyboard focus only there, and
        // the second half depends on the box losing it.
        QVERIFY(testing::showActive(w));
        QLineEdit *box = w.pair->box();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("3."));
        QCOMPARE(box->text(), QStringLiteral("3."));
        QCOMPARE(w.pair->value(), 3);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("3"));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("6."));
        QCOMPARE(box->text(), QStringLiteral("6."));
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
        QCOMPARE(box->text(), QStringLiteral("6"));
        QCOMPARE(w.pair->value(), 6);
    }

    void switchShowsItsStateCaption()
    {
        auto m = model();
        RecordingPlatform p;
        ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", 0});
        w.show();
        QCOMPARE(w.check->text(), QStringLiteral("No lamps"));
        w.check->setSwitch(true);
        QCOMPARE(w.check->text(), QStringLiteral("With lamps"));
        QList<bool> seen;
        // Connected after setSwitch, so the list holds only what the click caused: from on to off,
        // a single false.
        connect(w.check, &SwitchCheckBox::switched, &w, [&](bool on) { seen << on; });
        w.check->click();
        QCOMPARE(w.check->text(), QStringLiteral("No lamps"));
        QCOMPARE(seen, QList<bool>{false});
    }

    // Three boxes read "No lamps" alike: each is named by its function
    // first, and the name follows the state the user or the program sets.
    void switchIsNamedByItsFunctionThenItsState()
    {
        auto m = model();
        RecordingPlatform p;
        ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", 0});
        // The blanks around the function name must not reach the spoken name, which joins function
        // and state with " - ".
        w.check->nameAfterFunction(QStringLiteral("  Automatic pedal  "));
        QCOMPARE(spokenName(w.check), QStringLiteral("Automatic pedal - No lamps"));
        QCOMPARE(spokenRole(w.check), QAccessible::CheckBox);
        w.check->click();
        QCOMPARE(spokenName(w.check), QStringLiteral("Automatic pedal - With lamps"));
        w.check->setSwitch(false);
        QCOMPARE(spokenName(w.check), QStringLiteral("Automatic pedal - No lamps"));
    }

    // The editor makes the choice: a click only asks, and the program may
    // clear the whole group; screen readers hear an option button.
    void optionLeavesTheChoiceToTheProgram()
    {
        OptionsProbe probe;
        OptionButton *two = probe.options[2];
        // Takes away the probe's own handler, which would choose the clicked option. What is left
        // is the button alone, so a mark after the click could only have been set by the button
        // itself.
        QObject::disconnect(two, &OptionButton::clicked, nullptr, nullptr);
        int asked = 0;
        QObject::connect(two, &OptionButton::clicked, two, [&] { ++asked; });
        two->click();
        QCOMPARE(asked, 1);
        QVERIFY(!two->isChecked());
        probe.choose(3);
        QVERIFY(probe.options[3]->isChecked());
        // Qt's own exclusive radio buttons do not let the checked one be cleared like this; here
        // the group may end up with no choice.
        probe.options[3]->setChosen(false);
        for (OptionButton *o : probe.options)
            QVERIFY(!o->isChecked());
        QCOMPARE(spokenRole(two), QAccessible::RadioButton);
        QCOMPARE(spokenName(two), QStringLiteral("2"));
    }

    // The group is one Tab stop, its chosen option; the arrows go through
    // the options in the order they are seen, round from the last to the
    // first, choosing as they go.
    void optionGroupIsOneTabStopWalkedByArrowsAsSeen()
    {
        using marlune::testing::press;
        OptionsProbe probe;
        probe.choose(2);
        probe.showActive();
        probe.before->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), probe.options[2]);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), probe.after);
        // Going backwards must also land on the chosen option 2, not on option 4, the nearest one
        // in the row.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), probe.options[2]);
        // From here the list should hold arrow steps only. Starting at 2, Up and Left go to 1 and
        // 0, Up wraps round to 4, Down wraps back to 0, and the last four keys go to 1, 2, 3 and
        // 4.
        probe.asked.clear();
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right,
                            Qt::Key_Down, Qt::Key_Right})
            press(key);
        QCOMPARE(probe.asked, (QList<int>{1, 0, 4, 0, 1, 2, 3, 4}));
        QCOMPARE(QApplication::focusWidget(), probe.options[4]);
        QVERIFY(probe.options[4]->isChecked());
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), probe.after);
    }

    void returnPressesTheFocusedButtonAndNothingElse_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("commits");
        QTest::newRow("OK, Return") << "cmdok" << int(Qt::Key_Return) << true << 1;
        QTest::newRow("Cancel, keypad Enter") << "cmdesc" << int(Qt::Key_Enter) << true << 0;
        QTest::newRow("number box") << "Textnum" << int(Qt::Key_Return) << false << 0;
        QTest::newRow("switch") << "Check1" << int(Qt::Key_Return) << false << 0;
        QTest::newRow("list") << "List1" << int(Qt::Key_Return) << false << 0;
    }

    // Return presses the focused button; in a box or a list it never closes
    // the window, since no button is the window's default.
    void returnPressesTheFocusedButtonAndNothingElse()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, closes);
        QFETCH(int, commits);
        auto m = model();
        RecordingPlatform p;
        ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", 0});
        // Added to the finished window under the name its data row asks for, so that findChild
        // meets it like the window's own controls.
        auto *list = new QListWidget(w.mainFrame());
        list->setObjectName(QStringLiteral("List1"));
        list->addItems({QStringLiteral("Great"), QStringLiteral("Swell")});
        list->setGeometry(w.rect(240, 2000, 3000, 2000));
        QVERIFY(testing::showActive(w));
        auto *target = w.findChild<QWidget *>(focus);
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        // Kept to show that Return on the switch does not toggle it; Space is the key that does so
        // in Qt.
        const bool checked = w.check->isChecked();
        // Qt reports Enter on the keypad with the keypad modifier, so the event is sent as a real
        // keyboard would deliver it.
        QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(w.isVisible(), !closes);
        QCOMPARE(w.commits, commits);
        QCOMPARE(w.check->isChecked(), checked);
    }

    // A window that opens with the focus on a button draws the focus mark
    // at once, not only after the first Tab.
    void theFocusIsMarkedFromTheStart()
    {
        auto m = model();
        RecordingPlatform p;
        ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", 0});
        w.okButton()->setFocus();
        QVERIFY(testing::showActive(w));
        QCOMPARE(QApplication::focusWidget(), w.okButton());
        // The same button is drawn twice, with the focus and without it. Only the comparison
        // matters, so the test does not depend on how a style draws the mark.
        const QImage focused = w.okButton()->grab().toImage();
        w.escButton()->setFocus();
        const QImage plain = w.okButton()->grab().toImage();
        QVERIFY(focused != plain);
    }

    // When a command has disabled every control (the focused one with them)
    // the first control usable again takes the focus.
    void theFocusComesBackWithTheControls()
    {
        auto m = model();
        RecordingPlatform p;
        ProbeWindow w(*m, p, {"FrmPROBE", "TASCAP", 0});
        QVERIFY(testing::showActive(w));
        w.escButton()->setFocus(Qt::TabFocusReason);
        // Disabling the frame disables its children too, and Qt then takes the focus away from the
        // one that had it, leaving no focus widget at all.
        w.mainFrame()->setEnabled(false);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        w.mainFrame()->setEnabled(true);
        QVERIFY(QApplication::focusWidget());
        // Which control gets the focus is left open; it only has to be an enabled one in this
        // window.
        QCOMPARE(QApplication::focusWidget()->window(), &w);
        QVERIFY(QApplication::focusWidget()->isEnabled());
    }

    void listShowsTheEditorsRowsAndChoiceWithoutRunningHandlers()
    {
        QListWidget list;
        int handled = 0;
        // Connected before the first rows arrive, so any change of row that showRows or chooseRow
        // let through would be counted. The 0 at the end covers every call in between.
        connect(&list, &QListWidget::currentRowChanged, &list, [&] { ++handled; });
        showRows(&list, {"r1   Bourdon", "r2   Flute", "r3   Mixture"});
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.item(2)->text(), QStringLiteral("r3   Mixture"));
        chooseRow(&list, 1);
        QCOMPARE(list.currentRow(), 1);
        // The item's address is kept because equal text would not show whether the rows had been
        // rebuilt; the same pointer does.
        QListWidgetItem *first = list.item(0);
        showRows(&list, {"r1   Bourdon", "r2   Flute", "r3   Mixture"});
        QCOMPARE(list.item(0), first); // the same rows stay as they are, chosen row and all
        QCOMPARE(list.currentRow(), 1);
        showRows(&list, {"r2   Flute"});
        QCOMPARE(list.count(), 1);
        // Makes a valid choice first, so that the missing row 3 has something to clear in a list
        // of one row.
        chooseRow(&list, 0);
        chooseRow(&list, 3); // no such row: none chosen
        QCOMPARE(list.currentRow(), -1);
        QVERIFY(list.selectedItems().isEmpty());
        QCOMPARE(handled, 0);
    }
};

QTEST_MAIN(EditorKitTest)
#include "tst_editorkit.moc"
