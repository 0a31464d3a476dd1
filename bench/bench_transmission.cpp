// The transmission over a pseudo-terminal with the program's own serial
// port and event loop, a control unit answering at the far end.
//
//   BM_FullSequence: the whole sequence for the largest installation at a
//   pacing count of 0. Counter "beyond_pauses_ms" is the time the run took
//   beyond the 8.5 s of pauses the control unit needs (2 s after part 1,
//   0.5 s before "31", 1 s before "34"/"35", 2 s after part 2, 3 s memory
//   write display).
//   BM_WaitForReply: one command whose answer comes 300 ms later. Counter
//   "cpu_ms" is the process time spent meanwhile; the wait sleeps in the
//   event loop, so it should stay near zero.

#include "model/project.h"
#include "tests/support/controlunit.h"
#include "tests/support/installations.h"
#include "tests/support/ptyunit.h"
#include "tests/support/recordingplatform.h"
#include "transmission/core/link.h"
#include "transmission/core/sequence.h"
#include "transmission/qt/qtpump.h"
#include "transmission/qt/qtserialport.h"

#include <QCoreApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

class NullSink : public TxSink {
public:
    void setStatus(int, const std::string &) override {}
    void setProgress(double v) override { value = v; }
    double progress() const override { return value; }
    double value = 0;
};

double processCpuMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void BM_FullSequence(benchmark::State &state)
{
    auto m = std::make_unique<Model>();
    largestInstallation(*m);
    m->tabprows = inittabprows(*m);
    RecordingPlatform p;
    NullSink sink;
    PtyUnit far;
    ::setenv("MARLUNE_COM1", far.device.toLocal8Bit().constData(), 1);
    QtSerialPort port;
    QtPump pump;
    Link link(port, pump, p, *m);
    link.portSlot = 1;
    link.speed = 1;
    link.txdelay = 0;
    SendLists lists;
    const SendLists probe = buildSendLists(*m, "20", 1);
    far.unit.ident = "20";
    far.unit.part1Length = probe.image.size() + probe.lines.size() + 2;
    far.unit.part2Length = probe.rows.size() * 18 + 2;
    double beyond = 0;
    for (auto _ : state) {
        p.messages.clear();
        link.portctl(PortConfigure);
        link.portctl(PortOpen);
        SequenceContext c{*m, p, link, sink, buildSendLists, lists, false, "Organ body 1"};
        const auto t0 = pump.nowUs();
        runsequence(c, 1);
        beyond = static_cast<double>(pump.nowUs() - t0) / 1000.0 - 8500.0;
        link.portctl(PortClose);
        if (p.messages.size() != 1 || p.messages[0].text != m->text("TXEND"))
            state.SkipWithError("the unit did not accept the transmission");
    }
    state.counters["beyond_pauses_ms"] = beyond;
    state.counters["part1_bytes"] = static_cast<double>(far.unit.part1Length);
    state.counters["part2_bytes"] = static_cast<double>(far.unit.part2Length);
    ::unsetenv("MARLUNE_COM1");
}
BENCHMARK(BM_FullSequence)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WaitForReply(benchmark::State &state)
{
    Model m;
    RecordingPlatform p;
    PtyUnit far;
    far.unit.silent = true; // answered below, late
    ::setenv("MARLUNE_COM1", far.device.toLocal8Bit().constData(), 1);
    QtSerialPort port;
    QtPump pump;
    Link link(port, pump, p, m);
    link.portSlot = 1;
    link.txdelay = 2000000; // a budget of 2 s for the first answer
    link.pacer = [](std::int32_t) {};
    link.portctl(PortConfigure);
    link.portctl(PortOpen);
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        QTimer::singleShot(300, [&] { far.answer("\x02" "30" "20\x03"); });
        const double c0 = processCpuMs();
        const auto t0 = pump.nowUs();
        const std::string reply = link.sendframe("\x02", "\x03", "30");
        cpu = processCpuMs() - c0;
        wall = static_cast<double>(pump.nowUs() - t0) / 1000.0;
        if (reply != "\x02" "3020\x03")
            state.SkipWithError("no answer");
    }
    link.portctl(PortClose);
    state.counters["cpu_ms"] = cpu;
    state.counters["wait_ms"] = wall;
    ::unsetenv("MARLUNE_COM1");
}
BENCHMARK(BM_WaitForReply)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
