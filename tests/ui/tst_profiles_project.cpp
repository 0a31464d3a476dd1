/*
 * Checks the project profile window by operating its lists, buttons and keys and reading the
 * results from the model. Orders of kinds grow and shrink with each edit, whereas name modes work
 * on a fixed number of labelled slots that are filled, shifted and emptied. The stop mode adds a
 * third list with couplers that can be placed like names. Tests prepare the model first, open the
 * window, make their gestures and mostly finish with OK or Escape to see what is stored or left
 * alone.
 */
#include "support/listclicks.h"
#include "model/cells.h"
#include "support/modaldrive.h"
#include "support/modalwatch.h"
#include "support/profilemodel.h"
#include "setup/core/profilelists.h"
#include "setup/qt/projectprofilewindow.h"
#include "ui/common/editorwindow.h"
#include "support/recordingplatform.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace marlune;
using namespace marlune::testing;

// The window edits m directly and asks its questions through p. Both belong to the fixture and
// outlive the window, which a test holds in a local pointer.
class ProjectProfileWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Model> m;
    RecordingPlatform p;

    std::unique_ptr<ProjectProfileWindow> open() { return shownWindow<ProjectProfileWindow>(*m, p); }

    // The model stores std::string and the widgets QString; converting the model's side lets
    // QCOMPARE print both texts when they differ.
    static QString q(const std::string &s) { return QString::fromStdString(s); }

private slots:
    void init()
    {
        m = profileModel();
        // These counts fix the number of slots in the name modes: 3 stops, 3 keyboards and, for
        // the first organ body, 2 groups.
        m->regtab[reg::Count] = 3;
        m->tasttab[tast::Count] = 3;
        m->grptab[0][grp::Count] = 2;
        // Two names per vocabulary, in this order, because the gestures address them as rows 0 and
        // 1 of list1.
        m->baseregname[0] = "Bourdon 8";
        m->baseregname[1] = "Flute 4";
        m->basetastname[0] = "Great";
        m->basetastname[1] = "Swell";
        m->basegrpname[0] = "Bass";
        m->basegrpname[1] = "Treble";
        m->ling.lingtext["PROUAC"] = "Couplers";
        p = RecordingPlatform();
    }

    void opensOnTheInputOrder()
    {
        auto w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral(" Tavon - Marlune V2.2 - Project profile  -  ORGAN.PRF"));
        QVERIFY(w->option[0]->isChecked());
        QVERIFY(!w->option[5]->isEnabled());
        // The 23 kinds come first and the 7 reserves follow, which puts the first reserve at row
        // 23.
        QCOMPARE(w->list1->count(), 23 + 7);
        QCOMPARE(w->list1->item(23)->text(), QStringLiteral("Reserve 1"));
        // Unlike the base window, this one opens with the stored order already filled in, so the
        // tests change an existing list.
        QCOMPARE(w->list2->count(), 23);
        QVERIFY(w->list3->isHidden());
        QCOMPARE(w->lblName->text(), QStringLiteral(" Input order "));
    }

    void inputOrderGestures()
    {
        auto w = open();
        // Kept as the reference: the later checks name rows by their place in this untouched
        // order.
        const QStringList before = rowsOf(w->list2);
        // Double-click appends.
        doubleClickRow(w->list1, rowWithText(w->list1, "Reserve 5"));
        QCOMPARE(w->list2->item(23)->text(), QStringLiteral("Reserve 5"));
        // Insert before a clicked row.
        clickRow(w->list1, rowWithText(w->list1, "Reserve 10"));
        QVERIFY(w->cmdins->isEnabled());
        w->cmdins->click();
        clickRow(w->list2, 0);
        QCOMPARE(w->list2->item(0)->text(), QStringLiteral("Reserve 10"));
        QCOMPARE(w->list2->item(1)->text(), before[0]);
        QVERIFY(!w->cmdins->isEnabled());
        // Placing the kind clears the choice in both lists, so neither button has anything to act
        // on.
        QVERIFY(!w->cmdcan->isEnabled());
        // Remove a selected row.
        clickRow(w->list2, 2);
        QVERIFY(w->cmdcan->isEnabled());
        w->cmdcan->click();
        QVERIFY(!rowsOf(w->list2).contains(before[1]));
        w->cmdok->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(m->modprf, kFlagTrue);
        QCOMPARE(q(m->ingrlist[0]), QStringLiteral("Reserve 10"));
        QCOMPARE(q(m->ingrlist[1]), before[0]);
        // Reserve 5 was appended at row 23, pushed to 24 by the insertion at row 0 and brought
        // back to 23 when before[1] was removed. That kind is missing from the order, so OK adds
        // it behind, at 24.
        QCOMPARE(q(m->ingrlist[23]), QStringLiteral("Reserve 5"));
        QCOMPARE(q(m->ingrlist[24]), before[1]); // the removed kind comes back last
    }

    void clearAllAsksAndEmptiesTheOrder()
    {
        auto w = open();
        p.replies = {MsgResult::Cancel, MsgResult::Ok};
        w->cmdcant->click();
        // Cancel was the first reply, so all 23 rows must still be there.
        QCOMPARE(w->list2->count(), 23);
        w->cmdcant->click();
        QCOMPARE(w->list2->count(), 0);
        QCOMPARE(p.messages.size(), size_t(2));
        QCOMPARE(p.messages[1].text, std::string("Drop the changes?"));
        QCOMPARE(p.messages[1].buttons, MsgButtons::OkCancel);
        QCOMPARE(p.messages[1].icon, MsgIcon::Warning);
    }

    void outputOrderIsSectioned()
    {
        auto w = open();
        w->option[1]->click();
        QCOMPARE(w->lblName->text(), QStringLiteral("Output order"));
        const int sep = rowWithText(w->list2, "-");
        // Rows 0 to 18 come before the separator, and the organ section starts at row 20 with
        // outputKind(1).
        QCOMPARE(sep, 19);
        QCOMPARE(w->list2->item(sep + 1)->text(), q(outputKind(1)));
        // A reserve inserted after an organ kind stays in the organ section.
        clickRow(w->list1, rowWithText(w->list1, "Reserve 3"));
        w->cmdins->click();
        // Row sep + 2 is 21, just behind the first organ kind; the reserve takes that row and the
        // rest moves down.
        clickRow(w->list2, sep + 2);
        QCOMPARE(w->list2->item(sep + 2)->text(), QStringLiteral("Reserve 3"));
        // One appended at the end lands after the last organ row.
        doubleClickRow(w->list1, rowWithText(w->list1, "Reserve 1"));
        QCOMPARE(w->list2->item(w->list2->count() - 1)->text(), QStringLiteral("Reserve 1"));
        // Removing the separator: the list is sectioned again at the next change.
        clickRow(w->list2, sep);
        w->cmdcan->click();
        QCOMPARE(rowWithText(w->list2, "-"), -1);
        clickRow(w->list1, rowWithText(w->list1, q(outputKind(3))));
        w->cmdins->click();
        clickRow(w->list2, 0);
        // 19 rows stood before the old separator and one more was inserted at row 0, so the new
        // one appears at row 20.
        QCOMPARE(rowWithText(w->list2, "-"), 20);
        p.replies = {MsgResult::Ok};
        w->cmdcant->click();
        QCOMPARE(w->list2->count(), 0);
        // An emptied order is not stored empty: OK fills in the missing kinds from outputKind(1)
        // on, and index 23 stays blank.
        w->cmdok->click();
        QCOMPARE(q(m->usclist[0]), q(outputKind(1)));
        QCOMPARE(m->usclist[23], std::string());
    }

    // The label letter begins the slot text of its mode; the two names are the ones init() gave
    // that vocabulary.
    void nameModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("title");
        QTest::newRow("stops") << 2 << "r" << "Bourdon 8" << "Flute 4" << "Names: Stops";
        QTest::newRow("keyboards") << 3 << "t" << "Great" << "Swell" << "Names: Keyboards";
        QTest::newRow("groups") << 4 << "g" << "Bass" << "Treble" << "Names: Output groups";
    }

    void nameModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, label);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, title);
        // Builds the text of a slot: label and number padded to five characters, then the name, so
        // slot(1, "Flute 4") in stop mode is "r1   Flute 4".
        auto slot = [&](int n, const QString &name) { return (label + QString::number(n)).leftJustified(5) + name; };
        auto w = open();
        w->option[mode]->click();
        QCOMPARE(w->lblName->text(), title);
        QCOMPARE(w->list3->isVisible(), mode == 2);
        const int slotTotal = mode == 4 ? 2 : 3;
        QCOMPARE(w->list2->count(), slotTotal);

        doubleClickRow(w->list1, 1); // fills the first empty slot
        QCOMPARE(w->list2->item(0)->text(), slot(1, second));
        clickRow(w->list1, 0); // insert at slot 1: the others move down
        w->cmdins->click();
        clickRow(w->list2, 0);
        QCOMPARE(w->list2->item(0)->text(), slot(1, first));
        QCOMPARE(w->list2->item(1)->text(), slot(2, second));
        clickRow(w->list2, 0); // remove slot 1: the others move up
        w->cmdcan->click();
        QCOMPARE(w->list2->item(0)->text(), slot(1, second));
        // Only names move; the labels stay with their slots and the row count is constant. After
        // the removal slot 2 is a bare label, not a missing row.
        QCOMPARE(w->list2->item(1)->text(), slot(2, ""));
        QCOMPARE(w->list2->count(), slotTotal);

        p.replies = {MsgResult::Ok};
        w->cmdcant->click();
        // Clearing empties the slots but keeps the labelled rows, so the next double-click finds
        // slot 1 free again.
        QCOMPARE(w->list2->item(0)->text(), slot(1, ""));
        doubleClickRow(w->list1, 0);
        w->cmdok->click();
        QCOMPARE(m->modprf, kFlagTrue);
        // Names are stored with their label. Group names have an extra first index for the organ
        // body, 0 here.
        const std::string &stored = mode == 2 ? m->regname[0] : mode == 3 ? m->tastname[0] : m->grpname[0][0];
        QCOMPARE(q(stored), slot(1, first));
    }

    void couplerGestures()
    {
        auto w = open();
        w->option[2]->click();
        QVERIFY(w->list3->isVisible());
        QVERIFY(w->label3->isVisible());
        QCOMPARE(w->label3->text(), QStringLiteral("Couplers"));
        // The stop names give up width to make room for the coupler list beside them.
        QVERIFY(w->list1->width() < w->list2->width());
        const int ped = rowWithText(w->list3, QStringLiteral(" Ped  8  I   "));
        QVERIFY(ped >= 0);
        // Not every coupler is offered: the one from Ped is listed for this console, the one from
        // III is not.
        QCOMPARE(rowWithText(w->list3, QStringLiteral(" III  8  I   ")), -1);

        doubleClickRow(w->list3, ped); // fills the first empty slot
        // A coupler's text starts with a blank of its own, so four blanks follow "r1": three from
        // the label padding and one from the coupler.
        QCOMPARE(w->list2->item(0)->text(), QStringLiteral("r1    Ped  8  I   "));
        clickRow(w->list3, 0); // insert from the coupler list
        w->cmdins->click();
        clickRow(w->list2, 0);
        QCOMPARE(w->list2->item(0)->text(), QString("r1   ") + w->list3->item(0)->text());
        QCOMPARE(w->list2->item(1)->text(), QStringLiteral("r2    Ped  8  I   "));
        w->cmdok->click();
        // The label takes positions 0 to 4, so the coupler begins at position 5 with its blank.
        // Inserting at slot 1 moved this coupler on to slot 2, index 1. Index 3 below lies past
        // the three slots shown and must still be stored with its bare label.
        QCOMPARE(m->regname[1], std::string("r2    Ped  8  I   "));
        // The named stop reads back as a coupler of the console.
        QCOMPARE(m->regname[1].substr(5, 1), std::string(" "));
        // The other slots keep their labels.
        QCOMPARE(m->regname[3], std::string("r4   "));
        // The first slot holds the first catalogue coupler that fits.
        QCOMPARE(m->regname[0].substr(5), offeredCouplers(*m).front());
    }

    // Captions of different length, so that the layout is tried with more than one text size.
    void longCouplerCaptionIsShownWhole_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("Italian") << "Accoppiamenti per questa consolle";
        QTest::newRow("French") << "Accouplements de cette console";
        QTest::newRow("English") << "Couplers for this console";
    }

    // The caption over the narrow coupler list takes the lines it needs,
    // and the list starts below them.
    void longCouplerCaptionIsShownWhole()
    {
        QFETCH(QString, caption);
        m->ling.lingtext["PROUAC"] = caption.toStdString();
        auto w = open();
        w->option[2]->click();
        QLabel *label = w->label3;
        QCOMPARE(label->text(), caption);
        const QRect room = label->contentsRect();
        // Measures the caption at the label's real width with practically unlimited height.
        // Wrapping is counted only if the label wraps; otherwise a long text shows up as too wide.
        const QRect need = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                             label->wordWrap() ? int(Qt::TextWordWrap) : 0, caption);
        QVERIFY2(need.width() <= room.width() && need.height() <= room.height(),
                 qPrintable(QStringLiteral("needs %1x%2, has %3x%4")
                                .arg(need.width())
                                .arg(need.height())
                                .arg(room.width())
                                .arg(room.height())));
        QVERIFY(w->list3->geometry().top() > label->geometry().bottom());
        // The lower edges stay level, so the room for extra caption lines comes out of the list's
        // height and does not push it down.
        QCOMPARE(w->list3->geometry().bottom(), w->list1->geometry().bottom());
    }

    void furtherOrganBodyEditsItsGroupNames()
    {
        // Set before opening, since the window picks its mode and title from them. corgsel counts
        // from 0, so 1 is shown as "Organ body 2".
        m->ncorg = 2;
        m->corgsel = 1;
        m->grptab[1][grp::Count] = 1;
        auto w = open();
        QVERIFY(w->option[4]->isChecked());
        // For a further organ body only the group names can be edited; the other modes are locked.
        for (int i = 0; i < 4; ++i)
            QVERIFY(!w->option[i]->isEnabled());
        QCOMPARE(w->windowTitle(),
                 QStringLiteral(" Tavon - Marlune V2.2 - Project profile - Organ body 2 - ORGAN.PRF"));
        doubleClickRow(w->list1, 1);
        w->cmdok->click();
        // Row 1 of the vocabulary is Treble. It goes to the first slot of body index 1, not to the
        // first body's names.
        QCOMPARE(m->grpname[1][0], std::string("g1   Treble"));
    }

    // A keyboard user: tabbing through the lists on the way to a button
    // changes nothing, the arrows only choose, and Return or Space on the
    // chosen row does what the double-click does.
    void keyboardAloneChoosesWithoutEditing()
    {
        auto w = open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->option[2]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->option[2], Qt::Key_Space);
        QVERIFY(w->list3->isVisible());
        const QStringList before = rowsOf(w->list2);

        // Entering each list alone chooses nothing.
        for (ProfileList *list : {w->list1, w->list3, w->list2}) {
            // Focus arrives as if by Tab. A list that selected a row on entry would enable Insert
            // or Remove, which the checks after the loop rule out.
            list->setFocus(Qt::TabFocusReason);
            QCOMPARE(w->focusWidget(), list);
        }
        QCOMPARE(rowsOf(w->list2), before);
        QVERIFY(!w->cmdins->isEnabled());
        QVERIFY(!w->cmdcan->isEnabled());

        // The arrows choose a stop name; Return on the focused Insert asks for a place.
        w->list1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->list1, Qt::Key_End);
        const QString name = w->list1->currentItem()->text();
        QVERIFY(w->cmdins->isEnabled());
        w->cmdins->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->cmdins, Qt::Key_Return);
        QVERIFY(w->editor().insertRequested());
        QVERIFY(w->isVisible());

        // Passing the coupler list and walking the before places nothing yet.
        w->list3->setFocus(Qt::TabFocusReason);
        // The pending name must survive the stop at list3: focus alone may not replace it with a
        // coupler.
        w->list2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->list2, Qt::Key_Down);
        QTest::keyClick(w->list2, Qt::Key_Down);
        QCOMPARE(rowsOf(w->list2), before);
        // Read from the list instead of assumed. It has to be above 0, because the coupler step
        // below needs slot 1 to be still empty.
        const int place = w->list2->currentRow();
        QVERIFY(place > 0);

        // Return places the chosen name at the row walked to.
        QTest::keyClick(w->list2, Qt::Key_Return);
        // The first five characters are the slot's label, which stays while the name is put behind
        // it.
        QCOMPARE(w->list2->item(place)->text(), before[place].left(5) + name);
        QVERIFY(w->isVisible());

        // Space on a chosen coupler fills the first empty slot, as its double-click does.
        w->list3->setFocus(Qt::TabFocusReason);
        // A fresh snapshot, as the name just placed has changed the rows; Home must leave them
        // alone and only Space may edit.
        const QStringList placed = rowsOf(w->list2);
        QTest::keyClick(w->list3, Qt::Key_Home);
        QCOMPARE(rowsOf(w->list2), placed);
        QTest::keyClick(w->list3, Qt::Key_Space);
        QCOMPARE(w->list2->item(0)->text(), before[0].left(5) + w->list3->item(0)->text());
        QVERIFY(w->isVisible());
    }

    void escapeWritesNothing_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("unchanged") << false;
        QTest::newRow("changed") << true;
    }

    void escapeWritesNothing()
    {
        QFETCH(bool, changed);
        // A copy of the whole order, so that the comparison after closing covers every entry.
        const auto before = m->ingrlist;
        auto w = open();
        if (changed)
            doubleClickRow(w->list1, rowWithText(w->list1, "Reserve 2"));
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // Even with a change pending this window closes on Escape without a question, where the
        // base window would ask.
        QVERIFY(p.messages.empty());
        QCOMPARE(m->ingrlist, before);
        QCOMPARE(m->modprf, 0);
    }

    void okIsRefusedWhenKindsFindNoRow()
    {
        // Builds a nearly full order: 22 kinds alternating with reserves make 44 rows, and three
        // unknown names bring it to 47. One more append reaches the limit of 48.
        m->ingrlist.fill("");
        int k = 0;
        for (int i = 0; i < 22; ++i) {
            m->ingrlist[k++] = m->baseingrlist[i];
            m->ingrlist[k++] = "Reserve 1";
        }
        for (const char *old : {"old a", "old b", "old c"})
            m->ingrlist[k++] = old;
        auto w = open();
        doubleClickRow(w->list1, rowWithText(w->list1, "Reserve 20"));
        QCOMPARE(w->list2->count(), 48);
        doubleClickRow(w->list1, rowWithText(w->list1, "Reserve 20")); // full: nothing appended
        QCOMPARE(w->list2->count(), 48);
        w->cmdok->click();
        // OK normally adds missing kinds behind the order, but no row is left for them. It reports
        // the kind instead, keeps the window open and leaves modprf at 0.
        QVERIFY(w->isVisible());
        QCOMPARE(p.messages.size(), size_t(1));
        QVERIFY(q(p.messages[0].text).contains(q(inputKind(24))));
        QCOMPARE(m->modprf, 0);
    }

    void helpShowsTheListTopic()
    {
        auto w = open();
        // Prepared ahead of the click, which blocks while the modal help window is open; the title
        // is read once it has been closed.
        auto shownTitle = marlune::testing::closeNextModalWindow();
        w->cmdhlp->click();
        QCOMPARE(m->hlptopic, int(kHelpTopicList));
        QVERIFY2(shownTitle->endsWith(QStringLiteral("  -  HELP")), qPrintable(*shownTitle));
    }
};

// QTEST_MAIN defines main(), so this source makes a test program of its own and cannot be linked
// with another one that uses the macro.
QTEST_MAIN(ProjectProfileWindowTest)
#include "tst_profiles_project.moc"
