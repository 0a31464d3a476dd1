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

// The first fault found: its state and the message naming it.
struct Fault {
    int state = 0;
    std::string text;
    int body = 0, group = 0, line = 0;
};

bool isAddressFault(int v) { return v >= kAddressLimit && v <= 8999; }

Cell toCell(long long v)
{
    if (!fitsCell(v))
        throw TestAborted{ErrOverflow};
    return static_cast<Cell>(v);
}

class ConfigTest {
public:
    ConfigTest(Model &m, const TranscodingReader &readTranscoding) : m_(m), readTranscoding_(readTranscoding) {}

    // Runs the per-body checks; returns the first fault (state 0: none).
    Fault run()
    {
        const int bodies = m_.ncorg < 1 ? 1 : m_.ncorg;
        for (int b = 0; b < bodies; ++b) {
            if (b >= kMaxBodies)
                throw TestAborted{ErrSubscript};
            Fault f = body(b);
            if (f.state != 0)
                return f;
        }
        return {};
    }

private:
    Model &m_;
    const TranscodingReader &readTranscoding_;

    Cell &F(int f, int p) { return m_.funztab[f][p]; }
    Fault fault(int state, std::string text, int b = 0) { return {state, std::move(text), b + 1, 0, 0}; }

    Fault body(int b)
    {
        const int stops = m_.regtab[reg::Count];
        const int kind = m_.regtab[reg::ControlKind];
        const int selectors = F(FxMemorySelectors, memsel::Selectors);
        const bool hasSelectors = selectors >= 1 && selectors <= kMaxSelectors;

        // Last combination-action stop output.
        if (kind == 0)
            F(FxGeneralCombinations, generalcomb::StopOutLast) = toCell(F(FxGeneralCombinations, generalcomb::StopOutFirst) + stops - 1LL);
        else if (kind == 1)
            F(FxGeneralCombinations, generalcomb::StopOutLast) = toCell(F(FxGeneralCombinations, generalcomb::StopOutFirst) + 2LL * stops - 1);
        else
            F(FxGeneralCombinations, generalcomb::StopOutLast) = F(FxGeneralCombinations, generalcomb::StopOutFirst);

        // Memory levels, capped to what the combination memory holds.
        if (F(FxParticularCombinations, particularcomb::PistonsPerGroup) != 0 || F(FxGeneralCombinations, generalcomb::Pistons) != 0 || hasSelectors) {
            int levels = calcagglevels(m_, m_.funztab, selectors);
            if (F(FxGeneralCombinations, generalcomb::Levels) > levels)
                F(FxGeneralCombinations, generalcomb::Levels) = static_cast<Cell>(levels);
        } else {
            F(FxGeneralCombinations, generalcomb::Levels) = 1;
        }

        // Reversibles need general pistons and a stop control with outputs.
        if (F(FxGeneralCombinations, generalcomb::Pistons) != 0 && kind != 0 && F(FxReversibles, fx::Count) != 0) {
            for (int p = 10; p <= 25; ++p)
                if (F(7, p) > stops && F(7, p) <= 255)
                    return fault(2, m_.text("msgtest3"), b);
        } else {
            for (int p = 0; p <= 29; ++p)
                F(7, p) = kUnset;
            F(FxReversibles, fx::Count) = 0;
        }

        if (kind == 0 && !pistonsInUse(m_.funztab))
            return fault(4, m_.text("msgtest14"), b);
        if (kind == 2 && particularPistonsInUse(m_.funztab))
            return fault(10, toUpperCp1252(m_.text("REGCAP") + " - " + m_.text("OPNOK") + m_.text("REGMAN") + "  &  " +
                                         m_.text("AGPAR")),
                         b);

        const int keyboards = m_.tasttab[tast::Count];
        if (keyboards > 0) {
            int unison = 0;
            for (int i = 14; i <= 20; ++i) {
                if (m_.regtab[i] > kMaxStops)
                    break;
                ++unison;
                if (m_.regtab[i] > stops)
                    return fault(3, m_.text("msgtest4"), b);
            }
            if (unison > keyboards - 1)
                return fault(3, m_.text("msgtest5"), b);
        }

        auto zeroFromAddressLimit = [&](int f, int p) {
            if (F(f, p) >= kAddressLimit) {
                F(f, p) = 0;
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

        if (stops > kMaxStops)
            return fault(1, m_.text("msgtest11") + printForm(kMaxStops), b);
        if (F(FxExpressions, expressions::OnOff) > kMaxExpressionOutputs)
            return fault(1, m_.text("msgtest12") + printForm(kMaxExpressionOutputs), b);

        const Regusc &outputs = m_.regusc[b];
        if (isAddressFault(outputs[regusc::ExprOutLast]))
            return fault(12, m_.text("msgtest17"), b);
        if (stops >= 1 && stops <= 255) {
            if (outputs[regusc::StopsFirst] > stops)
                return fault(5, m_.text("msgtest15"), b);
            if (isAddressFault(outputs[regusc::StopOutLast]))
                return fault(12, m_.text("msgtest17"), b);
        }

        // The normaliser keeps the keyboard count within 0..8.
        const int n = std::clamp(keyboards, 0, kMaxKeyboards);
        if (n < kMaxKeyboards)
            setcells(std::span(m_.tasttab).subspan(tastrecBase(n + 1), tastrecBase(kMaxKeyboards + 1) - tastrecBase(n + 1)), kUnset);
        if (n == 0)
            return fault(9, m_.text("msgtest6") + ": " + printForm(0), b);

        Grptab &grp = m_.grptab[b];
        const int groups = std::clamp<int>(grp[grp::Count], 0, kMaxGroups);
        if (groups < kMaxGroups)
            setcells(std::span(grp).subspan(grprecBase(groups + 1)), kUnset);
        if (groups == 0)
            return fault(6, m_.text("msgtest9"), b);

        compactLines(b);
        if (int g = countgrplines(m_, b); g != 0) {
            Fault f = fault(8, m_.text("msgtest16") + "\n" + m_.text("CORG") + printForm(b + 1) + "   " +
                                   m_.text("msgtest1") + printForm(g),
                            b);
            return f;
        }

        if (Fault f = checkLines(b, groups, stops, n, selectors, hasSelectors); f.state != 0)
            return f;
        m_.ctutab[b] = m_.ctuwork;

        if (stops == 0)
            return fault(7, m_.text("msgtxasc"), b);
        const std::string &row = m_.tabprows[stops - 1];
        if (!tablePSeparatorAt(row, kTablePFixedCombinationsEnd))
            return fault(7, m_.text("msgtxasc"), b);

        if (b == 0 && m_.prjset[3].size() >= 5) {
            const std::string path = pathOfThisMachine(m_.prjset[3]);
            const int r = readTranscoding_(m_, path);
            if (r == kTranscodingMissing)
                return fault(11, m_.text("ertrasc4") + "\n" + path, b);
            if (r != 0)
                return fault(11, m_.text("ertrasc" + std::to_string(static_cast<int>(r))), b);
        }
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

    Fault checkLines(int b, int groups, int stops, int keyboards, int selectors, bool hasSelectors)
    {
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
                auto lineFault = [&](std::string text) { return Fault{6, std::move(text), b + 1, g, l}; };

                if (isAddressFault(grp[base + grprec::OutLast]))
                    return Fault{12, m_.text("msgtest17"), b + 1, g, l};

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
    case 5:
        text += "\n\n" + body;
        break;
    case 6:
        text += "\n\n" + body + "\n" + m.text("msgtest1") + printForm(f.group) + "\n" + m.text("msgtest2") +
                printForm(f.line);
        break;
    case 12:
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
        if (f.state == 0)
            return "";
        p.message(faultMessage(m, f), MsgButtons::Ok, MsgIcon::Error, m.text("msgtesint"));
        return printForm(f.state);
    } catch (const TestAborted &e) {
        p.message(m.text("msgtest13") + printForm(-e.number), MsgButtons::Ok, MsgIcon::Information,
                  m.text("msgtesint"));
        return printForm(e.number);
    }
}

} // namespace marlune
