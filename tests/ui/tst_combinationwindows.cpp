// The output-groups window, the address-detail view and the table P window,
// each opened once on the offscreen platform and driven like a user would.

#include "combinations/qt/addressdetailwindow.h"
#include "combinations/qt/outputgroupswindow.h"
#include "combinations/qt/tablepwindow.h"
#include "model/cells.h"
#include "model/project.h"
#include "support/keydrive.h"
#include "support/keytexts.h"
#include "support/recordingplatform.h"
#include "ui/common/textgrid.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace marlune;
using marlune::testing::press;
using marlune::testing::tabTo;

namespace {

// initproject resets the model, so the settings after it must stay in that order. The texts become
// their keys, which is why the tests expect captions such as GRPUSC or FADDET. Callers keep the
// returned model alive longer than the windows built on it.
std::unique_ptr<Model> project()
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    marlune::testing::keysAsTexts(*m);
    m->prffile = "ORGAN.PRF";
    m->ncorg = 1;
    m->sysmode = 2;
    m->cfgset[2] = "3";
    return m;
}

// Fills organ body 1 with groups that differ in their numbers: group 1 has 5 outputs from 10 to
// 14, group 2 has 6 outputs from 20 with no last output, and group 3 has 7 outputs from 30 to 34.
void addGroups(Model &m, int count)
{
    Grptab &g = m.grptab[0];
    g[grp::Count] = static_cast<Cell>(count);
    for (int n = 1; n <= count; ++n) {
        const int b = grprecBase(n);
        // Clears the whole record first, so words not set below, such as StripStops, start at 0.
        std::fill_n(g.begin() + b, kGrprecWords, Cell(0));
        g[b + grprec::Outputs] = static_cast<Cell>(4 + n);
        g[b + grprec::OutFirst] = static_cast<Cell>(10 * n);
        // Group 2 is left without a last output on purpose: the address-detail test expects a dash
        // in its place.
        g[b + grprec::OutLast] = n == 2 ? kUnset : static_cast<Cell>(10 * n + 4);
        m.grpname[0][n - 1] = nameSlotPrefix('g', n) + "Group";
    }
}

// Looks a child up by type and object name, so a widget of another class under the same name is
// not found. The warning names the missing child, because many callers use the pointer without
// checking it.
template <class T>
T *child(QWidget &w, const QString &name)
{
    T *c = w.findChild<T *>(name);
    if (!c)
        qWarning("no child %s", qPrintable(name));
    return c;
}

} // namespace

class CombinationWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void outputGroupsOkWritesTheBodysRow()
    {
        auto m = project();
        addGroups(*m, 2);
        RecordingPlatform p;
        OutputGroupsWindow w(*m, p);
        w.show();
        // Widgets are addressed only once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral(" Tavon - Marlune V2.2 - GRPUSC -  ORGAN.PRF"));
        auto *count = child<QLineEdit>(w, QStringLiteral("Text3"));
        QCOMPARE(count->text(), QStringLiteral("2"));
        // The number at the end of a widget name counts from 0, so Label1_1 belongs to group 2 and
        // Text1_2 to group 3.
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label1_1"))->text(), QStringLiteral("g2   Group"));
        // With two groups the third row is disabled; raising the count enables it at once, before
        // OK.
        QVERIFY(!child<QLineEdit>(w, QStringLiteral("Text1_2"))->isEnabled());

        // Three groups; the new one gets 12 outputs by typing, group 1 one
        // output more by its scroll bar, group 2 the SP switch.
        count->selectAll();
        // The old text is selected first, so the typed 3 replaces the 2 and does not make 23 or
        // 32.
        QTest::keyClicks(count, QStringLiteral("3"));
        auto *box = child<QLineEdit>(w, QStringLiteral("Text1_2"));
        QVERIFY(box->isEnabled());
        box->selectAll();
        // A number above the limit is cut down while it is typed: 200 becomes 127.
        QTest::keyClicks(box, QStringLiteral("200"));
        QCOMPARE(box->text(), QStringLiteral("127"));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("12"));
        // Text box and scroll bar follow each other. Here the typed 12 reaches the bar; below, one
        // step of the bar raises the box of group 1 from 5 to 6.
        QCOMPARE(child<QScrollBar>(w, QStringLiteral("HScroll1_2"))->value(), 12);
        child<QScrollBar>(w, QStringLiteral("HScroll1_0"))->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text1_0"))->text(), QStringLiteral("6"));
        child<QCheckBox>(w, QStringLiteral("Check2_1"))->click();

        child<QPushButton>(w, QStringLiteral("cmdok"))->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // OK writes the edited rows back to organ body 1: the new count, 6 outputs for group 1,
        // the switch of group 2 and 12 outputs for group 3. The model is also marked as changed.
        QCOMPARE(m->grptab[0][grp::Count], Cell(3));
        QCOMPARE(m->grptab[0][grprecBase(1) + grprec::Outputs], Cell(6));
        QCOMPARE(m->grptab[0][grprecBase(2) + grprec::StripStops], Cell(1));
        QCOMPARE(m->grptab[0][grprecBase(3) + grprec::Outputs], Cell(12));
        QCOMPARE(m->modnum, kFlagTrue);
    }

    void addressDetailListsTheGroups()
    {
        auto m = project();
        addGroups(*m, 2);
        // The view mode is read from the exchange block, so it has to be set before the window is
        // built. Mode 1 shows the groups and mode 0 the keyboards.
        m->xchgblk[xchg::DetailView] = 1;
        AddressDetailWindow w(*m);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("FADDEG"));
        QCOMPARE(w.list(1)->count(), 2);
        // List 2 holds the first outputs, padded to three characters, and list 3 the last ones,
        // where the unset value of group 2 shows as a dash.
        QCOMPARE(w.list(2)->item(1)->text(), QStringLiteral(" 20"));
        QCOMPARE(w.list(3)->item(1)->text(), QStringLiteral("-"));
        QVERIFY(w.frame(3)->isVisible());
        QCOMPARE(w.frame(3)->title(), QStringLiteral("COMOPT0   "));
        // visualItemRect gives viewport coordinates, so the click is sent to the viewport and
        // lands on the first row. The lists are for reading: the click must not select anything.
        QTest::mouseClick(w.list(2)->viewport(), Qt::LeftButton, {}, w.list(2)->visualItemRect(w.list(2)->item(0)).center());
        QVERIFY(w.list(2)->selectedItems().isEmpty());
        child<QPushButton>(w, QStringLiteral("cmdesc"))->click();
        QCOMPARE(w.result(), int(QDialog::Rejected));

        m->xchgblk[xchg::DetailView] = 0;
        // A second window is built for mode 0, in which the third frame stays hidden and the title
        // changes.
        AddressDetailWindow k(*m);
        k.show();
        QVERIFY(!k.frame(3)->isVisible());
        QCOMPARE(k.windowTitle(), QStringLiteral("FADDET"));
    }

    // Every list of the view is named for a screen reader, by its frame's
    // caption or, where the frame has none (the keyboards), by the window's.
    void addressDetailListsAreNamed_data()
    {
        // The six names stand in list order, 1 to 3 for the first set and 4 to 6 for the second.
        // Within a set the first list carries the plain caption, and the other two add LBDA and
        // LBA.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("keyboards") << 0
                                   << QStringList{"FADDET",        "FADDET - LBDA", "FADDET - LBA",
                                                  "FADDET",        "FADDET - LBDA", "FADDET - LBA"};
        QTest::newRow("ordinary groups") << 1
                                         << QStringList{"GRPCMD1", "GRPCMD1 - LBDA", "GRPCMD1 - LBA",
                                                        "GRPCMD2", "GRPCMD2 - LBDA", "GRPCMD2 - LBA"};
        QTest::newRow("proportional groups") << 2
                                             << QStringList{"GRPCMD1", "GRPCMD1 - LBDA", "GRPCMD1 - LBA",
                                                            "GRPCMD2", "GRPCMD2 - LBDA", "GRPCMD2 - LBA"};
    }
    void addressDetailListsAreNamed()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, names);
        auto m = project();
        addGroups(*m, 2);
        // One named keyboard is added beside the two groups, so the keyboard mode has something to
        // list as well.
        m->tasttab[tast::Count] = 1;
        m->tastname[0] = nameSlotPrefix('t', 1) + "Great";
        m->xchgblk[xchg::DetailView] = static_cast<Cell>(mode);
        AddressDetailWindow w(*m);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int n = 1; n <= 6; ++n) {
            // The interface belongs to Qt and must not be deleted here. It is checked for null
            // before its role and name are read.
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w.list(n));
            QVERIFY(a);
            QCOMPARE(a->role(), QAccessible::List);
            QCOMPARE(a->text(QAccessible::Name), names[n - 1]);
        }
    }

    // The hint of the SP and GP headings: shown while the mouse is over the
    // heading, gone when it leaves.
    void theHeadingHintFollowsTheMouse()
    {
        auto m = project();
        addGroups(*m, 3);
        RecordingPlatform p;
        OutputGroupsWindow w(*m, p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The hints are numbered straight through while the headings are not: the third hint,
        // Label4_2, belongs to Label6_0.
        const struct {
            const char *heading;
            const char *hint;
        } cases[] = {{"Label3_0", "Label4_0"}, {"Label3_1", "Label4_1"}, {"Label6_0", "Label4_2"}};
        for (const auto &c : cases) {
            auto *heading = child<QLabel>(w, QString::fromLatin1(c.heading));
            auto *hint = child<QLabel>(w, QString::fromLatin1(c.hint));
            QVERIFY(heading && hint);
            QTest::mouseMove(heading, heading->rect().center());
            // The enter event arrives through the event loop, so this check waits and retries.
            // After the move inside the heading the hint must still be there without waiting.
            QTRY_VERIFY2(hint->isVisible(), c.heading);
            // One pixel to the side makes a real movement without leaving the heading.
            QTest::mouseMove(heading, heading->rect().center() + QPoint(1, 0));
            QVERIFY2(hint->isVisible(), c.heading); // a movement over it keeps it
            // A point near the left edge at half height lies away from the headings, so the mouse
            // leaves the label.
            QTest::mouseMove(w.mainFrame(), QPoint(5, w.mainFrame()->height() / 2));
            QTRY_VERIFY2(!hint->isVisible(), c.heading);
        }
    }

    // Table P never keeps the keyboard: Ctrl+Tab, Ctrl+Shift+Tab, Tab from
    // its last cell and Shift+Tab from its first leave the grid; Tab inside
    // it walks the cells.
    void tablePLetsTheKeyboardOut()
    {
        auto m = project();
        m->regtab[reg::Count] = 3;
        m->tasttab[tast::Count] = 2;
        // The rows are made from the counts set above, so this call has to follow them. Three
        // stops give a grid of four rows, with row 0 as the heading.
        m->tabprows = inittabprows(*m);
        RecordingPlatform p;
        TablePWindow w(*m, p);
        // Keyboard focus needs an active window; without one QApplication::focusWidget() returns
        // null.
        QVERIFY(testing::showActive(w));
        TextGrid *grid = w.grid();
        const int lastRow = grid->gridRows() - 1, lastColumn = kTpColumns - 1;
        // The first four cases must leave the grid: the Ctrl combinations from the middle, and
        // plain Tab and Shift+Tab from the last and first cell. The last two must stay, including
        // Shift+Tab from the last cell, which still has cells before it.
        const struct {
            int row, column;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool leaves;
        } cases[] = {
            {2, 5, Qt::Key_Tab, Qt::ControlModifier, true},
            {2, 5, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, true},
            {lastRow, lastColumn, Qt::Key_Tab, Qt::NoModifier, true},
            {1, 1, Qt::Key_Backtab, Qt::ShiftModifier, true},
            {2, 5, Qt::Key_Tab, Qt::NoModifier, false},
            {lastRow, lastColumn, Qt::Key_Backtab, Qt::ShiftModifier, false},
        };
        for (const auto &c : cases) {
            const QString what = QStringLiteral("%1,%2 key %3").arg(c.row).arg(c.column).arg(int(c.key));
            grid->setFocus();
            grid->selectCell(c.row, c.column);
            // Confirms the starting point, since the keys go to the focused widget and not to one
            // named in the call.
            QCOMPARE(QApplication::focusWidget(), grid);
            press(c.key, c.modifiers);
            QWidget *now = QApplication::focusWidget();
            QVERIFY2((now != grid) == c.leaves, qPrintable(what));
            // Leaving is not enough: the focus must land on another widget of the same window, not
            // nowhere.
            QVERIFY2(now && w.isAncestorOf(now), qPrintable(what));
            // When the focus stays, the column must have changed, so a grid that merely swallows
            // Tab fails.
            if (!c.leaves)
                QVERIFY2(grid->currentGridColumn() != c.column, qPrintable(what));
        }
    }

    // The whole table P task by keys: a cell typed, the grid left, OK.
    // Then the transcoding file chosen from the keyboard.
    void tablePByKeysAlone()
    {
        auto m = project();
        m->regtab[reg::Count] = 3;
        m->tasttab[tast::Count] = 2;
        m->funztab[FxFixedCombinations][fx::Count] = 2;
        m->tabprows = inittabprows(*m);
        RecordingPlatform p;
        {
            TablePWindow w(*m, p);
            QVERIFY(testing::showActive(w));
            QVERIFY(tabTo(w.grid()));
            press(Qt::Key_Home, Qt::ControlModifier); // the first cell
            // Ctrl+Home goes to row 1, column 1, past the headings, so one step to the right
            // reaches column 2.
            press(Qt::Key_Right);
            QCOMPARE(w.grid()->currentGridColumn(), 2);
            QCOMPARE(w.grid()->currentGridRow(), 1);
            press(Qt::Key_E);
            QCOMPARE(w.grid()->text(1, 2), QStringLiteral("E"));
            // Plain Tab would walk on to the next cell, so Ctrl+Tab takes the focus out of the
            // grid before tabTo looks for the OK button.
            press(Qt::Key_Tab, Qt::ControlModifier);
            QVERIFY(tabTo(w.okButton()));
            press(Qt::Key_Space);
            QCOMPARE(w.result(), int(QDialog::Accepted));
            // Grid row 1 is stored as row 0 of tabprows, and column 2 lies at position 6 of that
            // row.
            QCOMPARE(m->tabprows[0][6], 'E');
        }
        {
            TablePWindow w(*m, p);
            QVERIFY(testing::showActive(w));
            w.grid()->setFocus();
            w.grid()->selectCell(2, kTpNumberColumn);
            press(Qt::Key_7);
            p.openReplies = {"/organ/T1.TXT"};
            // Reaching the label by Tab must not open the file choice; Return and Space do, and
            // the request count goes from 0 to 1 and then 2.
            QVERIFY(tabTo(w.pathLabel()));
            QCOMPARE(p.openRequests.size(), std::size_t{0}); // the focus alone asks nothing
            press(Qt::Key_Return);
            QCOMPARE(p.openRequests.size(), std::size_t{1});
            QCOMPARE(w.pathLabel()->text(), QStringLiteral("/organ/T1.TXT"));
            press(Qt::Key_Space);
            QCOMPARE(p.openRequests.size(), std::size_t{2});
            w.escButton()->click();
        }
    }

    void tablePEditsOnlyAtOk()
    {
        auto m = project();
        m->regtab[reg::Count] = 3;
        m->tasttab[tast::Count] = 2;
        m->funztab[FxFixedCombinations][fx::Count] = 2;
        m->funztab[FxCrescendo][fx::Count] = 5;
        // regname counts from 0 while the name prefix counts from 1, so r = 1 gives the text "r1
        // Stop" in grid row 1.
        for (int r = 1; r <= 3; ++r)
            m->regname[r - 1] = nameSlotPrefix('r', r) + "Stop";
        m->tabprows = inittabprows(*m);
        // A copy and not a reference, so it still holds the old rows when ESC is checked.
        const auto rowsBefore = m->tabprows;
        RecordingPlatform p;
        {
            // Edit, clear all, edit again, then ESC: the model stays.
            TablePWindow w(*m, p);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.grid()->gridRows(), 4);
            QCOMPARE(w.grid()->text(1, 0), QStringLiteral("r1   Stop"));
            // No transcoding file yet: the label says so and how to choose one.
            QCOMPARE(w.pathLabel()->text(), QStringLiteral("TPNOFILE"));
            w.grid()->setFocus();
            w.grid()->selectCell(1, 2);
            QTest::keyClick(w.grid(), Qt::Key_A);
            QCOMPARE(w.grid()->text(1, 2), QStringLiteral("A"));
            // Clearing puts a dot in the cell and disables ESC; selecting a cell enables it again,
            // so the test must move to another cell before it can leave.
            w.clearButton()->click();
            QCOMPARE(w.grid()->text(1, 2), QStringLiteral("."));
            QVERIFY(!w.escButton()->isEnabled());
            w.grid()->selectCell(2, kTpCrescendoColumn);
            QVERIFY(w.escButton()->isEnabled());
            // Plus counts an empty crescendo cell up to 01, shown with two digits.
            QTest::keyClick(w.grid(), Qt::Key_Plus);
            QCOMPARE(w.grid()->text(2, kTpCrescendoColumn), QStringLiteral("01"));
            w.escButton()->click();
            // After edits, clearing and another edit, the model still equals the copy and is not
            // marked as changed: the window works on rows of its own until OK.
            QCOMPARE(m->tabprows, rowsBefore);
            QCOMPARE(m->modtabp, 0);
        }
        {
            TablePWindow w(*m, p);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.grid()->setFocus();
            w.grid()->selectCell(1, 2);
            QTest::keyClick(w.grid(), Qt::Key_E);
            w.okButton()->click();
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QCOMPARE(m->tabprows[0][6], 'E');
            // The edit replaces one character in place, so the row keeps its length of 84.
            QCOMPARE(m->tabprows[0].size(), std::size_t(84));
            QCOMPARE(m->modtabp, kFlagTrue);
        }
    }
};

// Supplies its own main(), so these tests build into a program separate from the chart window
// tests.
QTEST_MAIN(CombinationWindowsTest)
#include "tst_combinationwindows.moc"
