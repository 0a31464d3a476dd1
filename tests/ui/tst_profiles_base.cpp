/*
 * Drives the base profile window with simulated clicks and keys, then compares its widgets and the
 * model it edits with what the gestures should give. Every test works on a model and a recording
 * platform renewed by init(), opens the window on them and acts through the public widgets.
 * Questions and file dialogs are answered from reply lists in the platform, so a test fills those
 * before the click that asks. Confirmed edits are read back from the model, together with the
 * modcfg flag that marks them.
 */
#include "support/listclicks.h"
#include "support/modaldrive.h"
#include "support/modalwatch.h"
#include "support/profilemodel.h"
#include "support/tempdir.h"
#include "setup/qt/baseprofilewindow.h"
#include "ui/common/editorwindow.h"
#include "support/recordingplatform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace marlune;
using namespace marlune::testing;

// The window works on m and p themselves, so a test can look into them after the window has
// closed. Each test keeps its window in a local pointer, which destroys it before the next init()
// replaces the model.
class BaseProfileWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Model> m;
    RecordingPlatform p;

    // Anything the window must find at opening, such as cfgdir in the import test, has to be set
    // in m before this call.
    std::unique_ptr<BaseProfileWindow> open() { return shownWindow<BaseProfileWindow>(*m, p); }

    // Return enters the name and leaves the box empty. Calls in a row depend on that: with
    // leftover text the second name would be typed onto the first, as in "zetaAlpha".
    void typeName(BaseProfileWindow &w, const QString &name)
    {
        QTest::keyClicks(w.txtName, name);
        QTest::keyClick(w.txtName, Qt::Key_Return);
    }

private slots:
    // QtTest runs this before every test function and again for every data row, so edits made in
    // one mode cannot leak into the next.
    void init()
    {
        m = profileModel();
        // Two keyboards but one stop and one group: later checks count on index 1 being filled for
        // keyboards and empty for groups.
        m->basetastname[0] = "Swell";
        m->basetastname[1] = "Great";
        m->baseregname[0] = "Bourdon";
        m->basegrpname[0] = "Bass";
        // Drops recorded messages and unused replies, so that message counts start from zero.
        p = RecordingPlatform();
    }

    void opensOnTheInputOrder()
    {
        auto w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral(" Tavon - Marlune V2.2 - Base profile"));
        QVERIFY(w->option[0]->isChecked());
        QVERIFY(!w->option[5]->isEnabled());
        // The unused mode looks unavailable: greyed text, not the black of
        // the usable modes.
        const QPalette unused = w->option[5]->palette(), usable = w->option[0]->palette();
        QVERIFY(unused.color(QPalette::Disabled, QPalette::WindowText) !=
                usable.color(QPalette::Active, QPalette::WindowText));
        // The grey must be the application's own disabled colour, which keeps it right under
        // another palette.
        QCOMPARE(unused.color(QPalette::Disabled, QPalette::WindowText),
                 QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
        // All 23 kinds are on offer while the new order starts empty; a base order is built from
        // nothing, not edited in place.
        QCOMPARE(w->list1->count(), 23);
        QCOMPARE(w->list2->count(), 0);
        QVERIFY(w->txtName->isHidden());
        QVERIFY(!w->cmdins->isEnabled());
        QVERIFY(!w->cmdcan->isEnabled());
        QCOMPARE(w->lblName->text(), QStringLiteral("Input order"));
        // The arrows of the import button are explained and named.
        QCOMPARE(w->cmdrecfile->toolTip(), QStringLiteral("Import the names"));
        QCOMPARE(w->cmdrecfile->accessibleName(), QStringLiteral("Import the names"));
    }

    // Both orders take the same gestures; the mode only decides which model list receives the
    // result.
    void orderGestures_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("input order") << 0;
        QTest::newRow("output order") << 1;
    }

    void orderGestures()
    {
        QFETCH(int, mode);
        auto w = open();
        w->option[mode]->click();
        // Read after the mode click, so the indexes below refer to the kinds this mode offers. The
        // new order then runs 4,2, after the insertion 4,7,2, after Remove 7,2 and after the last
        // double-click just 7.
        const QStringList kinds = rowsOf(w->list1);

        // Double-click appends.
        doubleClickRow(w->list1, 4);
        doubleClickRow(w->list1, 2);
        QCOMPARE(rowsOf(w->list2), (QStringList{kinds[4], kinds[2]}));
        // A double-click places its kind at once and leaves nothing chosen that Insert could use.
        QVERIFY(!w->cmdins->isEnabled());

        // Click a kind, insert, click a destination row: inserted before it.
        clickRow(w->list1, 7);
        QVERIFY(w->cmdins->isEnabled());
        // Insert moves nothing by itself; it waits for the next click in list2 to learn the place.
        w->cmdins->click();
        clickRow(w->list2, 1);
        QCOMPARE(rowsOf(w->list2), (QStringList{kinds[4], kinds[7], kinds[2]}));
        QVERIFY(!w->cmdins->isEnabled());

        // Select and remove; a double-click removes too.
        clickRow(w->list2, 0);
        QVERIFY(w->cmdcan->isEnabled());
        w->cmdcan->click();
        QCOMPARE(rowsOf(w->list2), (QStringList{kinds[7], kinds[2]}));
        doubleClickRow(w->list2, 1);
        QCOMPARE(rowsOf(w->list2), (QStringList{kinds[7]}));

        // Clear all asks; Cancel keeps, OK empties.
        p.replies = {MsgResult::Cancel, MsgResult::Ok};
        // The replies are used in order: this click gets Cancel and keeps the one remaining row,
        // the next gets OK.
        w->cmdcant->click();
        QCOMPARE(w->list2->count(), 1);
        w->cmdcant->click();
        QCOMPARE(w->list2->count(), 0);
        QCOMPARE(p.messages.size(), size_t(2));
        QCOMPARE(p.messages[0].text, std::string("Drop the changes?"));
        QCOMPARE(p.messages[0].icon, MsgIcon::Warning);
        QCOMPARE(p.messages[0].title, std::string("Marlune"));

        // A new order of one kind, confirmed.
        doubleClickRow(w->list1, 9);
        w->cmdok->click();
        QVERIFY(!w->isVisible());
        auto &base = mode == 0 ? m->baseingrlist : m->baseusclist;
        QCOMPARE(QString::fromStdString(base[0]), kinds[9]);
        // Kinds left out of the order are added behind it in their offered sequence. With only
        // kinds[9] chosen the list becomes 9,0,1,...,8, so index 9 holds kinds[8].
        QCOMPARE(QString::fromStdString(base[9]), kinds[8]);
        QCOMPARE(m->modcfg, kFlagTrue);
    }

    // Each row names an entry that init() put in that vocabulary, to prove that editing keeps what
    // was there.
    void nameGestures_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("title");
        QTest::newRow("stops") << 2 << "Bourdon" << "Names: Stops (max 1024)";
        QTest::newRow("keyboards") << 3 << "Great" << "Names: Keyboards (max 512)";
        QTest::newRow("groups") << 4 << "Bass" << "Names: Output groups (max 512)";
    }

    void nameGestures()
    {
        QFETCH(int, mode);
        QFETCH(QString, existing);
        QFETCH(QString, title);
        auto w = open();
        w->option[mode]->click();
        QVERIFY(w->list1->isHidden());
        QVERIFY(w->txtName->isVisible());
        QVERIFY(w->txtName->isEnabled());
        QCOMPARE(w->lblName->text(), title);
        QVERIFY(rowsOf(w->list2).contains(existing));

        // Typed against alphabetical order on purpose: Alpha first and zeta last, with the
        // existing names between them, can only come from sorting, not from adding at either end.
        typeName(*w, "zeta");
        typeName(*w, "Alpha");
        QCOMPARE(w->txtName->text(), QString());
        QCOMPARE(w->list2->item(0)->text(), QStringLiteral("Alpha"));
        QCOMPARE(w->list2->item(w->list2->count() - 1)->text(), QStringLiteral("zeta"));

        // Remove by selection and button, and by double-click.
        clickRow(w->list2, 0);
        w->cmdcan->click();
        QVERIFY(!rowsOf(w->list2).contains("Alpha"));
        // Focus returns to the box so that the next name can be typed straight away.
        QVERIFY(w->txtName->hasFocus());
        // Looked up by text because removing Alpha has moved the rows up.
        doubleClickRow(w->list2, rowWithText(w->list2, "zeta"));
        QVERIFY(!rowsOf(w->list2).contains("zeta"));

        typeName(*w, "kept");
        w->cmdok->click();
        QCOMPARE(m->modcfg, kFlagTrue);
        const std::string *vocabulary = mode == 2   ? m->baseregname.data()
                                        : mode == 3 ? m->basetastname.data()
                                                    : m->basegrpname.data();
        QStringList stored;
        // Reads to the first empty entry, so the names must be stored without gaps: a name behind
        // a gap would be missed and the checks below would fail.
        for (int i = 0; !vocabulary[i].empty(); ++i)
            stored << QString::fromStdString(vocabulary[i]);
        QVERIFY(stored.contains("kept"));
        QVERIFY(stored.contains(existing));
        QVERIFY(!stored.contains("zeta"));
    }

    // A keyboard user builds an order and edits a vocabulary: focus and
    // arrows only choose, Return or Space does what the double-click does,
    // Return on a focused button presses it, and a name mode chosen with
    // the arrows hands the focus to the name box.
    void keyboardAloneBuildsOrdersAndNames()
    {
        auto w = open();
        w->activateWindow();
        // Qt gives real keyboard focus only inside an active window, so the focus steps have to
        // wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->list1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->list1, Qt::Key_Down);
        QTest::keyClick(w->list1, Qt::Key_Down);
        const QString first = w->list1->currentItem()->text();
        QCOMPARE(w->list2->count(), 0);
        QTest::keyClick(w->list1, Qt::Key_Return);
        QCOMPARE(rowsOf(w->list2), QStringList{first});

        // Insert before the row walked to in the new order.
        QTest::keyClick(w->list1, Qt::Key_Down);
        const QString second = w->list1->currentItem()->text();
        w->cmdins->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->cmdins, Qt::Key_Return);
        QVERIFY(w->editor().insertRequested());
        // Arriving in list2 with an insertion pending must not count as choosing a place, or
        // tabbing through would edit the order.
        w->list2->setFocus(Qt::TabFocusReason);
        QCOMPARE(rowsOf(w->list2), QStringList{first});
        QTest::keyClick(w->list2, Qt::Key_Space); // marks the row under the cursor
        QCOMPARE(rowsOf(w->list2), QStringList{first});
        QTest::keyClick(w->list2, Qt::Key_Space); // and places the kind there
        QCOMPARE(rowsOf(w->list2), (QStringList{second, first}));

        // Choose a row and press the focused Remove.
        QTest::keyClick(w->list2, Qt::Key_End);
        const QString chosen = w->list2->currentItem()->text();
        QVERIFY(w->cmdcan->isEnabled());
        w->cmdcan->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->cmdcan, Qt::Key_Return);
        // The expected rows are derived from the row that was really current, whichever of the two
        // End reached.
        QStringList left{second, first};
        left.removeOne(chosen);
        QCOMPARE(rowsOf(w->list2), left);
        // Still open, so Return went to the focused Remove and not to a button that closes the
        // window.
        QVERIFY(w->isVisible());

        // The arrows along the options reach the stop names: the name box is
        // shown, enabled and focused.
        w->option[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->option[0], Qt::Key_Right);
        QVERIFY(w->option[1]->isChecked());
        // An order mode leaves the focus on its option, so the arrows can go on to the next one.
        QCOMPARE(w->focusWidget(), w->option[1]);
        QTest::keyClick(w->option[1], Qt::Key_Right);
        QVERIFY(w->option[2]->isChecked());
        QCOMPARE(w->editor().mode(), int(ModeStopNames));
        QVERIFY(w->txtName->isVisible());
        QVERIFY(w->txtName->isEnabled());
        QCOMPARE(w->focusWidget(), w->txtName);
        typeName(*w, "Viola");
        QVERIFY(rowsOf(w->list2).contains("Viola"));
        QVERIFY(w->isVisible());

        // Return on a chosen name removes it, as its double-click does.
        w->list2->setFocus(Qt::TabFocusReason);
        // Typing letters in a list moves the current row to the matching text; that only chooses,
        // and the name stays until Return.
        QTest::keyClicks(w->list2, "Viola");
        QCOMPARE(w->list2->currentItem()->text(), QStringLiteral("Viola"));
        QVERIFY(rowsOf(w->list2).contains("Viola"));
        QTest::keyClick(w->list2, Qt::Key_Return);
        QVERIFY(!rowsOf(w->list2).contains("Viola"));
        QCOMPARE(w->focusWidget(), w->txtName);
        QVERIFY(w->isVisible());
    }

    // Clearing a vocabulary and confirming stores it empty.
    void clearedVocabularyIsStoredEmpty()
    {
        auto w = open();
        w->option[3]->click();
        w->cmdcant->click();
        QCOMPARE(w->list2->count(), 0);
        QVERIFY(w->txtName->isEnabled());
        // Leaves the emptied vocabulary before confirming, so the clearing has to survive a change
        // of mode. Both keyboard names from init() must be gone.
        w->option[0]->click();
        w->cmdok->click();
        QCOMPARE(m->basetastname[0], std::string());
        QCOMPARE(m->basetastname[1], std::string());
    }

    void escapeWithoutChangeClosesAtOnce()
    {
        auto w = open();
        // Looking at another mode is no change, hence no question on Escape.
        w->option[2]->click();
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(p.messages.empty());
        QCOMPARE(m->escflag, 0);
        QCOMPARE(m->modcfg, 0);
    }

    void escapeAfterChangeAsks()
    {
        auto w = open();
        w->option[4]->click();
        typeName(*w, "Solo");
        // One reply for each attempt: Escape is cancelled and keeps the edit, then the button is
        // confirmed and drops it.
        p.replies = {MsgResult::Cancel};
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(rowsOf(w->list2).contains("Solo"));
        p.replies = {MsgResult::Ok};
        w->cmdesc->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(p.messages.size(), size_t(2));
        // Solo would sort behind Bass and land at index 1, so an empty entry there shows that
        // nothing was stored.
        QCOMPARE(m->basegrpname[1], std::string());
        QCOMPARE(m->modcfg, 0);
    }

    void closeBoxAfterChangeAsks()
    {
        auto w = open();
        doubleClickRow(w->list1, 3);
        w->cmdok->setFocus();
        p.replies = {MsgResult::Cancel};
        // close() returns false when the window refuses, here because the question was answered
        // with Cancel.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        p.replies = {MsgResult::Ok};
        QVERIFY(w->close());
        QCOMPARE(p.messages.size(), size_t(2));
    }

    void importTakesAnOlderFilesVocabularies()
    {
        TempDir dir;
        m->cfgdir = dir.str();
        m->cfgrecover = 1;
        std::string older;
        for (int i = 0; i < 2048; ++i)
            older += (i == 1024 ? std::string("Echo") : i == 0 ? std::string("Gedackt") : std::string()) + "\r\n";
        dir.write("PLXCF_OLD.VBE", older);

        auto w = open();
        w->option[3]->click();
        w->cmdrecfile->click(); // the dialog was cancelled
        QCOMPARE(p.openRequests.size(), size_t(1));
        QCOMPARE(p.openRequests[0].filter, std::string("Marlune cfg file(PLXCF*.vbe)|PLXCF*.vbe"));
        QCOMPARE(p.openRequests[0].filterIndex, 1);
        QCOMPARE(m->cfgrecover, 1);

        p.openReplies = {dir.file("PLXCF_OLD.VBE")};
        w->cmdrecfile->click();
        QCOMPARE(rowsOf(w->list2), QStringList{"Echo"});
        // The import reaches the model without OK, replacing Great and Swell, and the visible list
        // follows.
        QCOMPARE(m->basetastname[0], std::string("Echo"));
        QCOMPARE(m->baseregname[0], std::string("Gedackt"));
        QCOMPARE(m->cfgrecover, 0);
        QVERIFY(!dir.read("PLXCF.VBE").empty()); // written at once
        // Annul keeps the import.
        w->cmdesc->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(m->basetastname[0], std::string("Echo"));
    }

    void helpShowsTheListTopic()
    {
        auto w = open();
        // Must be armed before the click: the help window is modal, so click() does not return
        // until something closes it.
        auto shownTitle = marlune::testing::closeNextModalWindow();
        w->cmdhlp->click();
        QCOMPARE(m->hlptopic, int(kHelpTopicList));
        QVERIFY2(shownTitle->endsWith(QStringLiteral("  -  HELP")), qPrintable(*shownTitle));
    }
};

// The Q_OBJECT class lives in this source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(BaseProfileWindowTest)
#include "tst_profiles_base.moc"
