// The main window's dispatcher, menu enabling, picture strip, tooltips and
// start-up wipe.
#include "mainwindowfixture.h"
#include "model/cells.h"
#include "ui/common/twips.h"
#include "setup/qt/mainwindowparts.h"
#include "support/recordingplatform.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace marlune;
using namespace marlune::testing;
using MI = MenuItem;

namespace {

// A real modal window that closes itself as soon as it is shown.
void showModalBriefly(QWidget *parent)
{
    // The timer is armed before exec() and fires once the dialog's own event loop runs, so exec()
    // returns by itself. Without it the nested loop would wait for a user and the test would hang.
    QDialog dlg(parent);
    QTimer::singleShot(0, &dlg, &QDialog::reject);
    dlg.exec();
}

} // namespace

// Runs once per test function, and per data row, between init() and cleanup(). The tests call
// registerFakes() themselves when they need the hooks and may then replace single hooks with their
// own.
class MainWindowDispatch : public QObject, private MainWindowRig {
    Q_OBJECT

    std::vector<WindowCode> opened;
    std::vector<FileCommand> fileCommands;

    // Hooks are assigned on the window that init() has just started, so this must be called again
    // in a new test. A hook assigned later in the test replaces the fake.
    void registerFakes()
    {
        // Besides recording the code, the fake leaves escflag at -1 and puts up a real modal
        // window, so that openwindow() has a flag to clear and real activation events to deal
        // with.
        w->hooks().showWindow = [this](WindowCode code) {
            opened.push_back(code);
            m->escflag = -1;
            showModalBriefly(w.get());
        };
        w->hooks().fileCommand = [this](FileCommand c) { fileCommands.push_back(c); };
        // An empty string means the test found no fault: Print goes on to its window and the test
        // command reports success. Any other text counts as a fault.
        w->hooks().globalTest = [] { return std::string(); };
    }

private slots:
    void init()
    {
        opened.clear();
        fileCommands.clear();
        // The callback fills the model during start(). If start() fails, QVERIFY makes init() fail
        // and Qt Test skips the test function.
        QVERIFY(start([](Model &model) {
            smallProject(model);
            // These two texts name the strip buttons Keyboards and Stops. The accessible name is
            // the bare text, while the tooltip box puts two spaces on either side of it.
            model.ling.lingtext["MTBFU1"] = "Keyboards";
            model.ling.lingtext["MTBFU2"] = "Stops";
        }));
    }
    void cleanup() { stop(); }

    void menusFollowTheProject()
    {
        registerFakes();
        w->tick();
        QVERIFY(w->menuAction(MI::Keyboards)->isEnabled());
        QVERIFY(w->menuAction(MI::OutputGroups)->isEnabled());
        QVERIFY(w->menuAction(MI::CombinationLines)->isEnabled());
        QVERIFY(w->menuAction(MI::Save)->isEnabled());
        QVERIFY(!w->menuAction(MI::Language)->isEnabled()); // the files are named
        QVERIFY(!w->menuAction(MI::Reversibles)->isEnabled()); // push buttons
        QVERIFY(w->stripButtonWidget(StripId::CombinationLines)->isEnabled());
        QVERIFY(!w->stripButtonWidget(StripId::Language)->isEnabled());
        // Changing the model alone does nothing to the widgets; the next tick() reads it. corgsel
        // counts from 0, so 1 selects body 2.
        m->ncorg = 2;
        m->corgsel = 1;
        w->tick();
        for (MI i : {MI::FileMenu, MI::ProfileMenu, MI::TablePMenu, MI::ProjectStructure, MI::Transmission,
                     MI::Print})
            QVERIFY(!w->menuAction(i)->isEnabled());
        QVERIFY(!w->stripButtonWidget(StripId::New)->isEnabled());
        QVERIFY(!w->stripButtonWidget(StripId::Transmission)->isEnabled());
        QVERIFY(w->stripButtonWidget(StripId::Stops)->isEnabled());
        QVERIFY(!w->stripButtonWidget(StripId::CombinationLines)->isEnabled()); // body 2 has no groups
        // ncorg stays 2 here. That the commands come back shows that the selected body turned them
        // off, not the number of bodies.
        m->corgsel = 0;
        w->tick();
        QVERIFY(w->menuAction(MI::Transmission)->isEnabled());
        QVERIFY(w->stripButtonWidget(StripId::New)->isEnabled());
        QCOMPARE(w->stripButtonWidget(StripId::New)->look(), int(LookNormal));
    }

    void everyClosedWindowActivatesOnce()
    {
        registerFakes();
        for (WindowCode code : kWindowCodes) {
            // The counter keeps growing through the loop, so it is compared with its value just
            // before the call.
            const int before = w->activationCount();
            // Each code stores a different number, so a row left over from the previous round
            // fails the comparison below. With codeIndex 4 the cell is 5 and the row must read 5 +
            // 32 - 1 = 36.
            m->tasttab[tastrecBase(1)] = static_cast<Cell>(codeIndex(code) + 1);
            w->openwindow(code);
            QCOMPARE(opened.back(), code);
            QCOMPARE(w->activationCount(), before + 1);
            // The fake window left -1 here, so 0 proves that openwindow() cleared the flag after
            // the window closed.
            QCOMPARE(m->escflag, 0);
            QVERIFY(w->menuTimerActive());
            // The lists show what the window changed.
            QCOMPARE(rowText(w->list(3), 0), QString::number(codeIndex(code) + 1 + 32 - 1));
            // No second activation waits among the events the closed
            // window left behind.
            QCoreApplication::sendPostedEvents();
            // Both queues are emptied before counting again: events already posted, then what the
            // window system delivers for the closed dialog.
            QCoreApplication::processEvents();
            QCOMPARE(w->activationCount(), before + 1);
        }
    }

    void printRefusedByTheTest()
    {
        registerFakes();
        int tests = 0;
        // Replaces the passing test of registerFakes() with one that reports a fault and counts
        // its calls; Print must ask exactly once.
        w->hooks().globalTest = [&] {
            ++tests;
            return std::string("fault");
        };
        const int before = w->activationCount();
        w->openwindow(WindowCode::Print);
        QCOMPARE(tests, 1);
        QVERIFY(opened.empty());
        // No window was shown, so nothing closed and there is no activation to count. The menu
        // timer must be active on this path too.
        QCOMPARE(w->activationCount(), before);
        QVERIFY(w->menuTimerActive());
    }

    void preparationsOfTheCodes()
    {
        registerFakes();
        int lineCommand = -5;
        bool busy = false;
        // The state is read from inside the hook because it matters at the moment the window
        // opens; busy, for one, is already off again when openwindow() returns.
        w->hooks().showWindow = [&](WindowCode) {
            lineCommand = m->xchgblk[xchg::Command];
            busy = p->busy;
        };
        // Neither 7 nor the starting value -5 can pass for the expected 0: the first would mean
        // the command was not reset, the second that the hook did not run.
        m->xchgblk[xchg::Command] = 7;
        w->openwindow(WindowCode::CombinationLines);
        QCOMPARE(lineCommand, 0);
        QVERIFY(busy);
        QVERIFY(!p->busy);

        // Before transmission the further bodies get their addresses; the
        // organ list still shows body 1.
        m->ncorg = 3;
        // Indexes 1 and 2 are bodies 2 and 3. Both get one group with five outputs and no first
        // address, which leaves the numbering to openwindow().
        for (int b = 1; b <= 2; ++b) {
            m->grptab[b][grp::Count] = 1;
            m->grptab[b][grprecBase(1) + grprec::Outputs] = 5;
            m->grptab[b][grprecBase(1) + grprec::OutFirst] = kUnset;
        }
        std::array<int, 2> seen{};
        w->hooks().showWindow = [&](WindowCode) {
            seen = {m->grptab[1][grprecBase(1) + grprec::OutLast], m->grptab[2][grprecBase(1) + grprec::OutLast]};
        };
        w->openwindow(WindowCode::Transmission);
        // Five outputs counted from 0 end at 4. Both bodies expect 4, so the numbering starts
        // afresh in each; running on would give 9 for the second.
        QCOMPARE(seen, (std::array<int, 2>{4, 4}));
        QCOMPARE(rowText(w->list(9), 0), QStringLiteral("11"));
    }

    void languageWindowResult()
    {
        registerFakes();
        int reloads = 0;
        // The fake reload changes a caption text, so the frame title at the end proves that the
        // captions are set again after the reload and not before it.
        w->hooks().reloadLanguage = [&] {
            ++reloads;
            m->ling.lingtext["INGCONS"] = "Console inputs";
        };
        w->hooks().showWindow = [&](WindowCode) {
            // The result must be 0 whenever the window opens, or an old answer could be taken for
            // a new one. A failing QCOMPARE here leaves just the lambda, but the test still counts
            // as failed.
            QCOMPARE(m->lingresult, 0);
            m->lingresult = 1;
        };
        w->openwindow(WindowCode::Language);
        QCOMPARE(reloads, 0);
        // Result 1 above caused no reload; -2 must cause exactly one.
        w->hooks().showWindow = [&](WindowCode) { m->lingresult = -2; };
        w->openwindow(WindowCode::Language);
        QCOMPARE(reloads, 1);
        QCOMPARE(w->frame(1)->title(), QStringLiteral("Console inputs"));
    }

    void stripButtonRunsItsCommand()
    {
        registerFakes();
        w->tick();
        StripButtonWidget *b = w->stripButtonWidget(StripId::Stops);
        QVERIFY(b->isEnabled());
        // Press and release are sent separately so that the pressed look can be seen between them.
        // The command runs on the release, and the fake window has closed by the time
        // mouseRelease() returns.
        QTest::mousePress(b, Qt::LeftButton);
        QCOMPARE(b->look(), int(LookPressed));
        QTest::mouseRelease(b, Qt::LeftButton);
        QCOMPARE(opened, (std::vector<WindowCode>{WindowCode::Stops}));
        QCOMPARE(b->look(), int(LookNormal));
        // A right click must not press the button; it ends with the hover look because the pointer
        // is on it.
        QTest::mouseClick(w->stripButtonWidget(StripId::AdjustableCombinations), Qt::RightButton);
        QCOMPARE(w->stripButtonWidget(StripId::AdjustableCombinations)->look(), int(LookHover));
        QTest::mouseClick(w->stripButtonWidget(StripId::Open), Qt::LeftButton);
        QCOMPARE(fileCommands, (std::vector<FileCommand>{FileOpen}));
        // The open dialog of New and Open greys the strip until the next tick.
        w->disableStripForDialog();
        QVERIFY(!w->stripButtonWidget(StripId::Exit)->isEnabled());
        w->tick();
        QVERIFY(w->stripButtonWidget(StripId::Exit)->isEnabled());
        // Exit works on every tick, and so it looks.
        QCOMPARE(w->stripButtonWidget(StripId::Exit)->look(), int(LookNormal));
        QVERIFY(w->stripButtonWidget(StripId::New)->isEnabled());
    }

    void stripButtonsAreButtonsTheKeyboardReaches()
    {
        registerFakes();
        w->setcaption(); // the tooltip texts came after the window
        w->tick();
        // Qt gives keyboard focus to a widget of the active window, so the focus checks below
        // depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        StripButtonWidget *keyboards = w->stripButtonWidget(StripId::Keyboards);
        // A screen reader finds a button named by its tooltip.
        QVERIFY(qobject_cast<QToolButton *>(keyboards));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(keyboards);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Keyboards"));
        // Tab walks the strip with the tooltip; Space presses and releases.
        keyboards->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->tipState().tipbutton, StripId::Keyboards);
        QTest::keyClick(keyboards, Qt::Key_Tab);
        StripButtonWidget *stops = w->stripButtonWidget(StripId::Stops);
        QCOMPARE(QApplication::focusWidget(), stops);
        QCOMPARE(w->tipState().tipbutton, StripId::Stops);
        // Just the text is compared here; when the box becomes visible is checked in
        // tooltipShowsOnTheThirdTick().
        QCOMPARE(w->tooltipBox()->text(), QStringLiteral("  Stops  "));
        QTest::keyPress(stops, Qt::Key_Space);
        QCOMPARE(stops->look(), int(LookPressed));
        QTest::keyRelease(stops, Qt::Key_Space);
        QCOMPARE(opened, (std::vector<WindowCode>{WindowCode::Stops}));
        QCOMPARE(stops->look(), int(LookNormal));
    }

    // Return and Enter press a focused strip button, as every other focused
    // button of the program.
    void returnPressesAFocusedStripButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::NoModifier);
        // Qt marks the Enter key of the number pad with KeypadModifier, so the button has to
        // accept that modifier while still refusing Control.
        QTest::newRow("Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void returnPressesAFocusedStripButton()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        registerFakes();
        w->tick();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        StripButtonWidget *stops = w->stripButtonWidget(StripId::Stops);
        stops->setFocus(Qt::TabFocusReason);
        QTest::keyClick(stops, Qt::Key(key), modifiers);
        QCOMPARE(opened, (std::vector<WindowCode>{WindowCode::Stops}));
        QCOMPARE(stops->look(), int(LookNormal));
        StripButtonWidget *open = w->stripButtonWidget(StripId::Open);
        open->setFocus(Qt::TabFocusReason);
        QTest::keyClick(open, Qt::Key(key), modifiers);
        QCOMPARE(fileCommands, (std::vector<FileCommand>{FileOpen}));
        // With Control held the key is not the button's.
        QTest::keyClick(stops, Qt::Key(key), modifiers | Qt::ControlModifier);
        QCOMPARE(opened.size(), std::size_t(1));
    }

    void languageButtonShowsTheFlagOfTheLanguageInUse()
    {
        StripButtonWidget *b = w->stripButtonWidget(StripId::Language);
        // Draws the expected picture with the button's own look, size and pixel ratio, so that the
        // language is the one thing that can differ. Both images go to RGB32 because QImage's
        // comparison also takes the format into account.
        auto shows = [b](int language) {
            const QImage drawn =
                stripIcon(StripId::Language, b->look(), b->size(), b->devicePixelRatioF(), language).toImage();
            return b->grab().toImage().convertToFormat(QImage::Format_RGB32) ==
                   drawn.convertToFormat(QImage::Format_RGB32);
        };
        m->cfgset[4] = "3";
        w->setcaption();
        QVERIFY(shows(3));
        // The negative checks show that the comparison can tell flags apart; after the change to 1
        // they also show that the old flag is gone.
        QVERIFY(!shows(0));
        m->cfgset[4] = "1";
        w->setcaption();
        QVERIFY(shows(1));
        QVERIFY(!shows(3));
    }

    void tooltipShowsOnTheThirdTick()
    {
        registerFakes();
        w->tick();
        w->showtip(StripId::Keyboards);
        QCOMPARE(w->stripButtonWidget(StripId::Keyboards)->look(), int(LookHover));
        w->tick();
        w->tick();
        QVERIFY(w->tooltipBox()->isHidden());
        // Called between the second and third tick on purpose: if it restarted the count, the box
        // would still be hidden after the next tick.
        w->showtip(StripId::Keyboards); // moving within the button restarts nothing
        w->tick();
        QVERIFY(w->tooltipBox()->isVisible());
        QCOMPARE(w->tooltipBox()->text(), QStringLiteral("  Keyboards  "));
        QCOMPARE(w->tooltipBox()->x(), w->stripButtonWidget(StripId::Keyboards)->x());
        // Onto the next button: the shown tooltip moves at once.
        w->showtip(StripId::Stops);
        QCOMPARE(w->tooltipBox()->text(), QStringLiteral("  Stops  "));
        QCOMPARE(w->stripButtonWidget(StripId::Keyboards)->look(), int(LookNormal));
        // The strip background hides it and gives the button its normal look.
        QTest::mouseMove(w->stripWidget(), QPoint(w->stripWidget()->width() - 5, 5));
        QVERIFY(w->tooltipBox()->isHidden());
        QVERIFY(w->tipState().tipbutton == StripId::None);
        QCOMPARE(w->stripButtonWidget(StripId::Stops)->look(), int(LookNormal));
        // The dispatcher hides a pending tooltip.
        w->showtip(StripId::OutputGroups);
        // The tooltip for this button is still waiting for its ticks, so opening the window must
        // cancel the wait and not merely hide a visible box.
        w->openwindow(WindowCode::OutputGroups);
        QCOMPARE(w->tipState().tippending, 0);
        QVERIFY(w->tooltipBox()->isHidden());
    }

    void windowModeToggle()
    {
        QAction *full = w->menuAction(MI::FullScreen);
        full->trigger();
        // The setting is kept as text with a leading blank, " 2" for full screen and " 3" for the
        // normal window, while winmode holds the plain number.
        QCOMPARE(m->cfgset[2], std::string(" 2"));
        QVERIFY(full->isChecked());
        full->trigger();
        QCOMPARE(m->cfgset[2], std::string(" 3"));
        QCOMPARE(m->winmode, 3);
        QVERIFY(!full->isChecked());
        QCOMPARE(m->modcfg, -1);
        // Only the corner is compared, so the width and height of 1 are fillers.
        QCOMPARE(w->frame(1)->pos(), twipsRect(30, 1180, 1, 1, w.get()).topLeft());
    }

    void reopenSwitch()
    {
        QAction *reopen = w->menuAction(MI::Reopen);
        // The state at the start is read rather than assumed: a checked switch must store "0", an
        // unchecked one "1". Unlike the window mode, this text has no leading blank.
        const bool was = reopen->isChecked();
        reopen->trigger();
        QCOMPARE(m->cfgset[8], std::string(was ? "0" : "1"));
        QCOMPARE(m->modcfg, -1);
    }

    void globalTestCommand()
    {
        registerFakes();
        m->ling.lingtext["msgtestOK"] = "All right";
        m->ling.lingtext["msgtesint"] = "Test";
        w->menuAction(MI::GlobalTest)->trigger();
        QCOMPARE(p->messages.size(), std::size_t{1});
        QCOMPARE(p->messages[0].text, std::string("All right"));
        QCOMPARE(p->messages[0].title, std::string("Test"));
        // With a fault the command adds no message of its own, so the count stays at the one from
        // the passing run.
        w->hooks().globalTest = [] { return std::string("fault"); };
        w->menuAction(MI::GlobalTest)->trigger();
        QCOMPARE(p->messages.size(), std::size_t{1});
    }
};

// The start-up picture and its wipe, on a window of its own.
class StartupWipe : public QObject {
    Q_OBJECT
private slots:
    void wipeAnimatesAndLocksCommands()
    {
        auto m = std::make_unique<Model>();
        RecordingPlatform p;
        // The window works on this model and platform by reference. Declared after them, it is
        // destroyed first.
        MainWindow w(*m, p);
        smallProject(*m);
        // The first number decides about the animation: 450 is enough for it, 449 in the next test
        // is not.
        m->cfgset[0] = " 450 3";
        int opened = 0;
        w.hooks().showWindow = [&](WindowCode) { ++opened; };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.activationCount(), 1);
        // While the picture is shown the menus keep the no-project states.
        const std::string base = m->prjbase;
        // One tick without a project turns the menus off. The project is then put back, so the
        // menu that stays disabled after the second tick is held by the picture.
        m->prjbase.clear();
        w.tick();
        m->prjbase = base;
        w.tick();
        QVERIFY(!w.menuAction(MI::FunctionsMenu)->isEnabled());
        bool sawWipe = false;
        // wipestart() does not return until the wipe is over but handles events meanwhile, so this
        // timer fires in the middle of it. The window asked for there must be refused, which
        // leaves opened at 0.
        QTimer::singleShot(30, &w, [&] {
            sawWipe = w.wipeRunning();
            w.openwindow(WindowCode::Keyboards);
        });
        w.wipestart(WipeMode::Animated);
        QVERIFY(sawWipe);
        QCOMPARE(opened, 0);
        QVERIFY(!w.startupPictureVisible());
        for (int f = 1; f <= 4; ++f)
            QVERIFY(w.frame(f)->isVisible());
        QCOMPARE(rowText(w.list(3), 0), QStringLiteral("92"));
        QVERIFY(!p.busy);
        // A later call does nothing at all.
        w.wipestart(WipeMode::Animated);
        // The same tick that left the menu disabled under the picture now enables it.
        w.tick();
        QVERIFY(w.menuAction(MI::FunctionsMenu)->isEnabled());
    }

    void uncalibratedMachineSkipsTheAnimation()
    {
        auto m = std::make_unique<Model>();
        RecordingPlatform p;
        MainWindow w(*m, p);
        smallProject(*m);
        m->cfgset[0] = " 449 3";
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool sawWipe = false;
        // With no delay the timer is due at the first events wipestart() might handle, early
        // enough to catch even a short wipe.
        QTimer::singleShot(0, &w, [&] { sawWipe = w.wipeRunning(); });
        w.wipestart(WipeMode::Animated);
        QVERIFY(!sawWipe);
        QVERIFY(!w.startupPictureVisible());
    }
};

// Two test classes share this program, hence a main() of its own instead of QTEST_MAIN. The
// application object must exist before any widget is made.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        MainWindowDispatch t;
        // qExec() returns the number of failures. Joined with |=, the status is nonzero if either
        // class fails, but it is no total: 1 and 1 give 1.
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        StartupWipe t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}
#include "tst_mainwindow_dispatch.moc"
