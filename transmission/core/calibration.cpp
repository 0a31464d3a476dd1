#include "transmission/core/calibration.h"

#include "files/settings.h"
#include "files/textio.h"
#include "model/textform.h"
#include "transmission/core/txform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace marlune {

namespace {

constexpr long long kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr long long kInt32Min = std::numeric_limits<std::int32_t>::min();

std::int32_t clamp32(long long v) { return static_cast<std::int32_t>(std::clamp(v, kInt32Min, kInt32Max)); }
std::int32_t clampReal(double v)
{
    if (!(v < static_cast<double>(kInt32Max)))
        return static_cast<std::int32_t>(kInt32Max);
    if (v < static_cast<double>(kInt32Min))
        return static_cast<std::int32_t>(kInt32Min);
    return static_cast<std::int32_t>(v);
}

// To the nearest whole number, halves to even.
std::int32_t roundEven(double v) { return clampReal(std::nearbyint(v)); }

enum class Phase { Start, Test, Aps };

class Calibration {
public:
    Calibration(Link &link, TxSink &sink, const Model &m, int r)
        : link_(link), sink_(sink), m_(m), speed_(kCalibrationSpeeds[static_cast<std::size_t>(r)])
    {
    }

    bool run()
    {
        sink_.calibrationRunning(true);
        link_.txabort = 0;
        link_.clksecs = 0;
        const bool completed = phases();
        if (completed && link_.txdelay < 1)
            link_.txdelay = 1; // a count below 1 would mean no pacing at all
        clearstatus(sink_);
        sink_.setProgress(0);
        sink_.calibrationRunning(false);
        return completed;
    }

private:
    // false when stopped; true when the count is found (or the phases ran out).
    bool phases()
    {
        std::int32_t e = speed_.first;
        link_.txdelay = e;
        int step = 0;
        int f = 0;
        std::int32_t C = 0;
        int T = 0;
        std::int32_t D = 0;
        int t = 0;

        // START: find where the run time begins to move, then where it has
        // moved by six seconds; that pair (C, T) scales the count next.
        for (int pass = 0; pass <= 20; ++pass) {
            if (!runOnce(Phase::Start, pass, step, D, t))
                return false;
            if (step == 0) {
                if (t >= kCalibrationSeconds) {
                    if (link_.txdelay < 1)
                        return true;
                    link_.txdelay = 0;
                    e = roundEven(e / 4.0);
                    continue;
                }
                f = t;
                step = 2;
            }
            if (step == 2) {
                if (t != f) {
                    D = link_.txdelay;
                    f = t;
                    step = 4;
                } else {
                    link_.txdelay = clamp32(static_cast<long long>(link_.txdelay) + e);
                }
            }
            if (step == 4) {
                if (std::abs(t - f) >= 6) {
                    C = link_.txdelay;
                    T = t;
                    break;
                }
                link_.txdelay = clamp32(static_cast<long long>(link_.txdelay) + 3LL * e);
            }
        }

        // TEST: scale the count to 13 seconds by the last pair. Without a
        // pair (or with a time of 0) there is nothing to scale by, so the
        // calibration goes on from the count it has.
        for (int pass = 0; pass <= 5; ++pass) {
            if (std::abs(t - kCalibrationSeconds) <= 1)
                return true;
            if (C > 0 && T > 0)
                link_.txdelay = clampReal(std::floor(static_cast<double>(C) / T * kCalibrationSeconds));
            if (!runOnce(Phase::Test, pass, step, D, t))
                return false;
            C = link_.txdelay;
            T = t;
        }

        // APS: small steps until the run lasts 13 s give or take two.
        for (int pass = 0; pass <= 20; ++pass) {
            if (!runOnce(Phase::Aps, pass, step, D, t))
                return false;
            if (std::abs(t - kCalibrationSeconds) <= 2)
                return true;
            if (t <= kCalibrationSeconds) {
                link_.txdelay = roundEven(static_cast<double>(link_.txdelay) + e / 4.0);
            } else {
                if (link_.txdelay < 1)
                    return true;
                link_.txdelay = roundEven(static_cast<double>(link_.txdelay) - e / 4.0);
            }
        }
        return true;
    }

    bool runOnce(Phase phase, int pass, int step, std::int32_t D, int &t)
    {
        const std::string a = m_.text("TXATTEND");
        link_.secclockStart();
        switch (phase) {
        case Phase::Start:
            sink_.setStatus(0, a + "    (START: /Step" + printForm(step) + " /cntloop" + printForm(pass) +
                                   " /Old_delay" + printForm(D) + " /delay" + printForm(link_.txdelay) + ")");
            break;
        case Phase::Test:
            sink_.setStatus(0, a + "    (TEST: /cntloop" + printForm(pass) + " /delay" + printForm(link_.txdelay) + ")");
            break;
        case Phase::Aps:
            sink_.setStatus(0, a + "    (APS: /cntloop" + printForm(pass) + " /delay" + printForm(link_.txdelay) + ")");
            break;
        }
        const std::string block(100, '\xFF');
        for (int i = 0; i < speed_.blocks; ++i) {
            link_.sendframe({}, {}, block);
            double v = static_cast<double>(i) / (speed_.blocks - 1) * 1000;
            if (phase == Phase::Start)
                v = std::floor(v) + 0.1;
            sink_.setProgress(v);
            if (link_.txabort != 0)
                return false;
        }
        sink_.setProgress(kProgressMax);
        link_.secclockStop();
        t = link_.clksecs;
        const char *name = phase == Phase::Start ? "START delay" : phase == Phase::Test ? "TEST delay" : "APS delay";
        sink_.setStatus(1, link_.clkstart + " - " + link_.clkend + " - " + name + printForm(link_.txdelay) + " - " +
                               "Seconds" + printForm(t) + " - ");
        return true;
    }

    Link &link_;
    TxSink &sink_;
    const Model &m_;
    CalibrationSpeed speed_;
};

// A port that failed has already said so in its own message. Nothing
// measured in this run is stored, and no closing message follows: "finished"
// after a failure would read as a calibration that worked. The speed shown
// paces with its stored count again.
void portFailed(Link &link, int r) { chooseSpeed(link, r); }

} // namespace

bool calibrate(Link &link, TxSink &sink, const Model &m, int r)
{
    Calibration c(link, sink, m, r);
    return c.run();
}

void autoset(Link &link, TxSink &sink, Model &m, Platform &p)
{
    clearstatus(sink);
    link.txstopped = 0;
    if (p.message(m.text("TXCONF"), MsgButtons::YesNo, MsgIcon::Question, kProgramName) != MsgResult::Yes)
        return;

    std::array<std::int32_t, 2> found{};
    bool stopped = false;
    for (int r = 0; r < 2 && !stopped; ++r) {
        chooseSpeed(link, r);
        sink.speedSelected(r);
        if (link.portctl(PortConfigure) != 0 || link.portctl(PortOpen) != 0)
            return portFailed(link, r);
        const bool done = calibrate(link, sink, m, r);
        link.portctl(PortClose);
        if (link.txfailed != 0)
            return portFailed(link, r);
        if (!done || link.txabort != 0)
            stopped = true;
        found[static_cast<std::size_t>(r)] = link.txdelay;
    }

    std::string mark;
    if (!stopped) {
        // A 19200 count far below half the 9600 count is not believable:
        // take half the 9600 count instead and say so.
        if (found[0] / 4.0 > found[1]) {
            found[1] = roundEven(found[0] / 2.0);
            mark = " * ";
        }
        link.txdelays = found;
        setPacingCounts(m, found[0], found[1]);
        m.modcfg = kFlagTrue;
    }
    p.message(m.text("TXAUTEND") + " - (" + displayPath(joinPath(m.cfgdir, kSettingsFileName)) + " - delay " +
                  settingText(m, SettingElement::PacingCounts) + mark +
                  ")",
              MsgButtons::Ok, MsgIcon::Information, kProgramName);
}

} // namespace marlune
