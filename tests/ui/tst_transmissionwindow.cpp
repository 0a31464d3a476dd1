// The transmission window on the offscreen platform: what it shows when it
// opens, a whole transmission through START to a scripted control unit on
// the fake clock, STOP in the middle of one, a lost device, AUTOSET, the
// keys, and what closing writes back. The real serial port over a
// pseudo-terminal is tried in tst_transmission_pty.
#include "support/fakelink.h"
#include "support/txproject.h"
#include "support/txrig.h"
#include "transmission/qt/transmissionwindow.h"
#include "model/settingslist.h"
#include "ui/common/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <cstdlib>

using namespace marlune;
using namespace marlune::testing;

namespace {

constexpr std::int64_t kSecondUs = 1000000;

template <class W>
W *child(QWidget *w, const char *name)
{
    return w->findChild<W *>(QString::fromLatin1(name));
}
QPushButton *button(QWidget *w, const char *name) { return child<QPushButton>(w, name); }
QRadioButton *option(QWidget *w, const char *group, int i)
{
    return w->findChild<QRadioButton *>(QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(i));
}

} // namespace

class TransmissionWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Model> m;
    std::unique_ptr<RecordingPlatform> p;
    std::unique_ptr<FakePump> pump;
    std::unique_ptr<FakePort> port;
    std::unique_ptr<ControlUnit> unit;

    std::unique_ptr<TransmissionWindow> open()
    {
        auto w = std::make_unique<TransmissionWindow>(*m, *p, *port, *pump);
        w->link().pacer = [](std::int32_t) {};
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
        return w;
    }

private slots:
    void init()
    {
        m = transmissionProject();
        keyTexts(*m);
        m->cfgset[5] = "2"; // COM3 at 9600
        p = std::make_unique<RecordingPlatform>();
        pump = std::make_unique<FakePump>();
        port = std::make_unique<FakePort>(*pump);
        unit = std::make_unique<ControlUnit>();
        port->unit = [this](std::uint8_t b) { return unit->feed(b); };
        unit->ident = "20";
        unit->part1Length = 3584 + 14 * 2 + 2;
        unit->part2Length = 18 * 20 + 2;
    }
    void cleanup()
    {
        unit.reset();
        port.reset();
        pump.reset();
        p.reset();
        m.reset();
    }

    void opensWithThePortSpeedAndTargetsOfTheSettings()
    {
        m->cfgset[5] = "14";
        m->txtarget = 1;
        auto w = open();
        QVERIFY(p->messages.empty());
        QVERIFY(option(w.get(), "Option2", 2)->isChecked());
        QVERIFY(option(w.get(), "Option4", 1)->isChecked());
        QCOMPARE(w->link().txdelay, 2500);
        QCOMPARE(w->link().portSlot, 3);
        for (int j = 0; j < 6; ++j)
            QCOMPARE(option(w.get(), "Option1", j)->isEnabled(), j <= 1);
        QVERIFY(option(w.get(), "Option1", 1)->isChecked());
        QVERIFY(button(w.get(), "cmdstart")->isEnabled());
        QVERIFY(button(w.get(), "cmdstop")->isEnabled());
        QVERIFY(!button(w.get(), "cmdstopaut")->isEnabled());
        QCOMPARE(option(w.get(), "Option2", 2)->text(), QStringLiteral("<TXCOM1>3"));
        // The slot's tooltip names the device and says it is there.
        ::setenv("MARLUNE_COM3", "/dev/null", 1);
        auto w1 = open();
        QCOMPARE(option(w1.get(), "Option2", 2)->toolTip(), QStringLiteral("/dev/null - <TXPORTOK>"));
        ::unsetenv("MARLUNE_COM3");
        ::setenv("MARLUNE_COM4", "/dev/no-such-port", 1);
        auto w2 = open();
        QCOMPARE(option(w2.get(), "Option2", 3)->toolTip(), QStringLiteral("/dev/no-such-port - <TXPORTNO>"));
        ::unsetenv("MARLUNE_COM4");
    }

    void uncalibratedPacingKeepsStartDisabled()
    {
        m->cfgset[0] = " 0 0";
        auto w = open();
        QCOMPARE(p->messages.size(), std::size_t(1));
        QCOMPARE(p->messages[0].text, std::string("<TXAUTNOK>\n<TXAUTNOK1>"));
        QCOMPARE(p->messages[0].icon, MsgIcon::Information);
        QVERIFY(!button(w.get(), "cmdstart")->isEnabled());
        QVERIFY(!button(w.get(), "cmdstop")->isEnabled());
        QVERIFY(button(w.get(), "cmdaut")->isEnabled());
        QVERIFY(button(w.get(), "cmdesc")->isEnabled());
    }

    void unconfirmedTablePKeepsStartDisabled()
    {
        m->tabprows[19] = "R20   ..........";
        auto w = open();
        QVERIFY(!button(w.get(), "cmdstart")->isEnabled());
        QVERIFY(button(w.get(), "cmdaut")->isEnabled());
    }

    void keptTargetNotOfferedFallsBackToTheConsole()
    {
        m->ncorg = 2;
        m->sysmode = 1;
        m->txtarget = 1;
        auto w = open();
        QVERIFY(!option(w.get(), "Option1", 1)->isEnabled());
        QVERIFY(option(w.get(), "Option1", 0)->isChecked());
        QVERIFY(!option(w.get(), "Option1", 1)->isChecked());
        QCOMPARE(m->txtarget, 0);
    }

    void startSendsTheProjectAndTheUnitAcceptsIt()
    {
        auto w = open();
        bool refusedWhileRunning = false;
        pump->onEvent = [&] {
            if (unit->bytesSeen > 2000 && !refusedWhileRunning) {
                w->close(); // the close box
                refusedWhileRunning = w->isVisible() && !button(w.get(), "cmdesc")->isEnabled() &&
                                      !button(w.get(), "cmdaut")->isEnabled() &&
                                      !option(w.get(), "Option2", 0)->isEnabled();
            }
        };
        const std::int64_t t0 = pump->now;
        QTest::mouseClick(button(w.get(), "cmdstart"), Qt::LeftButton);
        pump->onEvent = nullptr;

        QVERIFY(refusedWhileRunning);
        QVERIFY(unit->part1Ok);
        QVERIFY(unit->part2Ok);
        QCOMPARE(unit->commands, (std::vector<std::string>{"30", "31", "35", "36"}));
        QCOMPARE(p->messages.size(), std::size_t(1));
        QCOMPARE(p->messages[0].text, std::string("<TXEND>"));
        // The unit's pauses: 2 + 0.5 + 1 + 2 s and the 3 s of its memory write.
        QVERIFY(pump->now - t0 >= 8 * kSecondUs + kSecondUs / 2);
        // Ready for the next run, the port released.
        QVERIFY(button(w.get(), "cmdstart")->isEnabled());
        QVERIFY(button(w.get(), "cmdesc")->isEnabled());
        QCOMPARE(child<QLabel>(w.get(), "Label1_0")->text(), QStringLiteral(" "));
        QCOMPARE(child<QProgressBar>(w.get(), "ProgressBar1")->value(), 0);
        QVERIFY(!port->isOpen());
    }

    // A screen reader hears what the status lines say while a transmission
    // runs: each line's description follows its text, and every control
    // that changes during the run has a name saying what it is.
    void statusLinesAndProgressSpeakToScreenReaders()
    {
        auto w = open();
        auto *line1 = child<QLabel>(w.get(), "Label1_1");
        auto *bar = child<QProgressBar>(w.get(), "ProgressBar1");
        auto accessible = [](QWidget *widget, QAccessible::Text what) {
            return QAccessible::queryAccessibleInterface(widget)->text(what);
        };
        QCOMPARE(accessible(child<QLabel>(w.get(), "Label1_0"), QAccessible::Name), QStringLiteral("<TXSTATE> 1"));
        QCOMPARE(accessible(line1, QAccessible::Name), QStringLiteral("<TXSTATE> 2"));
        QCOMPARE(accessible(bar, QAccessible::Name), QStringLiteral("<TXPROGR>"));
        QCOMPARE(QAccessible::queryAccessibleInterface(bar)->role(), QAccessible::ProgressBar);

        QStringList heard;
        pump->onEvent = [&] {
            const QString said = accessible(line1, QAccessible::Description);
            if (said == line1->text() && !said.trimmed().isEmpty() && (heard.isEmpty() || heard.last() != said))
                heard << said;
        };
        QTest::mouseClick(button(w.get(), "cmdstart"), Qt::LeftButton);
        pump->onEvent = nullptr;
        QVERIFY(p->messages.size() == 1 && p->messages[0].text == "<TXEND>");
        // The handshake, the file lines of both parts and the memory display.
        QVERIFY(heard.size() >= 4);
        QVERIFY(heard.filter(QStringLiteral(" EEPROM SETUP ")).size() > 0);
    }

    // Its border is fixed: the design size in the normal window mode, which
    // a window manager offers neither to resize nor to maximise; the whole
    // screen in the full-screen mode.
    void keepsItsDesignSizeOrTakesTheWholeScreen()
    {
        setWindowModeSetting(*m, 3);
        {
            auto w = open();
            const QSize design(twipsToPixels(9585, w.get()), twipsToPixels(7240, w.get()));
            QCOMPARE(w->size(), design);
            QCOMPARE(w->minimumSize(), design);
            QCOMPARE(w->maximumSize(), design);
            QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
            QVERIFY(!(w->windowState() & Qt::WindowMaximized));
        }
        setWindowModeSetting(*m, 2);
        auto w = open();
        QVERIFY(w->windowState() & Qt::WindowMaximized);
    }

    void stopInPartOneEndsQuietlyAndReleasesThePort()
    {
        auto w = open();
        pump->onEvent = [&] {
            if (unit->part1.size() > 1000 && button(w.get(), "cmdstop")->isEnabled())
                QTest::mouseClick(button(w.get(), "cmdstop"), Qt::LeftButton);
        };
        QTest::mouseClick(button(w.get(), "cmdstart"), Qt::LeftButton);
        pump->onEvent = nullptr;
        QVERIFY(p->messages.empty());
        QVERIFY(unit->part1.size() < unit->part1Length);
        QVERIFY(!port->isOpen());
        QVERIFY(button(w.get(), "cmdstart")->isEnabled());
        QVERIFY(button(w.get(), "cmdesc")->isEnabled());
    }

    // By keys alone: Space on START TX, then Space on STOP TX, which the
    // focus reaches when START turns off; when the run has ended the focus
    // is on a button that works, so Escape closes the window.
    void startAndStopByKeysKeepTheFocusInTheWindow()
    {
        auto w = open();
        button(w.get(), "cmdstart")->setFocus(Qt::TabFocusReason);
        QWidget *focusDuringRun = nullptr;
        pump->onEvent = [&] {
            if (unit->part1.size() > 1000 && focusDuringRun == nullptr) {
                focusDuringRun = QApplication::focusWidget();
                if (focusDuringRun != nullptr)
                    QTest::keyClick(focusDuringRun, Qt::Key_Space);
            }
        };
        QTest::keyClick(button(w.get(), "cmdstart"), Qt::Key_Space);
        pump->onEvent = nullptr;
        QCOMPARE(focusDuringRun, static_cast<QWidget *>(button(w.get(), "cmdstop")));
        QVERIFY(unit->part1.size() < unit->part1Length);
        QVERIFY(!port->isOpen());
        QWidget *after = QApplication::focusWidget();
        QVERIFY(after != nullptr);
        QVERIFY(after->isEnabled());
        QCOMPARE(after->window(), static_cast<QWidget *>(w.get()));
        QTest::keyClick(after, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // The cable pulled in the middle of part 1: the run ends at once with
    // the port's message alone, the port is released, and START works again
    // once the unit is back.
    void deviceLostInPartOneEndsWithThePortMessage()
    {
        auto w = open();
        port->failAt = 1000;
        QTest::mouseClick(button(w.get(), "cmdstart"), Qt::LeftButton);

        QVERIFY(unit->part1.size() < unit->part1Length);
        QCOMPARE(p->messages.size(), std::size_t(1));
        QCOMPARE(p->messages[0].text, std::string("<msgtxerr1>"));
        QCOMPARE(p->messages[0].icon, MsgIcon::Error);
        QVERIFY(!port->isOpen());
        QVERIFY(button(w.get(), "cmdstart")->isEnabled());
        QVERIFY(button(w.get(), "cmdesc")->isEnabled());
        QVERIFY(option(w.get(), "Option2", 0)->isEnabled());
        QCOMPARE(child<QLabel>(w.get(), "Label1_0")->text(), QStringLiteral(" "));
        QCOMPARE(child<QLabel>(w.get(), "Label1_1")->text(), QStringLiteral(" "));
        QCOMPARE(child<QProgressBar>(w.get(), "ProgressBar1")->value(), 0);

        // The unit back on the line.
        port->failAt = -1;
        *unit = ControlUnit{};
        unit->part1Length = 3584 + 14 * 2 + 2;
        unit->part2Length = 18 * 20 + 2;
        p->messages.clear();
        QTest::mouseClick(button(w.get(), "cmdstart"), Qt::LeftButton);
        QVERIFY(unit->part1Ok);
        QVERIFY(unit->part2Ok);
        QCOMPARE(p->messages.size(), std::size_t(1));
        QCOMPARE(p->messages[0].text, std::string("<TXEND>"));
    }

    // Exactly one speed option is checked, and it is the speed the link
    // uses and the one closing stores: when the settings hold 19200, after
    // a click, after AUTOSET, and after an AUTOSET the port refused.
    void speedShownIsTheSpeedUsedAndStored()
    {
        m->cfgset[5] = "14"; // COM3 at 19200
        auto w = open();
        QRadioButton *s9600 = option(w.get(), "Option4", 0);
        QRadioButton *s19200 = option(w.get(), "Option4", 1);
        QVERIFY(s19200->isChecked());
        QVERIFY(!s9600->isChecked());
        QCOMPARE(w->link().speed, 1);
        QCOMPARE(w->link().txdelay, 2500);

        s9600->click();
        QVERIFY(s9600->isChecked());
        QVERIFY(!s19200->isChecked());
        QCOMPARE(w->link().speed, 0);
        QCOMPARE(w->link().txdelay, 5000);
        w->close();
        QCOMPARE(m->cfgset[5], std::string(" 2"));
        QCOMPARE(m->txbaud, 0);

        // AUTOSET goes through both speeds and ends on 19200.
        auto w2 = open();
        QVERIFY(option(w2.get(), "Option4", 0)->isChecked());
        port->unit = nullptr;
        // A slow line: every run lasts 13 s or more, so each speed ends
        // after two runs with the count 1.
        port->byteCostUs = [&] { return w2->link().speed == 0 ? 2600 : 1300; };
        p->replies = {MsgResult::Yes};
        QTest::mouseClick(button(w2.get(), "cmdaut"), Qt::LeftButton);
        QCOMPARE(w2->link().txdelays, (std::array<std::int32_t, 2>{1, 1}));
        QCOMPARE(p->messages.back().icon, MsgIcon::Information); // the closing message
        QVERIFY(option(w2.get(), "Option4", 1)->isChecked());
        QVERIFY(!option(w2.get(), "Option4", 0)->isChecked());
        QCOMPARE(w2->link().speed, 1);
        w2->close();
        QCOMPARE(m->cfgset[5], std::string(" 14"));
        QCOMPARE(m->txbaud, 1);

        // A port that cannot be opened ends AUTOSET at its first speed,
        // which stays shown with its stored count.
        auto w3 = open();
        port->openError = PortErrUnavailable;
        p->messages.clear();
        p->replies = {MsgResult::Yes};
        QTest::mouseClick(button(w3.get(), "cmdaut"), Qt::LeftButton);
        QCOMPARE(p->messages.size(), std::size_t(2));
        QCOMPARE(p->messages[1].text, std::string("<msgtxerr1>"));
        QVERIFY(option(w3.get(), "Option4", 0)->isChecked());
        QVERIFY(!option(w3.get(), "Option4", 1)->isChecked());
        QCOMPARE(w3->link().txdelay, w3->link().txdelays[0]);
        QVERIFY(button(w3.get(), "cmdaut")->isEnabled());
        QVERIFY(button(w3.get(), "cmdesc")->isEnabled());
    }

    void partialOptionStandsOutInRed()
    {
        auto w = open();
        QRadioButton *partial = option(w.get(), "Option3", 1);
        partial->click();
        QCOMPARE(partial->palette().color(QPalette::Window), QColor(255, 0, 0));
        option(w.get(), "Option3", 0)->click();
        QCOMPARE(partial->palette().color(QPalette::Window), kFaceColour);
    }

    void closingWritesThePortOnlyWhenChanged()
    {
        {
            auto w = open();
            w->close();
            QCOMPARE(m->modcfg, 0);
            QCOMPARE(m->cfgset[5], std::string("2"));
        }
        auto w = open();
        option(w.get(), "Option2", 5)->click();
        option(w.get(), "Option4", 1)->click();
        QTest::mouseClick(button(w.get(), "cmdesc"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(m->cfgset[5], std::string(" 17"));
        QCOMPARE(m->modcfg, -1);
        QCOMPARE(m->txport, 5);
        QCOMPARE(m->txbaud, 1);
    }
};

QTEST_MAIN(TransmissionWindowTest)
#include "tst_transmissionwindow.moc"
