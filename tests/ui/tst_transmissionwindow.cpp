// The transmission window on the offscreen platform: what it shows when it
// opens, a whole transmission through START to a control unit on a
// pseudo-terminal, STOP in the middle of one, and what closing writes back.
#include "support/ptyunit.h"
#include "support/txproject.h"
#include "support/txrig.h"
#include "transmission/qt/transmissionwindow.h"
#include "ui/common/twips.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <cstdlib>

using namespace marlune;
using namespace marlune::testing;

namespace {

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
    std::unique_ptr<PtyUnit> far;

    std::unique_ptr<TransmissionWindow> open()
    {
        auto w = std::make_unique<TransmissionWindow>(*m, *p);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("window not exposed");
        return w;
    }

private slots:
    void init()
    {
        m = transmissionProject();
        keyTexts(*m);
        m->cfgset[5] = "2"; // COM3 at 9600
        p = std::make_unique<RecordingPlatform>();
        far = std::make_unique<PtyUnit>();
        QVERIFY(far->ok());
        ::setenv("MARLUNE_COM3", far->device.toLocal8Bit().constData(), 1);
        far->unit.ident = "20";
        far->unit.part1Length = 3584 + 14 * 2 + 2;
        far->unit.part2Length = 18 * 20 + 2;
    }
    void cleanup()
    {
        ::unsetenv("MARLUNE_COM3");
        far.reset();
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
        QCOMPARE(option(w.get(), "Option2", 2)->toolTip(), far->device + QStringLiteral(" - <TXPORTOK>"));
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
        QTimer probe;
        connect(&probe, &QTimer::timeout, [&] {
            if (far->unit.bytesSeen > 2000 && !refusedWhileRunning) {
                w->close(); // the close box
                refusedWhileRunning = w->isVisible() && !button(w.get(), "cmdesc")->isEnabled() &&
                                      !button(w.get(), "cmdaut")->isEnabled() &&
                                      !option(w.get(), "Option2", 0)->isEnabled();
            }
        });
        probe.start(5);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(button(w.get(), "cmdstart"), Qt::LeftButton);
        const qint64 ms = clock.elapsed();
        probe.stop();

        QVERIFY(refusedWhileRunning);
        QVERIFY(far->unit.part1Ok);
        QVERIFY(far->unit.part2Ok);
        QCOMPARE(far->unit.commands, (std::vector<std::string>{"30", "31", "35", "36"}));
        QCOMPARE(p->messages.size(), std::size_t(1));
        QCOMPARE(p->messages[0].text, std::string("<TXEND>"));
        // The unit's pauses: 2 + 0.5 + 1 + 2 s and the 3 s of its memory write.
        QVERIFY2(ms >= 8500, qPrintable(QString::number(ms)));
        // Ready for the next run, the port released.
        QVERIFY(button(w.get(), "cmdstart")->isEnabled());
        QVERIFY(button(w.get(), "cmdesc")->isEnabled());
        QCOMPARE(child<QLabel>(w.get(), "Label1_0")->text(), QStringLiteral(" "));
        QCOMPARE(child<QProgressBar>(w.get(), "ProgressBar1")->value(), 0);
        QtSerialPort again;
        QCOMPARE(again.configure(3, 9600), 0);
        QCOMPARE(again.open(), 0);
    }

    void stopInPartOneEndsQuietlyAndReleasesThePort()
    {
        auto w = open();
        QTimer probe;
        connect(&probe, &QTimer::timeout, [&] {
            if (far->unit.part1.size() > 1000 && button(w.get(), "cmdstop")->isEnabled())
                QTest::mouseClick(button(w.get(), "cmdstop"), Qt::LeftButton);
        });
        probe.start(2);
        QTest::mouseClick(button(w.get(), "cmdstart"), Qt::LeftButton);
        probe.stop();
        QVERIFY(p->messages.empty());
        QVERIFY(far->unit.part1.size() < far->unit.part1Length);
        QVERIFY(!w->link().port().isOpen());
        QVERIFY(button(w.get(), "cmdstart")->isEnabled());
        QVERIFY(button(w.get(), "cmdesc")->isEnabled());
        QtSerialPort again;
        QCOMPARE(again.configure(3, 9600), 0);
        QCOMPARE(again.open(), 0);
    }

    // The cable pulled in the middle of part 1: the run ends at once with
    // the port's message alone, the port is released, and START works again
    // once the unit is back.
    void deviceLostInPartOneEndsWithThePortMessage()
    {
        auto w = open();
        QElapsedTimer clock;
        clock.start();
        qint64 lostAt = -1;
        QTimer probe;
        connect(&probe, &QTimer::timeout, [&] {
            if (lostAt < 0 && far->unit.part1.size() > 1000) {
                far->hangUp();
                lostAt = clock.elapsed();
            }
        });
        probe.start(2);
        // A run that does not end by itself is stopped long after it should
        // have ended, so that this test fails instead of hanging.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [&] { QTest::mouseClick(button(w.get(), "cmdstop"), Qt::LeftButton); });
        watchdog.start(30000);
        QTest::mouseClick(button(w.get(), "cmdstart"), Qt::LeftButton);
        const qint64 endedAt = clock.elapsed();
        watchdog.stop();
        probe.stop();

        QVERIFY(lostAt >= 0);
        QVERIFY(far->unit.part1.size() < far->unit.part1Length);
        QCOMPARE(p->messages.size(), std::size_t(1));
        QCOMPARE(p->messages[0].text, std::string("<msgtxerr1>"));
        QCOMPARE(p->messages[0].icon, MsgIcon::Error);
        QVERIFY2(endedAt - lostAt < 5000, qPrintable(QString::number(endedAt - lostAt)));
        QVERIFY(!w->link().port().isOpen());
        QVERIFY(button(w.get(), "cmdstart")->isEnabled());
        QVERIFY(button(w.get(), "cmdesc")->isEnabled());
        QVERIFY(option(w.get(), "Option2", 0)->isEnabled());
        QCOMPARE(child<QLabel>(w.get(), "Label1_0")->text(), QStringLiteral(" "));
        QCOMPARE(child<QLabel>(w.get(), "Label1_1")->text(), QStringLiteral(" "));
        QCOMPARE(child<QProgressBar>(w.get(), "ProgressBar1")->value(), 0);

        // The unit back on the line.
        PtyUnit back;
        QVERIFY(back.ok());
        ::setenv("MARLUNE_COM3", back.device.toLocal8Bit().constData(), 1);
        back.unit.part1Length = far->unit.part1Length;
        back.unit.part2Length = far->unit.part2Length;
        p->messages.clear();
        QTest::mouseClick(button(w.get(), "cmdstart"), Qt::LeftButton);
        QVERIFY(back.unit.part1Ok);
        QVERIFY(back.unit.part2Ok);
        QCOMPARE(p->messages.size(), std::size_t(1));
        QCOMPARE(p->messages[0].text, std::string("<TXEND>"));
    }

    // Exactly one speed option is checked, and it is the speed the link
    // uses and the one closing stores: when the settings hold 19200, after
    // a click, and after AUTOSET.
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

        // AUTOSET goes through both speeds and ends on 19200; here the port
        // cannot be opened, so each speed keeps its count.
        auto w2 = open();
        QVERIFY(option(w2.get(), "Option4", 0)->isChecked());
        QVERIFY(!option(w2.get(), "Option4", 1)->isChecked());
        ::setenv("MARLUNE_COM3", "/dev/no-such-serial-port", 1);
        p->replies = {MsgResult::Yes};
        QTest::mouseClick(button(w2.get(), "cmdaut"), Qt::LeftButton);
        QVERIFY(option(w2.get(), "Option4", 1)->isChecked());
        QVERIFY(!option(w2.get(), "Option4", 0)->isChecked());
        QCOMPARE(w2->link().speed, 1);
        QCOMPARE(w2->link().txdelay, 2500);
        w2->close();
        QCOMPARE(m->cfgset[5], std::string(" 14"));
        QCOMPARE(m->txbaud, 1);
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
