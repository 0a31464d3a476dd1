// The reversibles window: opened by the dispatcher only where its row can
// survive, edited through its widgets, written back only by OK.
#include "editors/qt/reversibleswindow.h"
#include "mainwindowfixture.h"
#include "model/cells.h"
#include "setup/core/windowcode.h"
#include "support/keytexts.h"
#include "setup/qt/mainwindowparts.h"
#include "support/recordingplatform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include "support/keydrive.h"
#include "support/modaldrive.h"

#include <functional>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

void clickItem(QListWidget *list, int row) { clickAsUser(list, row); }
void doubleClickItem(QListWidget *list, int row) { doubleClickAsUser(list, row); }

// Fixes the window type for the template of the same name and hands it `act`. Arm it before the
// call that opens the window: that call returns only once the window is closed, so the callback
// does the editing and the test checks the model afterwards.
void whenShown(std::function<void(ReversiblesWindow &)> act)
{
    // The qualifier is needed because the wrapper hides the template from unqualified lookup here.
    testing::whenShown<ReversiblesWindow>(std::move(act));
}

void click(QWidget &w, const char *button) { QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton); }

// Returns a reference into the model's own table, so a test can seed the row through it before
// opening the window and read what OK wrote after it.
auto &row7(Model &m) { return m.funztab[FxReversibles]; }

} // namespace

// `m`, `w` and `p` come from the privately inherited rig, which is started and stopped around each
// test function. A failed QVERIFY or QCOMPARE inside a callback returns from that callback only,
// so the steps after it, including the one that closes the window, are skipped.
class ReversiblesWindowTest : public QObject, private MainWindowRig {
    Q_OBJECT


private slots:
    void init()
    {
        QVERIFY(start([](Model &model) {
            smallProjectWithKeyTexts(model);
            model.regtab[reg::ControlKind] = 1;
            // Four general pistons let the menu entry and the strip button be enabled; the first
            // test replaces this value to see them disabled.
            model.funztab[FxGeneralCombinations][generalcomb::Pistons] = 4;
            model.funztab[FxGeneralCombinations][generalcomb::Levels] = 1;
        }));
        // Zeroed after the start, so a later kFlagTrue can only come from the test's own actions.
        m->modnum = 0;
    }
    void cleanup() { stop(); }

    // Without general pistons every full normalisation empties the row the
    // window would write: the menu keeps the window closed then.
    void theMenuKeepsItClosedWithoutGeneralPistons()
    {
        w->tick();
        QVERIFY(w->menuAction(MenuItem::Reversibles)->isEnabled());
        QVERIFY(w->stripButtonWidget(StripId::Reversibles)->isEnabled());
        int shown = 0;
        // No pistons, a negative count and one that is too high: the cell is checked at both ends,
        // not just for zero.
        for (Cell pistons : {Cell{0}, Cell{-3}, Cell{17}}) {
            m->funztab[FxGeneralCombinations][generalcomb::Pistons] = pistons;
            // The tick comes after the cell is changed and before the checks, so that the menu and
            // the strip follow the model.
            w->tick();
            QVERIFY(!w->menuAction(MenuItem::Reversibles)->isEnabled());
            QVERIFY(!w->stripButtonWidget(StripId::Reversibles)->isEnabled());
            // Guards against a hang: should the window open after all, the timer fires in its
            // modal loop, counts it and rejects it.
            QTimer::singleShot(0, [&shown] {
                if (auto *r = qobject_cast<ReversiblesWindow *>(QApplication::activeModalWidget())) {
                    ++shown;
                    r->reject();
                }
            });
            w->menuAction(MenuItem::Reversibles)->trigger();
            // Lets the timer of this pass fire when no window opened, before the next pass changes
            // the cell.
            QTest::qWait(0);
        }
        QCOMPARE(shown, 0);
        QCOMPARE(row7(*m)[fx::Count], 0);
    }

    void listGesturesAndOkWriteTheRow()
    {
        w->tick();
        whenShown([](ReversiblesWindow &r) {
            QCOMPARE(r.windowTitle(), QStringLiteral(" Tavon - Marlune V2.2 - REVERS -  ORGAN.PRF"));
            auto *stops = child<QListWidget>(r, "List1");
            auto *revs = child<QListWidget>(r, "List2");
            QCOMPARE(stops->count(), 10);
            QCOMPARE(child<QListWidget>(r, "List3")->item(15)->text(), QStringLiteral("REVN 16"));
            // Rows count from 0 and stops from 1, so the double-clicks append stops 2, 5 and 7.
            for (int row : {1, 4, 6})
                doubleClickItem(stops, row);
            QCOMPARE(revs->count(), 3);
            // Stop 9 before the second reversible.
            clickItem(stops, 8);
            // Insert only arms the insertion; the next click, on row 1 of the reversibles, carries
            // it out and makes the list 2, 9, 5, 7.
            click(r, "Cmdins");
            clickItem(revs, 1);
            QCOMPARE(revs->item(1)->text(), QStringLiteral("r9   "));
            // The first reversible removed.
            clickItem(revs, 0);
            QVERIFY(child<QPushButton>(r, "Cmdcan")->isEnabled());
            // Takes out stop 2, leaving 9, 5, 7, the order the row must hold after OK.
            click(r, "Cmdcan");
            QCOMPARE(revs->count(), 3);
            auto *lamps = child<QCheckBox>(r, "Check1");
            QCOMPARE(lamps->text(), QStringLiteral("SEGNOF"));
            lamps->click();
            QCOMPARE(lamps->text(), QStringLiteral("SEGNON"));
            QTest::mouseClick(r.okButton(), Qt::LeftButton);
        });
        w->menuAction(MenuItem::Reversibles)->trigger();
        const auto &r = row7(*m);
        QCOMPARE(r[fx::Count], 3);
        QCOMPARE(r[reversibles::StopFirst], 9);
        QCOMPARE(r[reversibles::StopFirst + 1], 5);
        QCOMPARE(r[reversibles::StopFirst + 2], 7);
        // The cell behind the last reversible must be unset, not left with an old stop.
        QCOMPARE(r[reversibles::StopFirst + 3], kUnset);
        QCOMPARE(r[fx::Lamps], 1);
        QCOMPARE(m->modnum, kFlagTrue);
    }

    // The whole task by keys: two reversibles, the second inserted before
    // the first, stored by OK.
    void reversiblesAreMadeByKeysAlone()
    {
        whenShown([](ReversiblesWindow &r) {
            auto *stops = child<QListWidget>(r, "List1");
            auto *revs = child<QListWidget>(r, "List2");
            auto *insert = child<QPushButton>(r, "Cmdins");
            QVERIFY(tabTo(stops));
            QCOMPARE(revs->count(), 0); // the focus alone changes nothing
            press(Qt::Key_Home);
            press(Qt::Key_Down);
            press(Qt::Key_Down);
            QCOMPARE(stops->currentRow(), 2);
            press(Qt::Key_Return); // as the double-click: stop 3 appended
            QCOMPARE(revs->count(), 1);
            // Appending uses up the chosen stop, so Insert is off until another one is chosen.
            QVERIFY(!insert->isEnabled());
            press(Qt::Key_End);
            press(Qt::Key_Up); // as the click: stop 9 chosen, Insert offered
            QCOMPARE(r.editor().chosenStop(), 9);
            QVERIFY(insert->isEnabled());
            press(Qt::Key_Space); // Space also appends
            QCOMPARE(revs->count(), 2);
            // Moves from stop 9 to stop 8, which becomes the one to insert; the reversibles are 3,
            // 9 at this point.
            press(Qt::Key_Up);
            QVERIFY(tabTo(insert));
            press(Qt::Key_Space);
            // Walking the reversibles while Insert waits inserts nothing;
            // Return inserts before the row the focus is on.
            QVERIFY(tabTo(revs, true));
            press(Qt::Key_Down);
            press(Qt::Key_Up);
            QCOMPARE(revs->count(), 2);
            QCOMPARE(revs->currentRow(), 0);
            // Row 0 has the focus, so stop 8 goes to the front: 8, 3, 9.
            press(Qt::Key_Return);
            QCOMPARE(revs->count(), 3);
            QCOMPARE(revs->item(0)->text(), QStringLiteral("r8   "));
            // The arrows then choose a row, as a click: Remove by keys.
            for (int i = 0; i < 3; ++i)
                press(Qt::Key_Down);
            QCOMPARE(revs->currentRow(), 2);
            QVERIFY(child<QPushButton>(r, "Cmdcan")->isEnabled());
            QVERIFY(tabTo(child<QPushButton>(r, "Cmdcan")));
            // Removes stop 9, so OK stores 8, 3.
            press(Qt::Key_Space);
            QCOMPARE(revs->count(), 2);
            QVERIFY(tabTo(r.okButton()));
            press(Qt::Key_Space);
            QVERIFY(!r.isVisible());
        });
        w->openwindow(WindowCode::Reversibles);
        const auto &r = row7(*m);
        QCOMPARE(r[fx::Count], 2);
        QCOMPARE(r[reversibles::StopFirst], 8);
        QCOMPARE(r[reversibles::StopFirst + 1], 3);
        QCOMPARE(m->modnum, kFlagTrue);
    }

    // After Insert by keys the keys stand on the entry inserted, marked
    // but not chosen (Remove is not offered), and the next arrow goes on
    // from there.
    void insertionByKeysLeavesTheFocusOnTheEntryInserted()
    {
        whenShown([](ReversiblesWindow &r) {
            auto *stops = child<QListWidget>(r, "List1");
            auto *revs = child<QListWidget>(r, "List2");
            QVERIFY(tabTo(stops));
            press(Qt::Key_Home);
            press(Qt::Key_Return); // stop 1 appended
            press(Qt::Key_Down);
            press(Qt::Key_Return); // stop 2 appended
            press(Qt::Key_Down);   // stop 3 chosen, Insert offered
            QVERIFY(tabTo(child<QPushButton>(r, "Cmdins")));
            press(Qt::Key_Space);
            QVERIFY(tabTo(revs, true));
            press(Qt::Key_Home);
            press(Qt::Key_Down);
            press(Qt::Key_Space); // stop 3 goes before the second entry
            QCOMPARE(revs->count(), 3);
            QCOMPARE(revs->item(1)->text().left(2), QStringLiteral("r3"));
            QCOMPARE(QApplication::focusWidget(), revs);
            QCOMPARE(revs->currentRow(), 1);
            // The current row and the selection are separate in a list widget: the focus marks the
            // new entry while nothing is selected, which keeps Remove off.
            QVERIFY(revs->selectedItems().isEmpty());
            QVERIFY(!child<QPushButton>(r, "Cmdcan")->isEnabled());
            press(Qt::Key_Down); // as a click on the next entry
            QCOMPARE(revs->currentRow(), 2);
            QVERIFY(child<QPushButton>(r, "Cmdcan")->isEnabled());
            r.reject();
        });
        w->openwindow(WindowCode::Reversibles);
    }

    void clearAllAsks()
    {
        // Seeded before the window opens, as it fills its list from the row.
        row7(*m)[fx::Count] = 2;
        row7(*m)[reversibles::StopFirst] = 3;
        row7(*m)[reversibles::StopFirst + 1] = 4;
        // The replies are used in order: the first click on the button is cancelled and keeps both
        // entries, the second is confirmed and empties the list.
        p->replies = {MsgResult::Cancel, MsgResult::Ok};
        whenShown([](ReversiblesWindow &r) {
            auto *revs = child<QListWidget>(r, "List2");
            QCOMPARE(revs->count(), 2);
            click(r, "cmdcant");
            QCOMPARE(revs->count(), 2);
            click(r, "cmdcant");
            QCOMPARE(revs->count(), 0);
            QTest::mouseClick(r.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::Reversibles);
        // One question for each click; OK asks nothing more.
        QCOMPARE(p->messages.size(), std::size_t{2});
        QCOMPARE(row7(*m)[fx::Count], 0);
        QCOMPARE(row7(*m)[reversibles::StopFirst], kUnset);
    }

    void escAndTheCloseBoxWriteNothing()
    {
        // A copy of the whole table, so a stray write to any other row would show as well.
        const Funztab before = m->funztab;
        for (int way = 0; way < 2; ++way) {
            whenShown([way](ReversiblesWindow &r) {
                // Both the list and the lamp box are changed first, as an untouched window could
                // not show that leaving discards edits.
                doubleClickItem(child<QListWidget>(r, "List1"), 2);
                child<QCheckBox>(r, "Check1")->click();
                if (way == 0)
                    QTest::mouseClick(r.escButton(), Qt::LeftButton);
                else
                    r.close();
            });
            w->openwindow(WindowCode::Reversibles);
            QCOMPARE(m->funztab, before);
            QCOMPARE(m->modnum, 0);
        }
    }
};

QTEST_MAIN(ReversiblesWindowTest)
#include "tst_reversibleswindow.moc"
