// The transmission over a real pseudo-terminal: the program's own serial
// port talks to a control unit at the far end, which takes the parts by
// their lengths and checks both checksums.
#include "support/ptyunit.h"
#include "model/cells.h"
#include "support/txproject.h"
#include "support/txrig.h"
#include "transmission/core/calibration.h"
#include "transmission/qt/qtpump.h"
#include "transmission/qt/qtserialport.h"

#include <QtTest>

#include <cstdlib>

using namespace marlune;
using namespace marlune::testing;

namespace {

// The pauses the unit needs run twenty times faster here; their length is
// checked on the fake clock and in the window test.
constexpr double kFast = 20;

struct PtyRig {
    PtyUnit far;
    std::unique_ptr<Model> m = transmissionProject();
    RecordingPlatform p;
    RecordingSink sink;
    QtSerialPort port;
    QtPump pump{kFast};
    Link link{port, pump, p, *m};
    SendLists lists;

    PtyRig()
    {
        keyTexts(*m);
        ::setenv("MARLUNE_COM3", far.device.toLocal8Bit().constData(), 1);
        link.portSlot = 3;
        link.speed = 1;
        // A large count gives the unit time to answer on the fast clock;
        // the busy count itself is left out, the line is a pseudo-terminal.
        link.txdelay = 2000000;
        link.pacer = [](std::int32_t) {};
    }
    ~PtyRig() { ::unsetenv("MARLUNE_COM3"); }

    void run(const ImageBuilder &build, int target = 0)
    {
        QCOMPARE(link.portctl(PortConfigure), 0);
        QCOMPARE(link.portctl(PortOpen), 0);
        SequenceContext c{*m, p, link, sink, build, lists, false, "<CONSL>"};
        runsequence(c, target);
        link.portctl(PortClose);
    }
};

} // namespace

class TransmissionPty : public QObject {
    Q_OBJECT

private slots:
    void patternPartsOfEveryLayout_data()
    {
        QTest::addColumn<QString>("ident");
        QTest::addColumn<QString>("layout");
        QTest::newRow("20") << "20" << "20";
        QTest::newRow("21") << "21" << "21";
        QTest::newRow("10") << "10" << "10";
        QTest::newRow("blanks") << "  " << "10";
    }
    void patternPartsOfEveryLayout()
    {
        QFETCH(QString, ident);
        QFETCH(QString, layout);
        PtyRig rig;
        QVERIFY(rig.far.ok());
        rig.far.unit.ident = ident.toStdString();
        // Records full of command frames: the unit must not take them for commands.
        const int lines = 40, rows = 30;
        rig.far.unit.part1Length = 3584 + (layout == "10" ? 7680 : 14 * lines) + 2;
        rig.far.unit.part2Length = 18 * rows + 2;
        rig.run([&](Model &, const std::string &l, int) { return patternLists(l, lines, rows); });
        QVERIFY(rig.far.unit.part1Ok);
        QVERIFY(rig.far.unit.part2Ok);
        QCOMPARE(rig.far.unit.commands, (std::vector<std::string>{"30", "31", "35", "36"}));
        QCOMPARE(rig.p.messages.size(), std::size_t(1));
        QCOMPARE(rig.p.messages[0].text, std::string("<TXEND>"));
        QVERIFY(!rig.port.isOpen());
    }

    void builtImageOfTheProject_data()
    {
        QTest::addColumn<QString>("ident");
        QTest::addColumn<int>("target");
        QTest::newRow("20 console") << "20" << 0;
        QTest::newRow("21 body 1") << "21" << 1;
        QTest::newRow("10 console") << "10" << 0;
    }
    void builtImageOfTheProject()
    {
        QFETCH(QString, ident);
        QFETCH(int, target);
        PtyRig rig;
        QVERIFY(rig.far.ok());
        rig.far.unit.ident = ident.toStdString();
        const bool l10 = ident == "10";
        const int stops = rig.m->regtab[reg::Count];
        rig.far.unit.part1Length = 3584 + (l10 ? 7680 : 14 * 2) + 2;
        rig.far.unit.part2Length = 18 * (l10 ? 255 : stops) + 2;
        rig.run(buildSendLists, target);
        QCOMPARE(rig.far.unit.part1.size(), rig.far.unit.part1Length);
        QCOMPARE(rig.far.unit.part2.size(), rig.far.unit.part2Length);
        QVERIFY(rig.far.unit.part1Ok);
        QVERIFY(rig.far.unit.part2Ok);
        QCOMPARE(rig.p.messages.size(), std::size_t(1));
        QCOMPARE(rig.p.messages[0].text, std::string("<TXEND>"));
    }

    void wrongChecksumIsReportedByTheUnit()
    {
        PtyRig rig;
        rig.far.unit.part1Length = 3584 + 14 * 3 + 2;
        rig.far.unit.part2Length = 18 * 4 + 2;
        rig.run([](Model &, const std::string &l, int) {
            SendLists L = patternLists(l, 3, 4);
            L.sum2[1] ^= 0x40;
            return L;
        });
        QCOMPARE(rig.p.messages.size(), std::size_t(1));
        QCOMPARE(rig.p.messages[0].text, std::string("<TXERRCHK>.ASC"));
    }

    void missingDeviceIsUnavailable()
    {
        PtyRig rig;
        ::setenv("MARLUNE_COM3", "/dev/no-such-serial-port", 1);
        QCOMPARE(rig.link.portctl(PortConfigure), 0);
        QCOMPARE(rig.link.portctl(PortOpen), int(PortErrUnavailable));
        QCOMPARE(rig.p.messages.size(), std::size_t(1));
        QCOMPARE(rig.p.messages[0].text, std::string("<msgtxerr1>"));
        QVERIFY(!rig.port.isOpen());
        QCOMPARE(rig.port.outBufferCount(), 0);
    }

    void portHeldByAnotherUserIsUnavailable()
    {
        PtyRig rig;
        QtSerialPort other;
        QCOMPARE(other.configure(3, 9600), 0);
        QCOMPARE(other.open(), 0);
        QCOMPARE(rig.link.portctl(PortConfigure), 0);
        QCOMPARE(rig.link.portctl(PortOpen), int(PortErrUnavailable));
        QCOMPARE(rig.p.messages[0].text, std::string("<msgtxerr1>"));
    }

    // The far end that no longer reads and the far end that is gone are two
    // faults with two messages: a full line is not a missing device.
    void stalledLineAndLostDeviceAreToldApart_data()
    {
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        QTest::newRow("nobody reads") << false << int(PortErrLineStalled) << "<msgtxerr3>";
        QTest::newRow("far end gone") << true << int(PortErrUnavailable) << "<msgtxerr1>";
    }
    void stalledLineAndLostDeviceAreToldApart()
    {
        QFETCH(bool, hangUp);
        QFETCH(int, error);
        QFETCH(QString, message);
        PtyRig rig;
        QCOMPARE(rig.link.portctl(PortConfigure), 0);
        QCOMPARE(rig.link.portctl(PortOpen), 0);
        if (hangUp)
            rig.far.hangUp();
        else
            rig.far.deafen();
        // Far more than the terminal holds.
        for (int i = 0; i < 64 && rig.link.txfailed == 0; ++i)
            rig.link.sendframe("", "", std::string(4096, '\xFF'));
        QCOMPARE(rig.link.txfailed, error);
        QCOMPARE(rig.p.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(rig.p.messages[0].text), message);
        QVERIFY(!rig.port.isOpen());
    }

    void calibrationRunsThroughTheRealPort()
    {
        // One block at the first count, then Stop AUTOSET: the bytes reach
        // the far end and nothing is stored.
        PtyRig rig;
        QCOMPARE(rig.link.portctl(PortConfigure), 0);
        QCOMPARE(rig.link.portctl(PortOpen), 0);
        rig.link.pacer = [&](std::int32_t) {};
        QTimer::singleShot(0, [&] { rig.link.txabort = -1; });
        QVERIFY(!calibrate(rig.link, rig.sink, *rig.m, 1));
        rig.link.portctl(PortClose);
        QTRY_VERIFY(rig.far.unit.bytesSeen >= 100);
    }
};

QTEST_MAIN(TransmissionPty)
#include "tst_transmission_pty.moc"
