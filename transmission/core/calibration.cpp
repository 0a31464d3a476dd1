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

// Where the START phase stands. The status line shows the step by these
// numbers, so a builder reading it knows how far the search has come.
enum class StartStep {
    Reference = 0,       // the first run below 13 s gives the reference time
    UntilTimeMoves = 2,  // the count grows by one stride until a run's time differs
    UntilSixSeconds = 4, // then by three strides until it has moved by six seconds
};

// How one phase of the search ended.
enum class PhaseEnd { Stopped, CountFound, GoOn };

// A run's count with the seconds it took: the TEST phase scales the count
// to 13 s by the last such pair.
struct TimedCount {
    std::int32_t count = 0;
    int seconds = 0;
    bool usable() const { return count > 0 && seconds > 0; }
};

class Calibration {
public:
    Calibration(Link &link, TxSink &sink, const Model &m, int r)
        : link_(link), sink_(sink), m_(m), speed_(kCalibrationSpeeds[static_cast<std::size_t>(r)]),
          stride_(speed_.first)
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
        link_.txdelay = stride_;
        PhaseEnd end = startPhase();
        if (end == PhaseEnd::GoOn)
            end = testPhase();
        if (end == PhaseEnd::GoOn)
            end = approachPhase();
        return end != PhaseEnd::Stopped;
    }

    // START: find where the run time begins to move, then where it has
    // moved by six seconds; that pair scales the count next.
    PhaseEnd startPhase()
    {
        int referenceSeconds = 0;
        for (int pass = 0; pass <= kStartPasses; ++pass) {
            if (!runOnce(Phase::Start, pass))
                return PhaseEnd::Stopped;
            if (step_ == StartStep::Reference) {
                if (lastSeconds_ >= kCalibrationSeconds) {
                    // Already too slow at this count: start again from no
                    // pacing with a finer stride.
                    if (link_.txdelay < 1)
                        return PhaseEnd::CountFound;
                    link_.txdelay = 0;
                    stride_ = roundEven(stride_ / 4.0);
                    continue;
                }
                referenceSeconds = lastSeconds_;
                step_ = StartStep::UntilTimeMoves;
            }
            if (step_ == StartStep::UntilTimeMoves) {
                if (lastSeconds_ != referenceSeconds) {
                    movedAt_ = link_.txdelay;
                    referenceSeconds = lastSeconds_;
                    step_ = StartStep::UntilSixSeconds;
                } else {
                    link_.txdelay = clamp32(static_cast<long long>(link_.txdelay) + stride_);
                }
            }
            if (step_ == StartStep::UntilSixSeconds) {
                if (std::abs(lastSeconds_ - referenceSeconds) >= 6) {
                    scaleBy_ = {link_.txdelay, lastSeconds_};
                    return PhaseEnd::GoOn;
                }
                link_.txdelay = clamp32(static_cast<long long>(link_.txdelay) + 3LL * stride_);
            }
        }
        return PhaseEnd::GoOn;
    }

    // TEST: scale the count to 13 seconds by the last pair. Without a pair
    // (or with a time of 0) there is nothing to scale by, so the calibration
    // goes on from the count it has.
    PhaseEnd testPhase()
    {
        for (int pass = 0; pass <= kTestPasses; ++pass) {
            if (std::abs(lastSeconds_ - kCalibrationSeconds) <= 1)
                return PhaseEnd::CountFound;
            if (scaleBy_.usable())
                link_.txdelay =
                    clampReal(std::floor(static_cast<double>(scaleBy_.count) / scaleBy_.seconds * kCalibrationSeconds));
            if (!runOnce(Phase::Test, pass))
                return PhaseEnd::Stopped;
            scaleBy_ = {link_.txdelay, lastSeconds_};
        }
        return PhaseEnd::GoOn;
    }

    // APS: quarter strides until the run lasts 13 s give or take two.
    PhaseEnd approachPhase()
    {
        for (int pass = 0; pass <= kApproachPasses; ++pass) {
            if (!runOnce(Phase::Aps, pass))
                return PhaseEnd::Stopped;
            if (std::abs(lastSeconds_ - kCalibrationSeconds) <= 2)
                return PhaseEnd::CountFound;
            if (lastSeconds_ <= kCalibrationSeconds) {
                link_.txdelay = roundEven(static_cast<double>(link_.txdelay) + stride_ / 4.0);
            } else {
                if (link_.txdelay < 1)
                    return PhaseEnd::CountFound;
                link_.txdelay = roundEven(static_cast<double>(link_.txdelay) - stride_ / 4.0);
            }
        }
        return PhaseEnd::CountFound;
    }

    // One timed run of the speed's blocks at the current count; false when
    // Stop AUTOSET ended it. The time it took goes to lastSeconds_.
    bool runOnce(Phase phase, int pass)
    {
        const std::string a = m_.text("TXATTEND");
        link_.secclockStart();
        switch (phase) {
        case Phase::Start:
            sink_.setStatus(0, a + "    (START: /Step" + printForm(static_cast<int>(step_)) + " /cntloop" +
                                   printForm(pass) + " /Old_delay" + printForm(movedAt_) + " /delay" +
                                   printForm(link_.txdelay) + ")");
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
        lastSeconds_ = link_.clksecs;
        const char *name = phase == Phase::Start ? "START delay" : phase == Phase::Test ? "TEST delay" : "APS delay";
        sink_.setStatus(1, link_.clkstart + " - " + link_.clkend + " - " + name + printForm(link_.txdelay) + " - " +
                               "Seconds" + printForm(lastSeconds_) + " - ");
        return true;
    }

    static constexpr int kStartPasses = 20;
    static constexpr int kTestPasses = 5;
    static constexpr int kApproachPasses = 20;

    Link &link_;
    TxSink &sink_;
    const Model &m_;
    CalibrationSpeed speed_;
    std::int32_t stride_;                   // what the count grows by; finer after an over-long first run
    StartStep step_ = StartStep::Reference;
    int lastSeconds_ = 0;                   // the time of the last run
    std::int32_t movedAt_ = 0;              // the count at which the run time first moved (shown only)
    TimedCount scaleBy_;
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
