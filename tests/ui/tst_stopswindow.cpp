// The stops window: opened by the dispatcher, edited through its widgets,
// written back only by OK.
#include "editors/qt/stopswindow.h"
#include "mainwindowfixture.h"
#include "model/cells.h"
#include "setup/core/windowcode.h"
#include "support/keytexts.h"
#include "setup/qt/mainwindowparts.h"
#include "support/recordingplatform.h"
#include "support/stopentries.h"
#include "support/tempdir.h"
#include "files/projectset.h"
#include "files/textio.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

// Copies the texts in row order, so that one QCOMPARE against entries() checks count, order and
// content together. An empty list gives an empty result.
QStringList rowTexts(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Call this before the window is opened: the opening call returns only after the window has
// closed, so whatever happens inside has to be queued first. The testing:: prefix is needed
// because this function hides the template of the same name.
void whenShown(std::function<void(StopsWindow &)> act) { testing::whenShown<StopsWindow>(std::move(act)); }

void click(QWidget &w, const char *button) { QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton); }


// "r3   ": the entry of stop s as an empty project names it.
QString entry(int s) { return QStringLiteral("r%1").arg(s).leftJustified(5, QLatin1Char(' ')); }

// Expected rows for the given stops, in the given order: 2 becomes "r2   " and 10 becomes "r10  ",
// both padded to five characters.
QStringList entries(std::initializer_list<int> stops)
{
    QStringList out;
    for (int s : stops)
        out << entry(s);
    return out;
}

} // namespace

// A test queues the user's actions with whenShown, opens the window, then checks the model after
// it has closed. QVERIFY and QCOMPARE leave only the function they stand in, so a failure inside a
// callback ends that callback and not the test around it.
class StopsWindowTest : public QObject, private MainWindowRig {
    Q_OBJECT


private slots:
    void init()
    {
        QVERIFY(start(smallProjectWithKeyTexts));
        // Starts from 0 so that a later check of modnum tells whether the window under test wrote
        // to the project.
        m->modnum = 0;
    }
    void cleanup() { stop(); }

    void opensFromTheMenu()
    {
        w->tick();
        QVERIFY(w->menuAction(MenuItem::Stops)->isEnabled());
        QVERIFY(w->stripButtonWidget(StripId::Stops)->isEnabled());
        // Filled inside the callback and compared after trigger() returns, when the window itself
        // is closed.
        QString title;
        whenShown([&title](StopsWindow &s) {
            title = s.windowTitle();
            QCOMPARE(child<QLabel>(s, "Label2")->text(), QStringLiteral("REGOULIST"));
            QCOMPARE(child<QListWidget>(s, "List1")->count(), 10);
            QVERIFY(child<QRadioButton>(s, "Opt2reg")->isChecked());
            s.reject();
        });
        w->menuAction(MenuItem::Stops)->trigger();
        QCOMPARE(title, QStringLiteral(" Tavon - Marlune V2.2 - REGCAP -  ORGAN.PRF"));
    }

    void listGesturesAndOkWriteTheOutputsAndTheAddressesFollow()
    {
        // The outputs start as stops 1 to 10. Removing the first row leaves 2 to 10, and inserting
        // 3 in front gives 3, 2, 3, 4 and so on up to 10, ten rows again.
        whenShown([](StopsWindow &s) {
            auto *stops = child<QListWidget>(s, "List1");
            auto *outputs = child<QListWidget>(s, "List2_1");
            QCOMPARE(outputs->count(), 10);
            // A row chosen, then removed.
            clickItem(outputs, 0);
            QVERIFY(child<QPushButton>(s, "Cmdcan")->isEnabled());
            click(s, "Cmdcan");
            QCOMPARE(outputs->count(), 9);
            QVERIFY(!child<QPushButton>(s, "Cmdcan")->isEnabled());
            // Stop 3 inserted before the first row.
            clickItem(stops, 2);
            QVERIFY(child<QPushButton>(s, "Cmdins")->isEnabled());
            // Nothing is inserted yet: the command waits for a row of the outputs list, and the
            // click that follows names the place.
            click(s, "Cmdins");
            clickItem(outputs, 0);
            QCOMPARE(outputs->count(), 10);
            QCOMPARE(outputs->item(0)->text(), entry(3));
            // The list is full: a double-click on stop 7 rotates it.
            doubleClickItem(stops, 6);
            // The rotation drops the first row, the 3 just inserted, and appends 7, so the count
            // stays at ten and 7 stands in the list twice until OK.
            QCOMPARE(rowTexts(outputs), entries({2, 3, 4, 5, 6, 7, 8, 9, 10, 7}));
            QTest::mouseClick(s.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::Stops);
        // The repeat of stop 7 is dropped, the first one stays.
        QCOMPARE(bodyRow(*m, 0), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(m->modnum, kFlagTrue);
        // Both ends of the address range are inclusive, hence the + 1: nine outputs are left once
        // the repeat is gone.
        QCOMPARE(m->regusc[0][regusc::StopOutLast] - m->regusc[0][regusc::StopOutFirst] + 1, 9);
    }

    // A project file whose stop name is 1 MB long opens through Open, and
    // its stops window opens with that name cut to the length the reader
    // keeps; every other name is read as written.
    void aStopNameOfAnyLengthOpensShortened()
    {
        TempDir dir;
        m->prjdir = dir.str() + "/";
        // Index 1 holds stop 2. The five characters of the usual entry come first, then 1,048,576
        // letters, 1,048,581 bytes in all.
        m->regname[1] = "r2   " + std::string(1u << 20, 'S');
        FileCommandHost host;
        QCOMPARE(saveproject(*m, *p, host), 0);
        // Back to 0 so that the project carries no mark of a change when Open is triggered.
        m->modnum = 0;
        p->openReplies = {dir.file("ORGAN.PRF")};
        w->menuAction(MenuItem::Open)->trigger();
        QCOMPARE(m->prjbase, std::string("ORGAN"));
        // Saving left the long name in memory, so this size can only come from reading the project
        // back.
        QCOMPARE(m->regname[1].size(), kMaxTextBytes);

        whenShown([](StopsWindow &s) {
            auto *stops = child<QListWidget>(s, "List1");
            QCOMPARE(stops->count(), 10);
            // The prefix takes five of the kept bytes, which leaves kMaxTextBytes - 5 for the
            // letters.
            QCOMPARE(stops->item(1)->text(), QStringLiteral("r2   ") + QString(int(kMaxTextBytes) - 5, QLatin1Char('S')));
            // The next name is intact, so the rest of the overlong one was not taken for an entry
            // of its own.
            QCOMPARE(stops->item(2)->text(), entry(3));
            s.reject();
        });
        w->menuAction(MenuItem::Stops)->trigger();
    }

    void aNewCountReachesTheNamesBeforeAnyListCommand()
    {
        whenShown([](StopsWindow &s) {
            auto *stops = child<QListWidget>(s, "List1");
            typeInto(child<QLineEdit>(s, "txtregis"), QStringLiteral("4"));
            QVERIFY(s.debounce()->isActive());
            QCOMPARE(stops->count(), 10); // the names wait for the count to be still
            // A list command does not wait for the timer: it applies the typed count first, then
            // fills the outputs with one entry for each of the four stops.
            click(s, "CmdonReg");
            QCOMPARE(stops->count(), 4);
            QCOMPARE(rowTexts(child<QListWidget>(s, "List2_1")), entries({1, 2, 3, 4}));
            // And they follow by themselves once the count is still.
            typeInto(child<QLineEdit>(s, "txtregis"), QStringLiteral("6"));
            // QTRY_COMPARE keeps the event loop running while it waits, which lets the debounce
            // timer fire; a plain QCOMPARE would still see 4.
            QTRY_COMPARE(stops->count(), 6);
            QVERIFY(!s.debounce()->isActive());
            QTest::mouseClick(s.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::Stops);
        QCOMPARE(m->regtab[reg::Count], 6);
        // Raising the count from 4 to 6 adds names but no outputs, so the row keeps the four
        // entries set by the command.
        QCOMPARE(bodyRow(*m, 0), (std::vector<int>{1, 2, 3, 4}));
    }

    void unisonListKeepsKeyboardsLessOne()
    {
        // Three keyboards leave room for two unison stops, the limit the double-clicks below run
        // into.
        m->tasttab[tast::Count] = 3;
        m->tasttab[tastrecBase(3)] = 30;
        whenShown([](StopsWindow &s) {
            auto *unison = child<QRadioButton>(s, "optlist_0");
            QVERIFY(unison->isEnabled());
            unison->click();
            QVERIFY(child<QListWidget>(s, "List2_0")->isVisible());
            QVERIFY(!child<QListWidget>(s, "List2_1")->isVisible());
            QVERIFY(!child<QPushButton>(s, "CmdonReg")->isEnabled());
            QCOMPARE(child<QLabel>(s, "Label2")->text(), QStringLiteral("REGUNIREGUNISEL"));
            auto *stops = child<QListWidget>(s, "List1");
            // Rows 3, 4 and 8 are stops 4, 5 and 9. The third one exceeds the limit of two, so the
            // oldest entry, 4, gives way and 5 and 9 remain.
            for (int row : {3, 4, 8})
                doubleClickItem(stops, row);
            QCOMPARE(rowTexts(child<QListWidget>(s, "List2_0")), entries({5, 9}));
            QTest::mouseClick(s.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::Stops);
        QCOMPARE(m->regtab[reg::UnisonFirst], 5);
        QCOMPARE(m->regtab[reg::UnisonFirst + 1], 9);
        // The slot after the last unison stop stays unset, which shows that the dropped third
        // choice was not written.
        QCOMPARE(m->regtab[reg::UnisonFirst + 2], kUnset);
    }

    // Outputs and unison stops chosen, inserted and removed by keys alone.
    void outputsAndUnisonsArePickedByKeysAlone()
    {
        m->tasttab[tast::Count] = 3;
        m->tasttab[tastrecBase(3)] = 30;
        p->replies = {MsgResult::Ok}; // clear all
        whenShown([](StopsWindow &s) {
            auto *stops = child<QListWidget>(s, "List1");
            auto *outputs = child<QListWidget>(s, "List2_1");
            QVERIFY(tabTo(child<QPushButton>(s, "cmdcant")));
            press(Qt::Key_Space);
            QCOMPARE(outputs->count(), 0);

            QVERIFY(tabTo(stops, true));
            // Home goes to row 0 and Down to row 1, which is stop 2. Two more steps down reach
            // stop 4, and Up then returns to stop 3.
            press(Qt::Key_Home);
            press(Qt::Key_Down);
            press(Qt::Key_Return); // as the double-click: stop 2 gets an output
            press(Qt::Key_Down);
            press(Qt::Key_Down);
            press(Qt::Key_Space);
            QCOMPARE(rowTexts(outputs), entries({2, 4}));
            press(Qt::Key_Up); // as the click: stop 3 chosen, Insert offered
            QVERIFY(child<QPushButton>(s, "Cmdins")->isEnabled());
            QVERIFY(tabTo(child<QPushButton>(s, "Cmdins")));
            press(Qt::Key_Space);
            QVERIFY(tabTo(outputs, true));
            press(Qt::Key_End); // only points while Insert waits
            QCOMPARE(rowTexts(outputs), entries({2, 4}));
            // Return puts the waiting stop 3 before the current row, the 4 that End had reached,
            // giving 2, 3, 4.
            press(Qt::Key_Return);
            QCOMPARE(rowTexts(outputs), entries({2, 3, 4}));
            press(Qt::Key_Home); // the first row chosen, Remove offered
            QVERIFY(tabTo(child<QPushButton>(s, "Cmdcan")));
            press(Qt::Key_Space);
            QCOMPARE(rowTexts(outputs), entries({3, 4}));

            // The unison list, and two unison stops in it: the two lists are
            // one group of options, one Tab stop, chosen by the arrows.
            QVERIFY(tabTo(child<QRadioButton>(s, "optlist_1"), true));
            press(Qt::Key_Down);

            QVERIFY(child<QRadioButton>(s, "optlist_0")->isChecked());
            auto *unisons = child<QListWidget>(s, "List2_0");
            QVERIFY(unisons->isVisible());
            QVERIFY(tabTo(stops, true));
            // Home and four steps down reach row 4, stop 5. End and one step up then reach row 8,
            // stop 9.
            press(Qt::Key_Home);
            for (int i = 0; i < 4; ++i)
                press(Qt::Key_Down);
            press(Qt::Key_Return);
            press(Qt::Key_End);
            press(Qt::Key_Up);
            press(Qt::Key_Return);
            QCOMPARE(rowTexts(unisons), entries({5, 9}));
            QVERIFY(tabTo(s.okButton()));
            press(Qt::Key_Space);
            QVERIFY(!s.isVisible());
        });
        w->openwindow(WindowCode::Stops);
        // The unison picks went to their own list: the outputs still hold what was left before the
        // switch.
        QCOMPARE(bodyRow(*m, 0), (std::vector<int>{3, 4}));
        QCOMPARE(m->regtab[reg::UnisonFirst], 5);
        QCOMPARE(m->regtab[reg::UnisonFirst + 1], 9);
        // The single message is the question of the clear-all command; neither the key insertions
        // nor OK raised another.
        QCOMPARE(p->messages.size(), std::size_t{1});
    }

    // After an insertion by keys the outputs list keeps the focus on the
    // entry inserted, marked but not chosen, and the next arrow goes on
    // from there.
    void insertionByKeysLeavesTheFocusOnTheEntryInserted_data()
    {
        // Qt Test runs the test of the same name once for each row added here, and QFETCH reads
        // the column by its name.
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }
    void insertionByKeysLeavesTheFocusOnTheEntryInserted()
    {
        QFETCH(int, key);
        whenShown([key](StopsWindow &s) {
            auto *stops = child<QListWidget>(s, "List1");
            auto *outputs = child<QListWidget>(s, "List2_1");
            QVERIFY(tabTo(stops, true));
            press(Qt::Key_Home);
            press(Qt::Key_Down); // stop 2 chosen, Insert offered
            QVERIFY(tabTo(child<QPushButton>(s, "Cmdins")));
            press(Qt::Key_Space);
            QVERIFY(tabTo(outputs, true));
            press(Qt::Key_Home);
            press(Qt::Key_Down);
            press(Qt::Key(key)); // stop 2 goes before the second entry
            // Repeats are allowed while editing, since only OK drops them, so stop 2 may stand
            // beside itself. The new entry takes row 1 and pushes the old one to row 2.
            QCOMPARE(rowTexts(outputs).mid(0, 4), entries({1, 2, 2, 3}));
            QCOMPARE(QApplication::focusWidget(), outputs);
            QCOMPARE(outputs->currentRow(), 1);
            // Current row and selection are separate states: the inserted entry is current but not
            // selected, so Remove stays off until the next arrow selects a row.
            QVERIFY(outputs->selectedItems().isEmpty());
            QVERIFY(!child<QPushButton>(s, "Cmdcan")->isEnabled());
            press(Qt::Key_Down); // as a click on the next entry
            QCOMPARE(outputs->currentRow(), 2);
            QVERIFY(child<QPushButton>(s, "Cmdcan")->isEnabled());
            s.reject();
        });
        w->openwindow(WindowCode::Stops);
    }

    void kindAndConsoleOutputsAreWritten()
    {
        whenShown([](StopsWindow &s) {
            // The third option is stored as 2. One click toggles the check box, so the 1 expected
            // below means that it started unchecked.
            child<QRadioButton>(s, "Opt3reg")->click();
            child<QCheckBox>(s, "Check1")->click();
            QTest::mouseClick(s.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::Stops);
        QCOMPARE(m->regtab[reg::ControlKind], 2);
        QCOMPARE(m->regtab[reg::ConsOutputs], 1);
    }

    void outOfRangeKeepsTheWindowOpen()
    {
        bool stayed = false;
        whenShown([&stayed](StopsWindow &s) {
            // The outputs still name stops 9 and 10, which a count of 8 no longer covers, so OK
            // has to refuse.
            typeInto(child<QLineEdit>(s, "txtregis"), QStringLiteral("8"));
            QTest::mouseClick(s.okButton(), Qt::LeftButton);
            // Has to be read here: once openwindow returns, visibility no longer tells whether OK
            // was refused.
            stayed = s.isVisible();
            // The refused OK had already brought the names in line with the typed count, although
            // the model below still holds 10.
            QCOMPARE(child<QListWidget>(s, "List1")->count(), 8);
        });
        w->openwindow(WindowCode::Stops);
        QVERIFY(stayed);
        QCOMPARE(p->messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(p->messages[0].text), QStringLiteral("REGOUTOFFR"));
        QCOMPARE(m->regtab[reg::Count], 10);
        QCOMPARE(m->modnum, 0);
        QCOMPARE(m->escflag, 0);
    }

    void clearAllAsksAndNoOutputsAsksAgain()
    {
        // Replies are used up in order: Cancel keeps the ten outputs, Ok clears them, No returns
        // from OK to the window, and Yes accepts a row without outputs.
        p->replies = {MsgResult::Cancel, MsgResult::Ok, MsgResult::No, MsgResult::Yes};
        whenShown([](StopsWindow &s) {
            auto *outputs = child<QListWidget>(s, "List2_1");
            click(s, "cmdcant");
            QCOMPARE(outputs->count(), 10);
            click(s, "cmdcant");
            QCOMPARE(outputs->count(), 0);
            QTest::mouseClick(s.okButton(), Qt::LeftButton); // No: stays
            QVERIFY(s.isVisible());
            QTest::mouseClick(s.okButton(), Qt::LeftButton); // Yes
        });
        w->openwindow(WindowCode::Stops);
        QCOMPARE(p->messages.size(), std::size_t{4});
        QCOMPARE(QString::fromStdString(p->messages[3].text), QStringLiteral("REGOUTNOPRG"));
        QVERIFY(bodyRow(*m, 0).empty());
        // An empty row accepted with Yes counts as a change like any other.
        QCOMPARE(m->modnum, kFlagTrue);
    }

    void escAndTheCloseBoxWriteNothing()
    {
        // Copies, not references, so that the comparison after closing would reveal any write to
        // the model.
        const Regtab before = m->regtab;
        const auto uscBefore = m->regusc;
        // Way 0 leaves by the Esc button, way 1 by closing the window. Both make real edits first,
        // so that there is something to discard.
        for (int way = 0; way < 2; ++way) {
            whenShown([way](StopsWindow &s) {
                typeInto(child<QLineEdit>(s, "txtregis"), QStringLiteral("5"));
                child<QRadioButton>(s, "opt1reg")->click();
                click(s, "CmdonReg");
                if (way == 0)
                    QTest::mouseClick(s.escButton(), Qt::LeftButton);
                else
                    s.close();
                // No delayed update of the names may stay pending on a window that has closed.
                QVERIFY(!s.debounce()->isActive());
            });
            w->openwindow(WindowCode::Stops);
            QCOMPARE(m->regtab, before);
            QCOMPARE(m->regusc, uscBefore);
            QCOMPARE(m->modnum, 0);
            QCOMPARE(m->escflag, 0);
        }
    }

    void furtherOrganBodyEditsOnlyItsOutputs()
    {
        m->ncorg = 2;
        // The selection counts from zero, so 1 is the second body, which the title calls CORG2.
        m->corgsel = 1;
        whenShown([](StopsWindow &s) {
            QVERIFY(s.windowTitle().contains(QStringLiteral("CORG2 - ")));
            // Count, kind and unison list are locked for a further body, while its outputs and the
            // check box stay editable.
            QVERIFY(!child<QLineEdit>(s, "txtregis")->isEnabled());
            QVERIFY(!child<QRadioButton>(s, "opt1reg")->isEnabled());
            QVERIFY(!child<QRadioButton>(s, "optlist_0")->isEnabled());
            QVERIFY(child<QCheckBox>(s, "Check1")->isEnabled());
            doubleClickItem(child<QListWidget>(s, "List1"), 4);
            QTest::mouseClick(s.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::Stops);
        // This body starts without outputs, so one double-click on row 4 gives just stop 5, and
        // the ten outputs of the first body are untouched.
        QCOMPARE(bodyRow(*m, 1), std::vector<int>{5});
        QCOMPARE(bodyRow(*m, 0).size(), std::size_t{10});
    }
};

QTEST_MAIN(StopsWindowTest)
#include "tst_stopswindow.moc"
