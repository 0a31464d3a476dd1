#include "model/testglobal.h"
#include "model/cells.h"

#include "model/capacity.h"
#include "model/couplers.h"
#include "model/errors.h"
#include "model/inuse.h"
#include "model/normconfig.h"
#include "model/project.h"
#include "model/tables.h"
#include "model/textform.h"

#include <algorithm>

namespace marlune {

namespace {

// A failure of the test itself, reported by its run-time error number
// instead of running on with a bad index or a value that fits no cell.
struct TestAborted {
    int number;
};

// The faults the test tells apart, each reported by its number.
enum class FaultState : int {
    None = 0,
    OverLimit = 1,                 // more stops or expression outputs than the control unit takes
    ReversibleBeyondStops = 2,     // a reversible names a stop the console does not have
    UnisonStops = 3,               // a unison stop beyond the stops, or more than keyboards but one
    PushButtonsWithoutPistons = 4, // push-button stop control needs the general pistons
    ManualControlWithParticularPistons = 10, // automatic/manual stop control has no particular pistons
    StopOutputBeyondStops = 5,     // an organ body's stop outputs name a stop beyond the stops
    GroupsOrLines = 6,             // no output group, or a combination line that does not fit
    TablePNotReady = 7,            // no stops, or table P not laid out for them
    GroupWithoutLines = 8,
    NoKeyboards = 9,
    TranscodingFile = 11,          // the transcoding file is missing or unreadable
    AddressBeyondLimit = 12,       // a last output address beyond the address limit
};

// The first fault found: its state and the message naming it.
struct Fault {
    FaultState state = FaultState::None;
    std::string text;
    int body = 0, group = 0, line = 0;

    bool found() const { return state != FaultState::None; }
};

// Values from 9000 on mark a cell that is not set (9999), never an address.
constexpr int kFirstUnsetMark = 9000;
bool isAddressFault(int v) { return v >= kAddressLimit && v < kFirstUnsetMark; }

Cell toCell(long long v)
{
    if (!fitsCell(v))
        throw TestAborted{ErrOverflow};
    return static_cast<Cell>(v);
}

class ConfigTest {
public:
    ConfigTest(Model &m, const TranscodingReader &readTranscoding) : m_(m), readTranscoding_(readTranscoding) {}

    // Runs the per-body checks; returns the first fault (none found: state None).
    Fault run()
    {
        const int bodies = m_.ncorg < 1 ? 1 : m_.ncorg;
        for (int b = 0; b < bodies; ++b) {
            if (b >= kMaxBodies)
                throw TestAborted{ErrSubscript};
            if (Fault f = organBody(b); f.found())
                return f;
        }
        return {};
    }

private:
    Model &m_;
    const TranscodingReader &readTranscoding_;

    Cell &F(FunzRow row, int p) { return m_.funztab[row][p]; }
    Fault fault(FaultState state, std::string text, int b) { return {state, std::move(text), b + 1, 0, 0}; }

    // The checks of organ body b, in the order the fault is looked for; the
    // repairs on the way stay even when a later check fails.
    Fault organBody(int b)
    {
        const int stops = m_.regtab[reg::Count];
        const int control = m_.regtab[reg::ControlKind];
        const int keyboards = m_.tasttab[tast::Count];

        deriveLastStopOutput(stops, control);
        capMemoryLevels();
        if (Fault f = checkReversibles(b, stops, control); f.found())
            return f;
        if (Fault f = checkStopControl(b, control); f.found())
            return f;
        if (Fault f = checkUnisonStops(b, stops, keyboards); f.found())
            return f;
        clearCountsFromAddressLimit();
        if (Fault f = checkLimits(b, stops); f.found())
            return f;
        if (Fault f = checkStopOutputs(b, stops); f.found())
            return f;

        // The normaliser keeps the keyboard count within 0..8.
        const int usedKeyboards = std::clamp(keyboards, 0, kMaxKeyboards);
        if (Fault f = checkKeyboards(b, usedKeyboards); f.found())
            return f;
        const int groups = std::clamp<int>(m_.grptab[b][grp::Count], 0, kMaxGroups);
        if (Fault f = checkGroups(b, groups); f.found())
            return f;
        if (Fault f = checkLineCounts(b); f.found())
            return f;
        if (Fault f = checkLines(b, groups, stops, usedKeyboards); f.found())
            return f;
        m_.ctutab[b] = m_.ctuwork;

        if (Fault f = checkTableP(b, stops); f.found())
            return f;
        if (b == 0)
            return checkTranscodingFile(b);
        return {};
    }

    // The last combination-action stop output: one output a stop for push
    // buttons, two for tilting tablets, the first alone otherwise.
    void deriveLastStopOutput(int stops, int control)
    {
        Cell &last = F(FxGeneralCombinations, generalcomb::StopOutLast);
        const Cell first = F(FxGeneralCombinations, generalcomb::StopOutFirst);
        if (control == 0)
            last = toCell(first + stops - 1LL);
        else if (control == 1)
            last = toCell(first + 2LL * stops - 1);
        else
            last = first;
    }

    // Memory levels, capped to what the combination memory holds.
    void capMemoryLevels()
    {
        const int selectors = F(FxMemorySelectors, memsel::Selectors);
        Cell &levels = F(FxGeneralCombinations, generalcomb::Levels);
        if (F(FxParticularCombinations, particularcomb::PistonsPerGroup) != 0 ||
            F(FxGeneralCombinations, generalcomb::Pistons) != 0 || memorySelectorsInUse()) {
            const int capacity = calcagglevels(m_, m_.funztab, selectors);
            if (levels > capacity)
                levels = static_cast<Cell>(capacity);
        } else {
            levels = 1;
        }
    }

    bool memorySelectorsInUse() { return within(F(FxMemorySelectors, memsel::Selectors), 1, kMaxSelectors); }

    // Reversibles need general pistons and a stop control with outputs;
    // without them the reversibles' row is cleared.
    Fault checkReversibles(int b, int stops, int control)
    {
        if (F(FxGeneralCombinations, generalcomb::Pistons) != 0 && control != 0 && F(FxReversibles, fx::Count) != 0) {
            for (int p = reversibles::StopFirst; p <= reversibles::StopLast; ++p)
                if (F(FxReversibles, p) > stops && F(FxReversibles, p) <= kMaxStops)
                    return fault(FaultState::ReversibleBeyondStops, m_.text("msgtest3"), b);
        } else {
            for (int p = 0; p <= reversibles::ParamsLast; ++p)
                F(FxReversibles, p) = kUnset;
            F(FxReversibles, fx::Count) = 0;
        }
        return {};
    }

    Fault checkStopControl(int b, int control)
    {
        if (control == 0 && !pistonsInUse(m_.funztab))
            return fault(FaultState::PushButtonsWithoutPistons, m_.text("msgtest14"), b);
        if (control == 2 && particularPistonsInUse(m_.funztab))
            return fault(FaultState::ManualControlWithParticularPistons,
                         toUpperCp1252(m_.text("REGCAP") + " - " + m_.text("OPNOK") + m_.text("REGMAN") + "  &  " +
                                       m_.text("AGPAR")),
                         b);
        return {};
    }

    // The unison stops stand first in their cells, up to the first empty one.
    Fault checkUnisonStops(int b, int stops, int keyboards)
    {
        if (keyboards <= 0)
            return {};
        int unison = 0;
        for (int i = reg::UnisonFirst; i <= reg::UnisonLast; ++i) {
            if (m_.regtab[i] > kMaxStops)
                break;
            ++unison;
            if (m_.regtab[i] > stops)
                return fault(FaultState::UnisonStops, m_.text("msgtest4"), b);
        }
        if (unison > keyboards - 1)
            return fault(FaultState::UnisonStops, m_.text("msgtest5"), b);
        return {};
    }

    // A count that reads as an address was never a count: it becomes 0.
    void clearCountsFromAddressLimit()
    {
        auto zeroFromAddressLimit = [&](FunzRow row, int p) {
            if (F(row, p) >= kAddressLimit) {
                F(row, p) = 0;
                return true;
            }
            return false;
        };
        zeroFromAddressLimit(FxFixedCombinations, fx::Count);
        zeroFromAddressLimit(FxRipieni, fx::Count);
        if (zeroFromAddressLimit(FxCrescendo, fx::Count))
            F(FxCrescendo, crescendo::PedalDisable) = 0;
        zeroFromAddressLimit(FxAutoPedal, fx::Count);
        zeroFromAddressLimit(FxCancellers, fx::Count);
        zeroFromAddressLimit(FxGeneralCombinations, generalcomb::Levels);
        zeroFromAddressLimit(FxGeneralCombinations, generalcomb::Pistons);
        if (F(FxGeneralCombinations, generalcomb::AdvanceByLines) != 1)
            F(FxGeneralCombinations, generalcomb::AdvanceByLines) = 0;
        zeroFromAddressLimit(FxParticularCombinations, particularcomb::Groups);
        zeroFromAddressLimit(FxParticularCombinations, particularcomb::PistonsPerGroup);
        zeroFromAddressLimit(FxReversibles, fx::Count);
        zeroFromAddressLimit(FxTransposer, fx::Count);
        zeroFromAddressLimit(FxExpressions, expressions::OnOff);
    }

    Fault checkLimits(int b, int stops)
    {
        if (stops > kMaxStops)
            return fault(FaultState::OverLimit, m_.text("msgtest11") + printForm(kMaxStops), b);
        if (F(FxExpressions, expressions::OnOff) > kMaxExpressionOutputs)
            return fault(FaultState::OverLimit, m_.text("msgtest12") + printForm(kMaxExpressionOutputs), b);
        return {};
    }

    Fault checkStopOutputs(int b, int stops)
    {
        const Regusc &outputs = m_.regusc[b];
        if (isAddressFault(outputs[regusc::ExprOutLast]))
            return fault(FaultState::AddressBeyondLimit, m_.text("msgtest17"), b);
        if (stops >= 1 && stops <= kMaxStops) {
            if (outputs[regusc::StopsFirst] > stops)
                return fault(FaultState::StopOutputBeyondStops, m_.text("msgtest15"), b);
            if (isAddressFault(outputs[regusc::StopOutLast]))
                return fault(FaultState::AddressBeyondLimit, m_.text("msgtest17"), b);
        }
        return {};
    }

    // The records of the keyboards beyond the count are cleared.
    Fault checkKeyboards(int b, int keyboards)
    {
        if (keyboards < kMaxKeyboards)
            setcells(std::span(m_.tasttab).subspan(tastrecBase(keyboards + 1), tastrecBase(kMaxKeyboards + 1) - tastrecBase(keyboards + 1)), kUnset);
        if (keyboards == 0)
            return fault(FaultState::NoKeyboards, m_.text("msgtest6") + ": " + printForm(0), b);
        return {};
    }

    // The records of the groups beyond the count are cleared.
    Fault checkGroups(int b, int groups)
    {
        Grptab &grp = m_.grptab[b];
        if (groups < kMaxGroups)
            setcells(std::span(grp).subspan(grprecBase(groups + 1)), kUnset);
        if (groups == 0)
            return fault(FaultState::GroupsOrLines, m_.text("msgtest9"), b);
        return {};
    }

    // The lines compacted into ctuwork; every group needs lines of its own.
    Fault checkLineCounts(int b)
    {
        compactLines(b);
        if (int g = countgrplines(m_, b); g != 0)
            return fault(FaultState::GroupWithoutLines,
                         m_.text("msgtest16") + "\n" + m_.text("CORG") + printForm(b + 1) + "   " +
                             m_.text("msgtest1") + printForm(g),
                         b);
        return {};
    }

    // Transmission needs table P laid out for the stops: the last stop's
    // row must hold the separator after the fixed combinations.
    Fault checkTableP(int b, int stops)
    {
        if (stops == 0)
            return fault(FaultState::TablePNotReady, m_.text("msgtxasc"), b);
        if (!tablePSeparatorAt(m_.tabprows[stops - 1], kTablePFixedCombinationsEnd))
            return fault(FaultState::TablePNotReady, m_.text("msgtxasc"), b);
        return {};
    }

    Fault checkTranscodingFile(int b)
    {
        const std::string &stored = m_.prjset[prj::TranscodingFile];
        if (stored.size() < kShortestTranscodingPath)
            return {};
        const std::string path = pathOfThisMachine(stored);
        const int r = readTranscoding_(m_, path);
        if (r == kTranscodingMissing)
            return fault(FaultState::TranscodingFile, m_.text("ertrasc4") + "\n" + path, b);
        if (r != 0)
            return fault(FaultState::TranscodingFile, m_.text("ertrasc" + std::to_string(static_cast<int>(r))), b);
        return {};
    }

    // Keeps the line slots that can be lines at all, packed from slot 1 on.
    void compactLines(int b)
    {
        const Ctutab &src = m_.ctutab[b];
        Ctutab &dst = m_.ctuwork;
        setcells(dst, kUnset);
        dst[0] = src[0];
        int kept = 0;
        for (int slot = 0; slot < kMaxLines; ++slot) {
            const Cell *l = src.data() + lineBase(slot + 1);
            auto within = [](Cell v, int hi) { return v >= 1 && v <= hi; };
            if (!within(l[linectu::Keyboard], kMaxKeyboards) || !within(l[linectu::FirstKey], kMaxKeys) || !within(l[linectu::LastKey], kMaxKeys) ||
                !within(l[linectu::FirstOutput], kMaxGroupOutputs))
                continue;
            if (std::any_of(l + linectu::StopsFirst, l + linectu::StopsLast + 1, [](Cell s) { return s > kMaxStops; }))
                continue;
            std::copy_n(l, kLineWords, dst.data() + lineBase(++kept));
        }
    }

    Fault checkLines(int b, int groups, int stops, int keyboards)
    {
        const int selectors = F(FxMemorySelectors, memsel::Selectors);
        const bool hasSelectors = memorySelectorsInUse();
        const Grptab &grp = m_.grptab[b];
        int slot = 0;
        for (int g = 1; g <= groups; ++g) {
            const int base = grprecBase(g);
            const int lines = m_.ctucount[g - 1];
            const int outputs = grp[base + grprec::Outputs];
            for (int l = 1; l <= lines; ++l, ++slot) {
                // More lines counted than the table has slots.
                if (slot >= kMaxLines)
                    throw TestAborted{ErrSubscript};
                Cell *line = m_.ctuwork.data() + lineBase(slot + 1);
                auto lineFault = [&](std::string text) { return Fault{FaultState::GroupsOrLines, std::move(text), b + 1, g, l}; };

                if (isAddressFault(grp[base + grprec::OutLast]))
                    return Fault{FaultState::AddressBeyondLimit, m_.text("msgtest17"), b + 1, g, l};

                Cell *stopCells = line + linectu::StopsFirst;
                Cell packed[linectu::StopSlots] = {};
                for (int i = 0, k = 0; i < linectu::StopSlots; ++i)
                    if (stopCells[i] > 0)
                        packed[k++] = stopCells[i];
                std::copy_n(packed, linectu::StopSlots, stopCells);
                if (std::any_of(stopCells, stopCells + linectu::StopSlots, [&](Cell s) { return s > stops; }))
                    return lineFault(m_.text("msgtest7"));

                Cell &code = line[linectu::Selector];
                if (hasSelectors) {
                    F(FxMemorySelectors, fx::CmdType) = 0;
                    F(FxMemorySelectors, fx::Lamps) = 1;
                    if (code > 0) {
                        int selector = (code - 1) / 8 + 1;
                        int position = (code - 1) % 8 + 1;
                        if (selector > selectors || position > keyboards)
                            return lineFault(m_.text("STRVAT") + ":  " + m_.text("STRVNSEL"));
                    }
                } else {
                    code = 0;
                }

                const int keyboard = line[linectu::Keyboard];
                if (keyboard > keyboards)
                    return lineFault(m_.text("msgtest6"));
                const int keys = m_.tasttab[tastrecBase(keyboard) + tastrec::Keys];
                const int first = line[linectu::FirstKey], last = line[linectu::LastKey], firstOutput = line[linectu::FirstOutput];
                if (first > keys || last > keys || first > last)
                    return lineFault(m_.text("msgtest8"));
                if (firstOutput > outputs)
                    return lineFault(m_.text("msgtest9"));
                const int lastOutput = firstOutput + last - first;
                if (lastOutput > outputs || lastOutput < 1)
                    return lineFault(m_.text("msgtest10"));
            }
        }
        return {};
    }
};

std::string faultMessage(const Model &m, const Fault &f)
{
    std::string text = m.text("msgtest0") + "\n" + f.text;
    const std::string body = m.text("CORG") + printForm(f.body);
    switch (f.state) {
    case FaultState::StopOutputBeyondStops:
        text += "\n\n" + body;
        break;
    case FaultState::GroupsOrLines:
        text += "\n\n" + body + "\n" + m.text("msgtest1") + printForm(f.group) + "\n" + m.text("msgtest2") +
                printForm(f.line);
        break;
    case FaultState::AddressBeyondLimit:
        text += "(" + body + ")";
        break;
    default:
        break;
    }
    return text;
}

} // namespace

std::string testglobal(Model &m, Platform &p, const TranscodingReader &readTranscoding)
{
    BusyPointer busy(p);
    try {
        normconfig(m, 0);
        if (m.prjbase.empty())
            return "";
        Fault f = ConfigTest(m, readTranscoding).run();
        if (!f.found())
            return "";
        p.message(faultMessage(m, f), MsgButtons::Ok, MsgIcon::Error, m.text("msgtesint"));
        return printForm(static_cast<int>(f.state));
    } catch (const TestAborted &e) {
        p.message(m.text("msgtest13") + printForm(-e.number), MsgButtons::Ok, MsgIcon::Information,
                  m.text("msgtesint"));
        return printForm(e.number);
    }
}

} // namespace marlune
