// The main window on a project: its address lists, the reordering gesture,
// the organ-body choice and the clicks that open the address details.
#include "mainwindowfixture.h"
#include "model/cells.h"
#include "support/recordingplatform.h"

#include <QGroupBox>
#include <QRadioButton>

#include <memory>

using namespace marlune;
using namespace marlune::testing;

// MainWindowRig supplies the window w, the model m and the platform p. QObject stands first among
// the bases, as moc requires.
class MainWindowLists : public QObject, private MainWindowRig {
    Q_OBJECT


private slots:
    // Runs before each test, so a test starts from a freshly opened project; if this check fails,
    // Qt Test skips the test body.
    void init()
    {
        QVERIFY(start(smallProject));
    }
    // Runs after each test, a failed one included.
    void cleanup() { stop(); }

    void startsWithThePictureAndHiddenFrames()
    {
        Model model;
        RecordingPlatform platform;
        MainWindow fresh(model, platform);
        QVERIFY(fresh.startupPictureVisible());
        // isHidden() and not isVisible(): this window is not shown, so isVisible() would be false
        // even for a frame nobody had hidden.
        for (int f = 1; f <= 4; ++f)
            QVERIFY(fresh.frame(f)->isHidden());
        QCOMPARE(fresh.windowTitle(), QStringLiteral(" Tavon - Marlune V2.2 - "));
        QCOMPARE(model.corgsel, 0);
        QCOMPARE(model.ncorg, 1);
    }

    void listsShowRowsAndAddresses()
    {
        for (int f = 1; f <= 4; ++f)
            QVERIFY(w->frame(f)->isVisible());
        const QString dots = QStringLiteral(" ........................................");
        QCOMPARE(w->list(1)->count(), 22);
        QCOMPARE(w->list(4)->count(), 22);
        QCOMPARE(w->list(7)->count(), 6);
        // The keyboard-keys row carries the marker of the detail view.
        QCOMPARE(rowText(w->list(1), 0), QStringLiteral("> in 01") + dots);
        QCOMPARE(rowText(w->list(1), 1), QStringLiteral(" in 02") + dots);
        struct Row {
            int list, row;
            const char *first, *last;
        };
        // A list of kinds has its first addresses one list number further and its last ones two.
        // Addresses run on from row to row: in 01 has 93 and fills 0 to 92, in 02 has ten from 93
        // to 102, and in 03 has six from 103 to 108. A row without addresses shows empty texts.
        const Row rows[] = {{1, 0, "0", "92"},  {1, 1, "93", "102"}, {1, 2, "103", "108"}, {4, 0, "0", "4"},
                            {4, 1, "5", "14"},  {7, 0, "0", "11"},   {7, 1, "12", "21"},   {1, 3, "", ""},
                            {7, 2, "", ""}};
        for (const Row &r : rows) {
            QCOMPARE(rowText(w->list(r.list + 1), r.row), QString::fromLatin1(r.first));
            QCOMPARE(rowText(w->list(r.list + 2), r.row), QString::fromLatin1(r.last));
        }
        // Push-button stops relabel the combination-action row.
        QCOMPARE(rowText(w->list(4), 1), QStringLiteral(" Combination stops") + dots);
        QCOMPARE(rowText(w->list(7), 0), QStringLiteral("> out 01") + dots);
        QCOMPARE(rowText(w->list(1), 3), QString());
    }

    // in 03 comes first and takes 0 to 5 with its six addresses, in 01 follows from 6 to 98 and in
    // 02 from 99, so the last address is still 108. modprf at -1 marks the project as changed.
    void dragMovesAKindAndTheAddressesFollow()
    {
        dragRow(w->list(1), 2, 0);
        QCOMPARE(QString::fromStdString(m->ingrlist[0]), QStringLiteral("in 03"));
        QCOMPARE(QString::fromStdString(m->ingrlist[1]), QStringLiteral("in 01"));
        QCOMPARE(m->modprf, -1);
        QCOMPARE(rowText(w->list(2), 0), QStringLiteral("0"));
        QCOMPARE(rowText(w->list(3), 0), QStringLiteral("5"));
        QCOMPARE(rowText(w->list(2), 1), QStringLiteral("6"));
        QCOMPARE(rowText(w->list(3), 2), QStringLiteral("108"));
    }

    // Two organ rows have addresses here, so a drop on row 4 puts out 01 behind out 02. out 02 has
    // ten addresses and now fills 0 to 9, which makes 10 the start of out 01; out 03, which has
    // none, stays third.
    void dropOnAnEmptyRowMovesToTheEnd()
    {
        dragRow(w->list(7), 0, 4);
        // The organ rows come first in their new order, the console entries after them.
        QCOMPARE(QString::fromStdString(m->usclist[0]), QStringLiteral("out 02"));
        QCOMPARE(QString::fromStdString(m->usclist[1]), QStringLiteral("out 01"));
        QCOMPARE(QString::fromStdString(m->usclist[2]), QStringLiteral("out 03"));
        QCOMPARE(rowText(w->list(8), 0), QStringLiteral("0"));
        QCOMPARE(rowText(w->list(9), 0), QStringLiteral("9"));
        QCOMPARE(rowText(w->list(8), 1), QStringLiteral("10"));
    }

    void dragWithoutShiftAtTheDropOrOntoItselfMovesNothing()
    {
        const auto before = m->ingrlist;
        // The last argument leaves Shift out at the drop; the order must then stay as it was and
        // modprf remain 0.
        dragRow(w->list(1), 2, 0, false);
        QCOMPARE(m->ingrlist, before);
        dragRow(w->list(1), 1, 1);
        QCOMPARE(m->ingrlist, before);
        QCOMPARE(m->modprf, 0);
        // A plain press and release without Shift is a click, not a move.
        QTest::mouseClick(w->list(1)->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(w->list(1), 1));
        QCOMPARE(m->ingrlist, before);
    }

    void clicksOpenTheAddressDetails()
    {
        std::vector<int> opened;
        // Notes the view at the moment of opening; -1 would stand for some other window. The
        // expected 0, 1 has one entry for in 01 and one for out 01, so the clicks on in 02, on the
        // console output and with Shift held add nothing.
        w->hooks().showWindow = [&](WindowCode code) {
            opened.push_back(code == WindowCode::AddressDetails ? int(m->xchgblk[xchg::DetailView]) : -1);
        };
        QTest::mouseClick(w->list(1)->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(w->list(1), 0));
        QTest::mouseClick(w->list(1)->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(w->list(1), 1));
        QTest::mouseClick(w->list(4)->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(w->list(4), 0));
        QTest::mouseClick(w->list(7)->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(w->list(7), 0));
        // A Shift-click opens nothing.
        QTest::mouseClick(w->list(7)->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(w->list(7), 0));
        QCOMPARE(opened, (std::vector<int>{0, 1}));
        QVERIFY(w->list(1)->selectedItems().isEmpty());
    }

    // Return, Enter or Space on a focused row does what a click on it does.
    void keysOpenTheAddressDetails_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("opened"); // the view's mode, -1 none
        QTest::newRow("Return on the keyboard keys") << int(Qt::Key_Return) << 1 << 0 << 0;
        QTest::newRow("Space on the keyboard keys") << int(Qt::Key_Space) << 1 << 0 << 0;
        QTest::newRow("Enter on an output group") << int(Qt::Key_Enter) << 7 << 0 << 1;
        QTest::newRow("Space on an output group") << int(Qt::Key_Space) << 7 << 0 << 1;
        QTest::newRow("Return on another input") << int(Qt::Key_Return) << 1 << 1 << -1;
        QTest::newRow("Return on a console output") << int(Qt::Key_Return) << 4 << 0 << -1;
    }
    void keysOpenTheAddressDetails()
    {
        QFETCH(int, key);
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(int, opened);
        std::vector<int> views;
        w->hooks().showWindow = [&](WindowCode code) {
            // -2 marks a window of another kind, apart from the -1 that the data uses for nothing
            // opened.
            views.push_back(code == WindowCode::AddressDetails ? int(m->xchgblk[xchg::DetailView]) : -2);
        };
        QListWidget *l = w->list(list);
        l->setFocus(Qt::TabFocusReason);
        l->setCurrentRow(row);
        QTest::keyClick(l, Qt::Key(key));
        QCOMPARE(views, opened < 0 ? std::vector<int>{} : std::vector<int>{opened});
        // Making the row current can select it; the key must leave no selection behind, whether it
        // opened something or not.
        QVERIFY(l->selectedItems().isEmpty());
        // Shift held belongs to the drag: nothing opens.
        views.clear();
        QTest::keyClick(l, Qt::Key(key), Qt::ShiftModifier);
        QCOMPARE(views, std::vector<int>{});
    }

    void proportionalKeyboardsOpenNothing()
    {
        int opened = 0;
        w->hooks().showWindow = [&](WindowCode) { ++opened; };
        // The tables are written directly, so refreshlists has to recompute before the marker
        // goes. The click then checks that the row is dead as well as unmarked.
        m->tasttab[tastrecBase(1) + tastrec::PropDown] = 50;
        m->tasttab[tastrecBase(1) + tastrec::PropUp] = 50;
        w->refreshlists(ListRefresh::Recompute);
        QVERIFY(!rowText(w->list(1), 0).startsWith(QLatin1Char('>')));
        QTest::mouseClick(w->list(1)->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(w->list(1), 0));
        QCOMPARE(opened, 0);
    }

    // Bodies count from 0: grptab[1] is body 2, given one group of three outputs, which fill
    // addresses 0 to 2. With ncorg at 2, button 1 is enabled and button 2 is not.
    void organBodyChoice()
    {
        m->ncorg = 2;
        m->grptab[1][grp::Count] = 1;
        m->grptab[1][grprecBase(1) + grprec::Outputs] = 3;
        w->refreshlists(ListRefresh::Recompute);
        QVERIFY(w->organButton(1)->isEnabled());
        QVERIFY(!w->organButton(2)->isEnabled());
        w->organButton(1)->click();
        QCOMPARE(m->corgsel, 1);
        QCOMPARE(rowText(w->list(9), 0), QStringLiteral("2")); // body 2's three outputs
        // Without stops another body is refused and body 1 comes back.
        w->organButton(0)->click();
        QCOMPARE(m->corgsel, 0);
        m->regtab[reg::Count] = 0;
        w->organButton(1)->click();
        QCOMPARE(m->corgsel, 0);
        // The click itself checks button 1, so a refusal must also set the mark back, not just
        // keep corgsel.
        QVERIFY(w->organButton(0)->isChecked());
        QCOMPARE(p->messages.size(), std::size_t{1});
        QCOMPARE(p->messages[0].icon, MsgIcon::Error);
        QCOMPARE(p->messages[0].title, std::string(kProgramName));
    }

    void unavailableOrganBodiesLookDisabled()
    {
        // One organ body: bodies 2 to 5 are disabled and drawn in the
        // style's greyed text, body 1 in black.
        QVERIFY(w->organButton(0)->isEnabled());
        QVERIFY(!w->organButton(1)->isEnabled());
        // A palette keeps the colours of both states whatever the widget's state is, so the
        // enabled and the disabled button are checked alike.
        for (int i = 0; i < 2; ++i) {
            const QPalette pal = w->organButton(i)->palette();
            QCOMPARE(pal.color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
            // Greyed as the style greys any control, not in the frame's caption colour.
            QCOMPARE(pal.color(QPalette::Disabled, QPalette::WindowText),
                     QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
        }
    }

    void frameDoubleClickRedraws()
    {
        // Writing the table directly changes nothing on screen; the double-click recomputes the
        // rows, and the last address of in 01 falls from 92 to 41.
        m->tasttab[tastrecBase(1)] = 10;
        QTest::mouseDClick(w->frame(1), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(rowText(w->list(3), 0), QStringLiteral("41"));
    }

    void backgroundDoubleClickWithoutProject()
    {
        // Without a project the double-click puts a path in lower case at the end of the title,
        // closing with constf and the digit 0.
        m->prjbase.clear();
        m->apppath = "/Opt/Marlune";
        m->lingdir = "/Opt/Marlune";
        // Three pixels in from the lower right corner, to hit the background and not a frame.
        const QPoint spot(w->centralWidget()->width() - 3, w->centralWidget()->height() - 3);
        QTest::mouseDClick(w->centralWidget(), Qt::LeftButton, Qt::NoModifier, spot);
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("/opt/marlune/constf0")));
        const QString once = w->windowTitle();
        QTest::mouseDClick(w->centralWidget(), Qt::LeftButton, Qt::NoModifier, spot);
        // A second double-click must not append the path again.
        QCOMPARE(w->windowTitle(), once);
    }

    void backgroundDoubleClickWithProjectRunsTheTest()
    {
        int tests = 0;
        // A counter takes the place of the real test. With a project open the same gesture runs it
        // once and ends in one warning, and the title stays as it was.
        w->hooks().globalTest = [&] {
            ++tests;
            return std::string();
        };
        const QString title = w->windowTitle();
        const QPoint spot(w->centralWidget()->width() - 3, w->centralWidget()->height() - 3);
        QTest::mouseDClick(w->centralWidget(), Qt::LeftButton, Qt::NoModifier, spot);
        QCOMPARE(tests, 1);
        QCOMPARE(p->messages.size(), std::size_t{1});
        QCOMPARE(p->messages[0].icon, MsgIcon::Warning);
        QCOMPARE(w->windowTitle(), title);
    }
};

QTEST_MAIN(MainWindowLists)
#include "tst_mainwindow.moc"
