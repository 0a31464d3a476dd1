// The adjustable-combinations window opened from the main window: a
// particular piston group with three stops is stored and found again.
#include "combinations/qt/adjcombswindow.h"
#include "mainwindowfixture.h"
#include "model/cells.h"
#include "setup/core/windowcode.h"
#include "support/keytexts.h"
#include "ui/common/numberpair.h"
#include "support/modaldrive.h"
#include "support/recordingplatform.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

QScrollBar *barOf(QWidget &w, const char *name) { return child<QScrollBar>(w, name); }
QString textOf(QWidget &w, const char *name) { return child<QLineEdit>(w, name)->text(); }

// Keys that move the focus (Tab) go to the active window.
void activate(QWidget &w)
{
    w.activateWindow();
    // Waiting matters as much as asking: until the window is active, QApplication::focusWidget()
    // can be null, and the tests send their Tab presses to whatever it returns.
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Call this before openwindow, which returns only once the dialog has closed; the action must
// therefore close the dialog itself, by OK, Esc or reject(). The testing:: prefix is needed
// because the plain name would find this function, which is no template.
void whenShown(std::function<void(AdjCombWindow &)> act) { testing::whenShown<AdjCombWindow>(std::move(act)); }

} // namespace

// The tests reach the dialog in two ways. Those that check what is stored go through the main
// window's openwindow and act from whenShown; those that check only focus, keys or the editor's
// state build the dialog directly on the model and drive it step by step. QObject has to stay the
// first base class for moc.
class AdjCombWindowTest : public QObject, private MainWindowRig {
    Q_OBJECT


private slots:
    void init()
    {
        // The four general pistons are needed: with none, the particular fields are disabled. The
        // key texts go in after the project here, the reverse of smallProjectWithKeyTexts, so they
        // also come after the kind texts that smallProject loads.
        QVERIFY(start([](Model &model) {
            smallProject(model);
            keysAsTexts(model);
            model.funztab[FxGeneralCombinations][generalcomb::Pistons] = 4;
        }));
    }
    // Ends the window before the platform and the model it was built on.
    void cleanup() { stop(); }

    void addsAParticularGroupAndFindsItAgain()
    {
        whenShown([](AdjCombWindow &dlg) {
            activate(dlg);
            // The two boxes get different numbers so that a mix-up would show: this 2 is stored as
            // the pistons per group, the 1 below as the number of groups.
            typeInto(dlg, "Text3", QStringLiteral("2"));
            typeInto(dlg, "Text4", QStringLiteral("1"));
            auto *stops = dlg.findChild<QListWidget *>(QStringLiteral("List1"));
            QVERIFY(stops && stops->isEnabled());
            // Rows count from 0 and stops from 1, so rows 1, 2 and 4 put stops 2, 3 and 5 into the
            // group.
            for (int row : {1, 2, 4}) {
                doubleClickAsUser(stops, row);
            }
            auto *group = dlg.findChild<QListWidget *>(QStringLiteral("List2"));
            QCOMPARE(group->count(), 3);
            QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::AdjustableCombinations);
        const auto &par = m->funztab[FxParticularCombinations];
        QCOMPARE(int(par[particularcomb::Groups]), 1);
        QCOMPARE(int(par[particularcomb::PistonsPerGroup]), 2);
        // The header packs two numbers into one cell: the low byte holds the 3 stops chosen, the
        // high byte holds 2, giving 515.
        QCOMPARE(int(par[particularcomb::HeaderFirst]), 3 + 256 * 2);
        // OK leaves -1 here, whereas Esc leaves the value alone; escWritesNothing relies on that
        // difference.
        QCOMPARE(m->modnum, -1);

        std::vector<int> found;
        whenShown([&found](AdjCombWindow &dlg) {
            // Copied out while the dialog still exists, for the comparison after it has closed.
            // Index 0 is the first group.
            found = dlg.editor().lists[0];
            auto *group = dlg.findChild<QListWidget *>(QStringLiteral("List2"));
            QCOMPARE(group->count(), 3);
            dlg.reject();
        });
        w->openwindow(WindowCode::AdjustableCombinations);
        QCOMPARE(found, (std::vector<int>{2, 3, 5}));
    }

    void escWritesNothing()
    {
        // A full copy, not a reference, so that a later write to the model cannot change it too.
        const Funztab before = m->funztab;
        // Any value other than -1 would do: it makes a store by OK visible.
        m->modnum = 0;
        whenShown([](AdjCombWindow &dlg) {
            typeInto(dlg, "Text1", QStringLiteral("9"));
            QTest::mouseClick(dlg.escButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::AdjustableCombinations);
        QCOMPARE(m->modnum, 0);
        QCOMPARE(m->funztab[FxGeneralCombinations][generalcomb::Pistons],
                 before[FxGeneralCombinations][generalcomb::Pistons]);
    }

    void noGeneralPistonsDisablesTheParticularFrame()
    {
        whenShown([](AdjCombWindow &dlg) {
            // The fields must react to the typed 0 itself, without the box being left. Text2, the
            // general levels, is disabled along with the particular fields.
            typeInto(dlg, "Text1", QStringLiteral("0"));
            QVERIFY(!dlg.findChild<QLineEdit *>(QStringLiteral("Text2"))->isEnabled());
            QVERIFY(!dlg.findChild<QListWidget *>(QStringLiteral("List1"))->isEnabled());
            QVERIFY(!dlg.findChild<QRadioButton *>(QStringLiteral("Opt2_0"))->isEnabled());
            dlg.reject();
        });
        w->openwindow(WindowCode::AdjustableCombinations);
    }

    // Typed by keys alone (the bars are no Tab stops): the passwords that
    // do not fit give way at once, the levels clamp to the capacity and the
    // box shows it, and OK stores what the bars hold.
    void typedCountsRecomputeAndAreStored()
    {
        // Set before the dialog opens. The project's 10 stops become 200 so that 50 passwords
        // exceed what fits beside 16 pistons.
        m->regtab[reg::Count] = 200;
        int passwords = 0, levels = 0;
        whenShown([&](AdjCombWindow &dlg) {
            activate(dlg);
            typeInto(dlg, "Text1", QStringLiteral("16"));
            // Read before any password is typed, because the passwords must then lower this
            // maximum.
            const int capacity = barOf(dlg, "HScroll2")->maximum();
            typeInto(dlg, "Text7", QStringLiteral("50"));
            passwords = barOf(dlg, "HScroll7")->value();
            QVERIFY(passwords < 50);
            // The leading space is part of the expected text: a count cut back during typing is
            // written as a space and the number, while Text2 below, once left, shows the bare
            // number.
            QCOMPARE(textOf(dlg, "Text7"), QStringLiteral(" %1").arg(passwords));
            QVERIFY(barOf(dlg, "HScroll2")->maximum() < capacity);
            // The label must contain the product of the password count plus one and the highest
            // level count; 3 passwords and a maximum of 10 would give 40.
            QVERIFY(dlg.findChild<QLabel *>(QStringLiteral("Label2"))->text().contains(
                QString::number((passwords + 1) * barOf(dlg, "HScroll2")->maximum())));
            typeInto(dlg, "Text2", QStringLiteral("999"));
            // Leaving the box is what makes it show the clamped number instead of 999.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            levels = barOf(dlg, "HScroll2")->value();
            QCOMPARE(levels, barOf(dlg, "HScroll2")->maximum());
            QCOMPARE(textOf(dlg, "Text2"), QString::number(levels));
            QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::AdjustableCombinations);
        const auto &gen = m->funztab[FxGeneralCombinations];
        QCOMPARE(int(gen[generalcomb::Pistons]), 16);
        QCOMPARE(int(gen[generalcomb::Passwords]), passwords);
        QCOMPARE(int(gen[generalcomb::Levels]), levels);

        // Opening again on the stored counts must not clamp them a second time.
        whenShown([&](AdjCombWindow &dlg) {
            QCOMPARE(barOf(dlg, "HScroll7")->value(), passwords);
            QCOMPARE(barOf(dlg, "HScroll2")->value(), levels);
            QCOMPARE(textOf(dlg, "Text2"), QString::number(levels));
            dlg.reject();
        });
        w->openwindow(WindowCode::AdjustableCombinations);
    }

    // "2.5" typed key by key: the box keeps the point while the bar holds
    // 2, and shows 2 once it is left; never 25.
    void decimalTypedKeyByKeySettlesWhenLeft()
    {
        // This local platform hides the fixture's p. It is declared before the dialog, so it
        // outlives it.
        RecordingPlatform p;
        auto dlg = shownWindow<AdjCombWindow>(*m, p);
        activate(*dlg);
        typeInto(*dlg, "Text2", QStringLiteral("2.5"));
        // The bar and the box differ on purpose while typing goes on: rewriting the box to "2" at
        // the point would turn the next key into 25.
        QCOMPARE(barOf(*dlg, "HScroll2")->value(), 2);
        QCOMPARE(textOf(*dlg, "Text2"), QStringLiteral("2.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(textOf(*dlg, "Text2"), QStringLiteral("2"));
        QCOMPARE(dlg->editor().levels, 2);
    }

    // The lists by keys: Return in the stop list adds the stop to the
    // group, an arrow in the group's list chooses an entry that Delete
    // then removes.
    void listsAreWorkedByKeys()
    {
        RecordingPlatform p;
        auto dlg = shownWindow<AdjCombWindow>(*m, p);
        activate(*dlg);
        typeInto(*dlg, "Text3", QStringLiteral("2"));
        typeInto(*dlg, "Text4", QStringLiteral("1"));
        auto *stops = child<QListWidget>(*dlg, "List1");
        auto *group = child<QListWidget>(*dlg, "List2");
        stops->setFocus(Qt::TabFocusReason);
        QTest::keyClick(stops, Qt::Key_Down);
        // Taken from the list rather than assumed, and before the next Down moves the row; the + 1
        // turns the row into a stop number.
        const int first = stops->currentRow() + 1;
        QTest::keyClick(stops, Qt::Key_Return);
        QTest::keyClick(stops, Qt::Key_Down);
        // Space must add a stop just as Return does.
        QTest::keyClick(stops, Qt::Key_Space);
        QCOMPARE(group->count(), 2);
        QCOMPARE(dlg->editor().lists[0], (std::vector<int>{first, first + 1}));

        group->setFocus(Qt::TabFocusReason);
        QTest::keyClick(group, Qt::Key_Down);
        QTest::keyClick(group, Qt::Key_Down);
        // The second Down ends on row 1, the later of the two stops, so the removal below must
        // leave only the first.
        QCOMPARE(group->currentRow(), 1);
        auto *can = child<QPushButton>(*dlg, "Cmdcan");
        QVERIFY(can->isEnabled());
        can->setFocus(Qt::TabFocusReason);
        QTest::keyClick(can, Qt::Key_Space);
        QCOMPARE(dlg->editor().lists[0], (std::vector<int>{first}));
    }

    // Tab reaches the memory-size options without passing through another
    // option group, and arrows there change only the memory size.
    void opensOnItsFirstFieldAndTabFollowsTheRows()
    {
        RecordingPlatform p;
        auto dlg = shownWindow<AdjCombWindow>(*m, p);
        activate(*dlg);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(*dlg, "Text1"));
        // The magnet time is not offered for push buttons: Tab passes it.
        for (const char *next : {"Text7", "Text2", "Option1"}) {
            // Each Tab goes to the control the previous one reached, so the names in the list must
            // stand in exact focus order.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), child<QWidget>(*dlg, next));
        }
    }

    void memorySizeIsATabStopOfItsOwn()
    {
        RecordingPlatform p;
        auto dlg = shownWindow<AdjCombWindow>(*m, p);
        activate(*dlg);
        auto *byColumns = child<QRadioButton>(*dlg, "Option1");
        auto *byLines = child<QRadioButton>(*dlg, "Option2");
        auto *standard = child<QRadioButton>(*dlg, "Option3_0");
        auto *extended = child<QRadioButton>(*dlg, "Option3_1");
        QVERIFY(byColumns->isChecked());
        QVERIFY(standard->isChecked());
        byColumns->setFocus(Qt::TabFocusReason);
        // At most four Tabs, so a broken focus chain fails the comparison below instead of looping
        // for ever.
        for (int i = 0; i < 4 && QApplication::focusWidget() != standard; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), standard);
        QVERIFY(byColumns->isChecked());
        // Arrows move the choice within a radio button group. If both pairs shared one group, this
        // key could clear Option1, hence the repeated checks on it.
        QTest::keyClick(standard, Qt::Key_Right);
        QVERIFY(extended->isChecked());
        QVERIFY(dlg->editor().extended);
        QVERIFY(byColumns->isChecked());
        QVERIFY(!byLines->isChecked());
        QTest::keyClick(extended, Qt::Key_Left);
        QVERIFY(standard->isChecked());
        QVERIFY(!dlg->editor().extended);
        QVERIFY(byColumns->isChecked());
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in this source file, not
// in a header.
QTEST_MAIN(AdjCombWindowTest)
#include "tst_adjcombswindow.moc"
