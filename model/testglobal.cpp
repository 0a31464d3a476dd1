#include "model/testglobal.h"

#include "model/capacity.h"
#include "model/couplers.h"
#include "model/errors.h"
#include "model/normconfig.h"
#include "model/project.h"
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
        const int stops = m_.regtab[0];
        const int kind = m_.regtab[5];
        const int selectors = F(FxMemorySelectors, 0);
        const bool hasSelectors = selectors >= 1 && selectors <= 32;

        // Last combination-action stop output.
        if (kind == 0)
            F(5, 9) = toCell(F(5, 8) + stops - 1LL);
        else if (kind == 1)
            F(5, 9) = toCell(F(5, 8) + 2LL * stops - 1);
        else
            F(5, 9) = F(5, 8);

        // Memory levels, capped to what the combination memory holds.
        if (F(6, 1) != 0 || F(5, 1) != 0 || hasSelectors) {
            int levels = calcagglevels(m_, m_.funztab, selectors);
            if (F(5, 0) > levels)
                F(5, 0) = static_cast<Cell>(levels);
        } else {
            F(5, 0) = 1;
        }

        // Reversibles need general pistons and a stop control with outputs.
        if (F(5, 1) != 0 && kind != 0 && F(7, 0) != 0) {
            for (int p = 10; p <= 25; ++p)
                if (F(7, p) > stops && F(7, p) <= 255)
                    return fault(2, m_.text("msgtest3"), b);
        } else {
            for (int p = 0; p <= 29; ++p)
                F(7, p) = kUnset;
            F(7, 0) = 0;
        }

        if (kind == 0 && !(F(5, 1) >= 1 && F(5, 1) <= 16))
            return fault(4, m_.text("msgtest14"), b);
        if (kind == 2 && F(6, 1) >= 1 && F(6, 1) <= 8)
            return fault(10, toUpperCp1252(m_.text("REGCAP") + " - " + m_.text("OPNOK") + m_.text("REGMAN") + "  &  " +
                                         m_.text("AGPAR")),
                         b);

        const int keyboards = m_.tasttab[0];
        if (keyboards > 0) {
            int unison = 0;
            for (int i = 14; i <= 20; ++i) {
                if (m_.regtab[i] > 255)
                    break;
                ++unison;
                if (m_.regtab[i] > stops)
                    return fault(3, m_.text("msgtest4"), b);
            }
            if (unison > keyboards - 1)
                return fault(3, m_.text("msgtest5"), b);
        }

        auto zeroAbove1023 = [&](int f, int p) {
            if (F(f, p) > 1023) {
                F(f, p) = 0;
                return true;
            }
            return false;
        };
        zeroAbove1023(0, 0);
        zeroAbove1023(1, 0);
        if (zeroAbove1023(2, 0))
            F(2, 10) = 0;
        zeroAbove1023(3, 0);
        zeroAbove1023(4, 0);
        zeroAbove1023(5, 0);
        zeroAbove1023(5, 1);
        if (F(5, 11) != 1)
            F(5, 11) = 0;
        zeroAbove1023(6, 0);
        zeroAbove1023(6, 1);
        zeroAbove1023(7, 0);
        zeroAbove1023(8, 0);
        zeroAbove1023(9, 0);

        if (stops > 255)
            return fault(1, m_.text("msgtest11") + printForm(255), b);
        if (F(9, 0) > 64)
            return fault(1, m_.text("msgtest12") + printForm(64), b);

        const Regusc &outputs = m_.regusc[b];
        if (isAddressFault(outputs[259]))
            return fault(12, m_.text("msgtest17"), b);
        if (stops >= 1 && stops <= 255) {
            if (outputs[0] > stops)
                return fault(5, m_.text("msgtest15"), b);
            if (isAddressFault(outputs[257]))
                return fault(12, m_.text("msgtest17"), b);
        }

        // The normaliser keeps the keyboard count within 0..8.
        const int n = std::clamp(keyboards, 0, kMaxKeyboards);
        if (n < kMaxKeyboards)
            std::fill(m_.tasttab.begin() + 7 * n + 1, m_.tasttab.begin() + 57, kUnset);
        if (n == 0)
            return fault(9, m_.text("msgtest6") + ": " + printForm(0), b);

        Grptab &grp = m_.grptab[b];
        const int groups = std::clamp<int>(grp[0], 0, kMaxGroups);
        if (groups < kMaxGroups)
            std::fill(grp.begin() + 8 * groups + 1, grp.end(), kUnset);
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
        if (row.size() < 30 || row[29] != kTablePSeparator)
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
        dst.fill(kUnset);
        dst[0] = src[0];
        int kept = 0;
        for (int slot = 0; slot < kMaxLines; ++slot) {
            const Cell *l = src.data() + 1 + kLineWords * slot;
            auto within = [](Cell v, int hi) { return v >= 1 && v <= hi; };
            if (!within(l[0], kMaxKeyboards) || !within(l[1], 61) || !within(l[2], 61) || !within(l[3], 127))
                continue;
            if (std::any_of(l + 4, l + 10, [](Cell s) { return s > 255; }))
                continue;
            std::copy_n(l, kLineWords, dst.data() + 1 + kLineWords * kept++);
        }
    }

    Fault checkLines(int b, int groups, int stops, int keyboards, int selectors, bool hasSelectors)
    {
        const Grptab &grp = m_.grptab[b];
        int slot = 0;
        for (int g = 1; g <= groups; ++g) {
            const int base = grprecBase(g);
            const int lines = m_.ctucount[g - 1];
            const int outputs = grp[base + 1];
            for (int l = 1; l <= lines; ++l, ++slot) {
                // More lines counted than the table has slots.
                if (slot >= kMaxLines)
                    throw TestAborted{ErrSubscript};
                Cell *line = m_.ctuwork.data() + 1 + kLineWords * slot;
                auto lineFault = [&](std::string text) { return Fault{6, std::move(text), b + 1, g, l}; };

                if (isAddressFault(grp[base + 3]))
                    return Fault{12, m_.text("msgtest17"), b + 1, g, l};

                Cell *stopCells = line + 4;
                Cell packed[6] = {};
                for (int i = 0, k = 0; i < 6; ++i)
                    if (stopCells[i] > 0)
                        packed[k++] = stopCells[i];
                std::copy_n(packed, 6, stopCells);
                if (std::any_of(stopCells, stopCells + 6, [&](Cell s) { return s > stops; }))
                    return lineFault(m_.text("msgtest7"));

                Cell &code = line[10];
                if (hasSelectors) {
                    F(FxMemorySelectors, 5) = 0;
                    F(FxMemorySelectors, 6) = 1;
                    if (code > 0) {
                        int selector = (code - 1) / 8 + 1;
                        int position = (code - 1) % 8 + 1;
                        if (selector > selectors || position > keyboards)
                            return lineFault(m_.text("STRVAT") + ":  " + m_.text("STRVNSEL"));
                    }
                } else {
                    code = 0;
                }

                const int keyboard = line[0];
                if (keyboard > keyboards)
                    return lineFault(m_.text("msgtest6"));
                const int keys = m_.tasttab[tastrecBase(keyboard)];
                const int first = line[1], last = line[2], firstOutput = line[3];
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
