#include "print/core/sheettexts.h"

#include "model/cells.h"
#include "model/inuse.h"
#include "model/textform.h"

#include <algorithm>

namespace marlune {

bool SheetPair::ended(long i) const
{
    if (i < 0 || i >= kSheetEntries)
        return true;
    const auto n = static_cast<std::size_t>(i);
    return text[n] == kEndMark;
}

SurfaceFont connPaperFont() { return {"Arial", 8.0, false}; }
SurfaceFont labelPaperFont() { return {"Arial", 7.0, false}; }

namespace {

constexpr int kGapStep = 1; // spare numbers are marked one by one

// What every block of a build shares: the model, the texts, the measure in
// the paper font, and the lists, written only through put().
struct Build {
    const Model &m;
    const TextLookup &text;
    const TextMeasure &measure;
    SurfaceFont font;
    SheetLists &lists;
    int body = 0;

    int R(int i) const { return m.regtab[static_cast<std::size_t>(i)]; }
    int T(int i) const { return m.tasttab[static_cast<std::size_t>(i)]; }
    int F(int f, int p) const { return m.funztab[static_cast<std::size_t>(f)][static_cast<std::size_t>(p)]; }
    int S(int i) const { return m.regusc[static_cast<std::size_t>(body)][static_cast<std::size_t>(i)]; }
    int G(int i) const { return m.grptab[static_cast<std::size_t>(body)][static_cast<std::size_t>(i)]; }
    std::string t(std::string_view key) const { return text(key); }
    double width(std::string_view s) const { return measure(font, s); }

    // Every write is held to 0..1024; what falls outside is left out and
    // remembered for the one warning.
    template <typename List, typename Value>
    bool put(List &list, long number, Value value)
    {
        if (number < 0 || number >= kSheetEntries) {
            lists.outOfRange = true;
            return false;
        }
        list[static_cast<std::size_t>(number)] = std::move(value);
        return true;
    }
};

// A run of entries in one pair with its widest text, then its heading.
struct Block {
    Build &b;
    SheetPair &pair;
    double w = 0;

    void entry(long number, std::string s)
    {
        w = std::max(w, b.width(s));
        b.put(pair.text, number, std::move(s));
    }
    void heading(long number, std::string_view title) { headingWith(number, w, title); }
    // A heading whose width is not the block's own.
    void headingWith(long number, double width, std::string_view title)
    {
        b.put(pair.head, number, SheetHeading{width, std::string(title)});
    }
};

std::string N(long long v) { return printForm(v); }

// The text of entry k (from 0) of a block whose entries are numbered from 1.
std::string counted(long k) { return N(k + 1); }
// The text of an entry that has no text of its own: a blank.
std::string oneBlank(long) { return " "; }

std::string lastTwo(const std::string &s) { return s.size() <= 2 ? s : s.substr(s.size() - 2); }
std::string firstChar(const std::string &s) { return s.substr(0, 1); }

// The part of a name entry after its first blank when the entry is longer
// than six characters (the slot prefix is five), else the number.
std::string namePart(const std::string &entry, int number)
{
    if (entry.size() <= 6)
        return N(number);
    const std::size_t blank = entry.find(' ');
    return blank == std::string::npos ? entry : entry.substr(blank + 1);
}

// The stop tag of a name entry: up to and including its first blank.
std::string stopTag(const std::string &entry)
{
    const std::size_t blank = entry.find(' ');
    return blank == std::string::npos ? entry : entry.substr(0, blank + 1);
}

const std::string &regnameOf(const Model &m, int stop) { return m.regname[static_cast<std::size_t>(stop - 1)]; }

bool keyboardsLabelled(const Build &b)
{
    const int n = b.T(tast::Count);
    if (n < 1 || n > kMaxKeyboards)
        return false;
    const int down = b.T(tastrecBase(1) + tastrec::PropDown), up = b.T(tastrecBase(1) + tastrec::PropUp);
    return !(down != 0 && down <= 99 && up != 0 && up <= 99);
}

// The expressions' on/off inputs (or outputs) after the learning one: a
// entries from the first number + o.
struct OnOffRun {
    int a = 0, o = 0;
};
OnOffRun onOffRun(const Build &b)
{
    const int count = b.F(FxExpressions, expressions::OnOff);
    if (b.m.sysmode == 2)
        return count >= 1 ? OnOffRun{count - 1, 1} : OnOffRun{0, 0};
    return {count, 0};
}

// The slider walk: up to three sliders' entries numbered on without a
// break; the first slider whose count is 0 or above 64 ends it. Returns
// whether slider 1 was labelled.
bool sliderWalk(Block &block, long first, const std::array<int, 3> &counts)
{
    long offset = 0;
    for (int s = 0; s < 3; ++s) {
        const int c = counts[static_cast<std::size_t>(s)];
        if (c <= 0 || c > 64)
            return s > 0;
        for (int j = 1; j <= c; ++j)
            block.entry(first + offset++, N(s + 1) + "." + N(j));
    }
    return true;
}

// The group walk: groups of one kind in order, each from its first output;
// a group that starts below one written before it is passed over.
template <typename Write>
void groupWalk(const Build &b, bool proportional, Write write)
{
    const int groups = b.G(grp::Count);
    if (groups <= 0 || groups > kMaxGroups)
        return;
    long threshold = 0;
    for (int g = 1; g <= groups; ++g) {
        const int base = grprecBase(g);
        if ((b.G(base + grprec::Proportional) == 1) != proportional)
            continue;
        const long first = b.G(base + grprec::OutFirst);
        if (first < threshold)
            continue;
        write(g, first, b.G(base + grprec::Outputs));
        threshold = first;
    }
}

// ---- closing passes ------------------------------------------------------------

void endMarks(SheetPair &p)
{
    for (int i = kSheetEntries - 1; i >= 0; --i) {
        auto n = static_cast<std::size_t>(i);
        if (!p.text[n].empty() || p.head[n])
            return;
        p.text[n] = kEndMark;
    }
}

void gapMarks(Build &b, SheetPair &p, const std::string &tail)
{
    const double dash = b.width("-");
    for (int i = 0; i < kSheetEntries; i += kGapStep) {
        const auto n = static_cast<std::size_t>(i);
        if (p.text[n] == kEndMark)
            return;
        if (!p.text[n].empty() || p.head[n])
            continue;
        int j = i;
        while (j < kSheetEntries && p.text[static_cast<std::size_t>(j)].empty() && !p.head[static_cast<std::size_t>(j)])
            p.text[static_cast<std::size_t>(j++)] = "-";
        p.head[n] = SheetHeading{dash, tail};
        i = j - 1;
    }
}

void sheetTopHeadings(SheetPair &p, int step)
{
    const SheetHeading *last = nullptr;
    for (int i = 0; i < kSheetEntries && !p.ended(i); ++i) {
        std::optional<SheetHeading> &h = p.head[static_cast<std::size_t>(i)];
        if (h)
            last = &*h;
        else if (i % step == 0 && last)
            h = *last;
    }
}

void clearLists(SheetLists &l)
{
    for (SheetPair *p : {&l.in, &l.out, &l.gp}) {
        p->text.fill(std::string());
        p->head.fill(std::nullopt);
    }
    l.outOfRange = false;
}

int limitBody(const Model &m, int body)
{
    const int last = std::clamp(m.ncorg, 1, kMaxBodies) - 1;
    return std::clamp(body, 0, last);
}

// ==== connection sheets ===========================================================

std::string standard(const std::string &title) { return "     " + title + "    "; }
std::string plain(const std::string &title) { return "    " + title + "    "; }
std::string open(const std::string &title) { return "     " + title; }
const std::string kEmptyForm = "        ";

// A block of count entries from first, text by index, heading at first.
template <typename Text>
void connRun(Build &b, SheetPair &pair, long first, long count, Text textOf, const std::string &tail)
{
    Block blk{b, pair};
    for (long k = 0; k < count && k < 2 * kSheetEntries; ++k)
        blk.entry(first + k, textOf(k));
    blk.heading(first, tail);
}

// The rows of the memory selectors, alike on both kinds of sheet: two
// console inputs a selector (its name, then a minus under it) and four lamps
// (its number with the first lamp's text, then three texts aligned after
// it). Gives the width of the lamp block.
double selectorRows(Build &b, Block &ins, long selectors)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const long inFirst = b.F(FxMemorySelectors, fx::InFirst), outFirst = b.F(FxMemorySelectors, fx::LampFirst);
    const std::string td0 = b.t("STRTD0"), td1 = lastTwo(b.t("STRTD1")), td2 = lastTwo(b.t("STRTD2")),
                      td3 = lastTwo(b.t("STRTD3"));
    double v = 0;
    for (long s = 1; s <= selectors; ++s) {
        const long in0 = inFirst + 2 * (s - 1), out0 = outFirst + 4 * (s - 1);
        if (in0 >= kSheetEntries && out0 >= kSheetEntries) {
            b.lists.outOfRange = true; // the rest lies past every number
            break;
        }
        ins.entry(in0, b.t("STRSLS") + N(s) + " +");
        std::string minus = "-";
        do
            minus.insert(0, 1, ' ');
        while (b.width(minus) < ins.w && minus.size() < 400);
        b.put(in.text, in0 + 1, minus);
        const std::string firstText = "(" + N(s) + ") " + td0;
        v = b.width(firstText);
        b.put(out.text, out0, firstText);
        std::string pad;
        do
            pad += ' ';
        while (!(b.width(pad + td1) > v) && pad.size() < 400);
        b.put(out.text, out0 + 1, pad + td1);
        b.put(out.text, out0 + 2, pad + td2);
        b.put(out.text, out0 + 3, pad + td3);
    }
    return v;
}

// The stops: their console inputs, and their lamps or console outputs.
void connStops(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int stops = b.R(reg::Count);
    if (stops >= 1 && stops <= kMaxStops) {
        auto name = [&b](long k) { return regnameOf(b.m, static_cast<int>(k) + 1); };
        connRun(b, in, b.R(reg::InFirst), stops, name, standard(b.t("REGCAP")));
        if (b.R(reg::ControlKind) == 0)
            connRun(b, out, b.F(FxGeneralCombinations, generalcomb::StopOutFirst), stops, counted,
                    standard(b.t("AGGTOGG")));
        if (b.R(reg::ConsOutputs) == 1)
            connRun(b, out, b.R(reg::ConsOutFirst), stops, name, plain(b.t("LABREGCAP")));
    }
}

// The keys of every keyboard, keyboard by keyboard.
void connKeyboards(Build &b)
{
    SheetPair &in = b.lists.in;
    if (keyboardsLabelled(b)) {
        for (int n = 1; n <= b.T(tast::Count); ++n) {
            const int base = tastrecBase(n);
            auto key = [n](long k) { return "t" + N(n) + " - " + N(k + 1); };
            connRun(b, in, b.T(base + tastrec::InFirst), b.T(base + tastrec::Keys), key,
                    plain(b.t("TASNUM") + namePart(b.m.tastname[static_cast<std::size_t>(n - 1)], n)));
        }
    }
}

// The keyboard exchange: its switches and their lamps.
void connKeyboardExchange(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int xchg = b.T(tast::XchgCount);
    if (keyboardExchangeInUse(b.m.tasttab)) {
        connRun(b, in, b.T(tast::XchgInFirst), xchg, counted, standard(b.t("TASTCOSC")));
        if (b.T(tast::XchgLamps) == 1)
            connRun(b, out, b.T(tast::XchgLampFirst), xchg, counted, standard(b.t("TASTSGSC")));
    }
}

// The switch of the proportional on/off mode and its lamp.
void connProportionalMode(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (proportionalModeInUse(b.m.funztab)) {
        auto dash = [](long) { return std::string("-"); };
        const std::string title = standard(toUpperCp1252(b.t("INPOR15")));
        connRun(b, in, b.F(FxProportionalMode, fx::InFirst), 1, dash, title);
        if (b.F(FxProportionalMode, fx::Lamps) == 1)
            connRun(b, out, b.F(FxProportionalMode, fx::LampFirst), 1, dash, title);
    }
}

// The maximum pallet opening: its three inputs and five lamps.
void connPalletOpening(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (palletOpeningInUse(b.m.funztab)) {
        const std::string title = standard(toUpperCp1252(b.t("INPOR16")));
        const std::array<std::string, 3> ins{b.t("VENTINC"), b.t("VENTDEC"), firstChar(b.t("VENTLINK"))};
        connRun(b, in, b.F(FxPalletOpening, fx::InFirst), 3, [&](long k) { return ins[static_cast<std::size_t>(k)]; },
                title);
        const std::array<std::string, 5> outs{b.t("VENTD0"), b.t("VENTD1"), b.t("VENTD2"), b.t("VENTD3"),
                                              b.t("VENTSL")};
        connRun(b, out, b.F(FxPalletOpening, fx::LampFirst), 5,
                [&](long k) { return outs[static_cast<std::size_t>(k)]; }, title);
    }
}

// The fixed combinations, one shared width per list.
void connFixedCombinations(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int sets = b.F(FxFixedCombinations, fx::Count);
    if (fixedCombinationsInUse(b.m.funztab)) {
        static const std::array<const char *, 4> marks{"I   ", "II  ", "III ", "IV "};
        static const std::array<const char *, 4> titles{"  I", "  II", "  III", "  IV"};
        const std::array<std::string, 6> keys{b.t("PP"), b.t("P"), b.t("MF"), b.t("F"), b.t("FF"), b.t("COLCFANN")};
        auto fixed = [&](SheetPair &pair, long first, int per) {
            Block blk{b, pair};
            for (int s = 1; s <= sets; ++s)
                for (int j = 0; j < per; ++j)
                    blk.entry(first + per * (s - 1) + j,
                              marks[static_cast<std::size_t>(s - 1)] + keys[static_cast<std::size_t>(j)]);
            for (int s = 1; s <= sets; ++s)
                blk.heading(first + per * (s - 1), standard(b.t("COMFIS") + titles[static_cast<std::size_t>(s - 1)]));
        };
        fixed(in, b.F(FxFixedCombinations, fx::InFirst), 6);
        if (b.F(FxFixedCombinations, fx::Lamps) == 1)
            fixed(out, b.F(FxFixedCombinations, fx::LampFirst), 5);
    }
}

// The ripieni and their lamps.
void connRipieni(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int ripieni = b.F(FxRipieni, fx::Count);
    if (ripieniInUse(b.m.funztab)) {
        connRun(b, in, b.F(FxRipieni, fx::InFirst), ripieni, counted, standard(b.t("RIPIEN")));
        if (b.F(FxRipieni, fx::Lamps) == 1)
            connRun(b, out, b.F(FxRipieni, fx::LampFirst), ripieni, counted, standard(b.t("RIPIEN")));
    }
}

// The crescendo: its disabling pedal, its steps and their lamps.
void connCrescendo(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (crescendoInUse(b.m.funztab)) {
        auto empty = [](long) { return std::string(); };
        const bool disable = b.F(FxCrescendo, crescendo::PedalDisable) == 1;
        if (disable)
            connRun(b, in, b.F(FxCrescendo, crescendo::PdInFirst), 1, empty,
                    standard(b.t("CRESCE") + " " +
                             b.t(b.F(FxCrescendo, crescendo::PdCmdType) == 1 ? "ESCLCRI" : "ESCLCRP")));
        if (b.F(FxCrescendo, crescendo::Sensing) == 0) {
            const long first = b.F(FxCrescendo, fx::InFirst);
            connRun(b, in, first, b.F(FxCrescendo, fx::InLast) - first + 1, counted, standard(b.t("CRESCE")));
        }
        if (crescendoPedalLampInUse(b.m.funztab))
            connRun(b, out, b.F(FxCrescendo, crescendo::PdLampFirst), 1, empty, plain(b.t("ESCLCRSG")));
        const int lamps = b.F(FxCrescendo, crescendo::LampCount);
        if (crescendoLampsInUse(b.m.funztab))
            connRun(b, out, b.F(FxCrescendo, fx::LampFirst), lamps, counted, plain(b.t("LABCRESCE")));
    }
}

// The automatic pedal and its lamp.
void connAutoPedal(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (autoPedalInUse(b.m.funztab)) {
            connRun(b, in, b.F(FxAutoPedal, fx::InFirst), 1, oneBlank, standard(b.t("PEDAUT")));
        if (b.F(FxAutoPedal, fx::Lamps) > 0)
            connRun(b, out, b.F(FxAutoPedal, fx::LampFirst), 1, oneBlank, standard(b.t("PEDAUT")));
    }
}

// The general canceller, then the cancellers and their lamps.
void connCancellers(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    int general = 0;
    if (generalCancellerInUse(b.m.funztab)) {
        connRun(b, in, b.F(FxCancellers, fx::InFirst), 1, [](long) { return std::string(" 1"); },
                open(b.t("ANNGEN1PRN")));
        general = 1;
    }
    const int cancel = b.F(FxCancellers, fx::Count);
    if (cancellersInUse(b.m.funztab)) {
        connRun(b, in, b.F(FxCancellers, fx::InFirst) + general, cancel, counted, standard(b.t("ANNULL")));
        if (b.F(FxCancellers, fx::Lamps) == 1)
            connRun(b, out, b.F(FxCancellers, fx::LampFirst), cancel, counted, standard(b.t("ANNULL")));
    }
}

// The transposer's eight steps and their lamps.
void connTransposer(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int transposer = b.F(FxTransposer, fx::Count);
    if (transposer >= 1 && transposer <= 8) {
        auto step = [](long k) { return k < 5 ? N(k - 4) : "+" + std::to_string(k - 4); };
        connRun(b, in, b.F(FxTransposer, fx::InFirst), 8, step, standard(b.t("TRASPO")));
        if (b.F(FxTransposer, fx::Lamps) == 1)
            connRun(b, out, b.F(FxTransposer, fx::LampFirst), 8, step, standard(b.t("TRASPO")));
    }
}

// The radio control's input and output.
void connRadio(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (radioInUse(b.m.funztab)) {
            connRun(b, in, b.F(FxRadio, fx::InFirst), 1, oneBlank, standard(b.t("RADIPRL")));
        connRun(b, out, b.F(FxRadio, fx::LampFirst), 1, oneBlank, standard(b.t("RADOPRL")));
    }
}

// The MIDI functions and their lamps.
void connMidi(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int midi = b.F(FxMidi, fx::Count);
    if (midiInUse(b.m.funztab)) {
        connRun(b, in, b.F(FxMidi, fx::InFirst), midi, counted, standard(b.t("MIDFUN")));
        if (b.F(FxMidi, fx::Lamps) == 1)
            connRun(b, out, b.F(FxMidi, fx::LampFirst), midi, counted, standard(b.t("MIDFUN")));
    }
}

// The adjustable combinations: general and group pistons with their lamps, the
// commands, the own levels and the stop on/off outputs.
void connAdjustableCombinations(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int stops = b.R(reg::Count);
    const int pistons = b.F(FxGeneralCombinations, generalcomb::Pistons);
    if (pistonsInUse(b.m.funztab)) {
        using namespace generalcomb;
        connRun(b, in, b.F(FxGeneralCombinations, PistonInFirst), pistons, counted,
                standard(b.t("AGGPIS") + " " + b.t("AGGIUS")));
        connRun(b, out, b.F(FxGeneralCombinations, LampFirst), pistons, counted,
                standard(b.t("AGGSEG") + " " + b.t("AGGIUS")));
        const int q = b.F(FxParticularCombinations, particularcomb::PistonsPerGroup);
        const int h = b.F(FxParticularCombinations, particularcomb::Groups);
        const bool particular = particularCombinationsListed(b.m.funztab);
        if (particular) {
            // Each group's heading is written when its first entry is measured.
            auto groups = [&](SheetPair &pair, long first, const std::string &what) {
                Block blk{b, pair};
                for (long k = 0; k < static_cast<long>(h) * q; ++k) {
                    blk.entry(first + k, N(k % q + 1));
                    if (k % q == 0)
                        blk.heading(first + k, standard(what + " " + b.t("AGPAR") + " " + N(k / q + 1)));
                }
            };
            groups(in, b.F(FxParticularCombinations, particularcomb::PistonInFirst), b.t("AGGPIS"));
            groups(out, b.F(FxParticularCombinations, particularcomb::LampFirst), b.t("AGGSEG"));
        }
        {
            Block blk{b, in};
            const long first = b.F(FxGeneralCombinations, CmdInFirst);
            const double w = b.width(" ");
            const std::array<std::string, 4> titles{open(b.t("LABAGGFI") + " " + b.t("LABAGGE")),
                                                    open(b.t("LABAGGAN") + " " + b.t("LABAGGE")),
                                                    open(b.t("AGGPIU")), open(b.t("AGGMEN"))};
            for (int k = 0; k < 4; ++k) {
                blk.entry(first + k, " ");
                blk.headingWith(first + k, w, titles[static_cast<std::size_t>(k)]);
            }
        }
        if (particular)
            connRun(b, in, b.F(FxParticularCombinations, particularcomb::CmdInFirst), h, counted,
                    standard(b.t("LABAGGAN") + " " + b.t("AGPARTIC")));
        const int levels = b.F(FxParticularCombinations, particularcomb::OwnLevels);
        if (ownLevelsInUse(b.m.funztab)) {
            connRun(b, in, b.F(FxParticularCombinations, particularcomb::LevelInFirst), levels, counted,
                    standard(b.t(b.F(FxParticularCombinations, particularcomb::Selector) == 0 ? "AGGPPLI" : "AGGPSLI")));
            if (b.F(FxParticularCombinations, particularcomb::Lamps) == 1)
                connRun(b, out, b.F(FxParticularCombinations, particularcomb::LevelLampFirst), levels, counted,
                        standard(b.t("AGGPSEL")));
        }
        if (b.R(reg::ControlKind) == 1) {
            const long first = b.F(FxGeneralCombinations, StopOutFirst);
            connRun(b, out, first, stops, counted, standard(b.t("AGGIUSML") + "   " + b.t("REGON")));
            connRun(b, out, first + stops, stops, counted, standard(b.t("AGGIUSML") + "   " + b.t("REGOFF")));
        }
    }
}

// The reversibles and their lamps.
void connReversibles(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int revs = b.F(FxReversibles, fx::Count);
    if (reversiblesInUse(b.m.funztab)) {
        connRun(b, in, b.F(FxReversibles, fx::InFirst), revs, counted, standard(b.t("REVERS")));
        if (b.F(FxReversibles, fx::Lamps) == 1)
            connRun(b, out, b.F(FxReversibles, fx::LampFirst), revs, counted, standard(b.t("REVERS")));
    }
}

// The memory selectors: two inputs and four lamps each, then the last input and lamp.
void connMemorySelectors(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int selectors = b.F(FxMemorySelectors, memsel::Selectors);
    if (memorySelectorsListed(b.m.funztab)) {
        const std::string vat = standard(toUpperCp1252(b.t("STRVAT")));
        Block ins{b, in}, outs{b, out};
        const long inFirst = b.F(FxMemorySelectors, fx::InFirst), outFirst = b.F(FxMemorySelectors, fx::LampFirst);
        const double v = selectorRows(b, ins, selectors);
        ins.heading(inFirst, vat);
        outs.headingWith(outFirst, v, vat);
        const std::string pul = b.t("STRPUL"), mem = b.t("STRSEMEM");
        Block last{b, in};
        last.entry(b.F(FxMemorySelectors, fx::InLast), pul);
        last.heading(b.F(FxMemorySelectors, fx::InLast), kEmptyForm);
        Block lastOut{b, out};
        lastOut.entry(b.F(FxMemorySelectors, fx::LampLast), mem);
        lastOut.heading(b.F(FxMemorySelectors, fx::LampLast), kEmptyForm);
    }
}

// The expressions: learning input, on/off inputs, slider lamps and special commands.
void connExpressions(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (expressionOutputsInUse(b.m.funztab)) {
        using namespace expressions;
        const long first = b.F(FxExpressions, fx::InFirst);
        if (b.m.sysmode == 2 && b.F(FxExpressions, OnOff) >= 1)
            connRun(b, in, first, 1, [](long) { return std::string("1"); }, standard(toUpperCp1252(b.t("ESPAPPR"))));
        const OnOffRun run = onOffRun(b);
        if (run.a > 0)
            connRun(b, in, first + run.o, run.a, counted, standard(b.t("ESPRES")));
        if (b.F(FxExpressions, signalling(0)) + b.F(FxExpressions, signalling(1)) + b.F(FxExpressions, signalling(2)) >= 1) {
            Block blk{b, out};
            const long at = b.F(FxExpressions, SignalFirst);
            sliderWalk(blk, at,
                       {b.F(FxExpressions, signalling(0)), b.F(FxExpressions, signalling(1)),
                        b.F(FxExpressions, signalling(2))});
            blk.heading(at, standard(b.t("ESPPSLN")));
        }
        const int special = b.F(FxExpressions, SpecialCount);
        if (specialCommandsInUse(b.m.funztab)) {
            connRun(b, in, b.F(FxExpressions, SpecialInFirst), special, counted, standard(b.t("ESSCOPF")));
            if (b.F(FxExpressions, SpecialLamps) == 1)
                connRun(b, out, b.F(FxExpressions, SpecialOutFirst), special, counted, standard(b.t("ESSSGPF")));
        }
    }
}

void connConsole(Build &b)
{
    connStops(b);
    connKeyboards(b);
    connKeyboardExchange(b);
    connProportionalMode(b);
    connPalletOpening(b);
    connFixedCombinations(b);
    connRipieni(b);
    connCrescendo(b);
    connAutoPedal(b);
    connCancellers(b);
    connTransposer(b);
    connRadio(b);
    connMidi(b);
    connAdjustableCombinations(b);
    connReversibles(b);
    connMemorySelectors(b);
    connExpressions(b);
}

void connBody(Build &b)
{
    SheetPair &out = b.lists.out;
    // The stops sounding on this organ body, in their output order.
    const int stops = b.R(reg::Count);
    if (stops >= 1 && stops <= kMaxStops) {
        Block blk{b, out};
        const long first = b.S(regusc::StopOutFirst);
        for (int k = 0; k < stops; ++k) {
            const int s = b.S(regusc::StopsFirst + k);
            if (s >= 1 && s <= kMaxStops)
                blk.entry(first + k, regnameOf(b.m, s));
        }
        blk.heading(first, standard(b.t("REGCAP")));
    }
    // The expressions' outputs on this organ body.
    if (expressionOutputsInUse(b.m.funztab)) {
        using namespace expressions;
        const long first = b.S(regusc::ExprOutFirst);
        if (b.m.sysmode == 2 && b.F(FxExpressions, OnOff) >= 1)
            connRun(b, out, first, 1, [](long) { return std::string("1"); }, standard(toUpperCp1252(b.t("ESPAPPR"))));
        const OnOffRun run = onOffRun(b);
        if (run.a > 0)
            connRun(b, out, first + run.o, run.a, counted, standard(b.t("ESPRES")));
        if (b.F(FxExpressions, outputs(0)) + b.F(FxExpressions, outputs(1)) + b.F(FxExpressions, outputs(2)) >= 1) {
            Block blk{b, out};
            const long at = first + b.F(FxExpressions, OnOff);
            sliderWalk(blk, at,
                       {b.F(FxExpressions, outputs(0)), b.F(FxExpressions, outputs(1)), b.F(FxExpressions, outputs(2))});
            blk.heading(at, standard(b.t("ESPPSLU")));
        }
    }
    // The ordinary output groups, each from its first output.
    groupWalk(b, false, [&](int g, long first, int count) {
        connRun(b, out, first, count, [g](long k) { return "g" + N(g) + " - " + N(k + 1); },
                plain(b.t("NGRPAB") + namePart(b.m.grpname[static_cast<std::size_t>(b.body)][static_cast<std::size_t>(g - 1)], g)));
    });
}

void connProportional(Build &b)
{
    groupWalk(b, true, [&](int g, long first, int count) {
        connRun(b, b.lists.gp, first, count, [g](long k) { return "gp" + N(g) + " - " + N(k + 1); },
                plain(b.t("NGRPAB") + b.t("NGRPROP") +
                      namePart(b.m.grpname[static_cast<std::size_t>(b.body)][static_cast<std::size_t>(g - 1)], g)));
    });
}

// ==== label sheets =================================================================

std::string tail(const std::string &title) { return "  " + title + "  "; }
std::string tailB(const std::string &title) { return "   " + title + "  "; } // with the extra blank

template <typename Text>
void labelRun(Build &b, SheetPair &pair, long first, long count, Text textOf, const std::string &headingTail)
{
    connRun(b, pair, first, count, textOf, headingTail);
}

// The stops: their console inputs, and their lamps or console outputs.
void labelStops(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int n = b.R(reg::Count);
    const bool stops = n >= 1 && n <= kMaxStops;
    auto tag = [&b](long i) { return stopTag(regnameOf(b.m, static_cast<int>(i) + 1)); };
    if (stops) {
        labelRun(b, in, b.R(reg::InFirst), n, tag, tail(b.t("LABREGCAP")));
        if (b.R(reg::ControlKind) == 0)
            labelRun(b, out, b.F(FxGeneralCombinations, generalcomb::StopOutFirst), n, counted, tail(b.t("LABAGGPUL")));
        if (b.R(reg::ConsOutputs) == 1)
            labelRun(b, out, b.R(reg::ConsOutFirst), n, tag, tail(b.t("LABREGCAP")));
    }
}

// The keys of every keyboard, keyboard by keyboard.
void labelKeyboards(Build &b)
{
    SheetPair &in = b.lists.in;
    if (keyboardsLabelled(b)) {
        for (int k = 1; k <= b.T(tast::Count); ++k) {
            const int base = tastrecBase(k);
            labelRun(b, in, b.T(base + tastrec::InFirst), b.T(base + tastrec::Keys),
                     [k](long i) { return "t" + N(k) + " - " + N(i + 1); }, tail(b.t("LABTASNUM") + N(k)));
        }
    }
}

// The keyboard exchange: its switches and their lamps.
void labelKeyboardExchange(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int xchg = b.T(tast::XchgCount);
    if (keyboardExchangeInUse(b.m.tasttab)) {
        labelRun(b, in, b.T(tast::XchgInFirst), xchg, counted, tailB(b.t("TASTLBSC")));
        if (b.T(tast::XchgLamps) == 1)
            labelRun(b, out, b.T(tast::XchgLampFirst), xchg, counted, tailB(b.t("TASTLBSC")));
    }
}

// The switch of the proportional on/off mode and its lamp.
void labelProportionalMode(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (proportionalModeInUse(b.m.funztab)) {
        labelRun(b, in, b.F(FxProportionalMode, fx::InFirst), 1, oneBlank, tailB(b.t("LABVESC")));
        if (b.F(FxProportionalMode, fx::Lamps) == 1)
            labelRun(b, out, b.F(FxProportionalMode, fx::LampFirst), 1, oneBlank, tailB(b.t("LABVESC")));
    }
}

// The maximum pallet opening: its three inputs and five lamps.
void labelPalletOpening(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (palletOpeningInUse(b.m.funztab)) {
        const std::array<std::string, 3> ins{b.t("VENTINC"), b.t("VENTDEC"), firstChar(b.t("VENTLINK"))};
        labelRun(b, in, b.F(FxPalletOpening, fx::InFirst), 3, [&](long k) { return ins[static_cast<std::size_t>(k)]; },
                 tailB(b.t("LABVAPER")));
        const std::array<std::string, 5> outs{b.t("VENTD0"), b.t("VENTD1"), b.t("VENTD2"), b.t("VENTD3"),
                                              b.t("VENTSL")};
        labelRun(b, out, b.F(FxPalletOpening, fx::LampFirst), 5,
                 [&](long k) { return outs[static_cast<std::size_t>(k)]; }, tailB(b.t("LABVAPER")));
    }
}

// The fixed combinations, one shared width per list.
void labelFixedCombinations(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int sets = b.F(FxFixedCombinations, fx::Count);
    if (fixedCombinationsInUse(b.m.funztab)) {
        static const std::array<const char *, 4> suffix{"  I", "  II", "  III", "  IV"};
        const std::array<std::string, 6> keys{" " + b.t("PP"), " " + b.t("P"), " " + b.t("MF"),
                                              " " + b.t("F"),  " " + b.t("FF"), " " + b.t("LABCOLCFANN")};
        auto fixed = [&](SheetPair &pair, long first, int per) {
            Block blk{b, pair};
            for (int j = 0; j < sets; ++j)
                for (int e = 0; e < per; ++e)
                    blk.entry(first + per * j + e, keys[static_cast<std::size_t>(e)]);
            for (int j = 0; j < sets; ++j)
                blk.heading(first + per * j, tail(b.t("LABCOMFISR") + suffix[static_cast<std::size_t>(j)]));
        };
        fixed(in, b.F(FxFixedCombinations, fx::InFirst), 6);
        if (b.F(FxFixedCombinations, fx::Lamps) == 1)
            fixed(out, b.F(FxFixedCombinations, fx::LampFirst), 5);
    }
}

// The ripieni and their lamps.
void labelRipieni(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int ripieni = b.F(FxRipieni, fx::Count);
    if (ripieniInUse(b.m.funztab)) {
        labelRun(b, in, b.F(FxRipieni, fx::InFirst), ripieni, counted, tail(b.t("LABRIPIEN")));
        if (b.F(FxRipieni, fx::Lamps) == 1)
            labelRun(b, out, b.F(FxRipieni, fx::LampFirst), ripieni, counted, tail(b.t("LABRIPIEN")));
    }
}

// The crescendo: its disabling pedal, its steps and their lamps.
void labelCrescendo(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (crescendoInUse(b.m.funztab)) {
        auto empty = [](long) { return std::string(); };
        const bool disable = b.F(FxCrescendo, crescendo::PedalDisable) == 1;
        if (disable)
            labelRun(b, in, b.F(FxCrescendo, crescendo::PdInFirst), 1, empty, "   " + b.t("ESCLCRCO") + "   ");
        if (b.F(FxCrescendo, crescendo::Sensing) == 0) {
            const long first = b.F(FxCrescendo, fx::InFirst);
            labelRun(b, in, first, b.F(FxCrescendo, fx::InLast) - first + 1, counted, tail(b.t("LABCRESCE")));
        }
        if (crescendoPedalLampInUse(b.m.funztab))
            labelRun(b, out, b.F(FxCrescendo, crescendo::PdLampFirst), 1, empty, tail(b.t("ESCLCRCO")));
        const int lamps = b.F(FxCrescendo, crescendo::LampCount);
        if (crescendoLampsInUse(b.m.funztab))
            labelRun(b, out, b.F(FxCrescendo, fx::LampFirst), lamps, counted, tail(b.t("LABCRESCE")));
    }
}

// The automatic pedal and its lamp.
void labelAutoPedal(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (autoPedalInUse(b.m.funztab)) {
        labelRun(b, in, b.F(FxAutoPedal, fx::InFirst), 1, oneBlank, tail(b.t("LABPEDAUT")));
        if (b.F(FxAutoPedal, fx::Lamps) > 0)
            labelRun(b, out, b.F(FxAutoPedal, fx::LampFirst), 1, oneBlank, tailB(b.t("LABPEDAUT")));
    }
}

// The general canceller, then the cancellers and their lamps.
void labelCancellers(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    int general = 0;
    if (generalCancellerInUse(b.m.funztab)) {
        labelRun(b, in, b.F(FxCancellers, fx::InFirst), 1, [](long) { return std::string(" 1"); },
                 "   " + b.t("ANNGPRNL"));
        general = 1;
    }
    const int cancel = b.F(FxCancellers, fx::Count);
    if (cancellersInUse(b.m.funztab)) {
        labelRun(b, in, b.F(FxCancellers, fx::InFirst) + general, cancel, counted, tail(b.t("LABANNULL")));
        if (b.F(FxCancellers, fx::Lamps) == 1)
            labelRun(b, out, b.F(FxCancellers, fx::LampFirst), cancel, counted, tail(b.t("LABANNULL")));
    }
}

// The transposer's eight steps and their lamps.
void labelTransposer(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int transposer = b.F(FxTransposer, fx::Count);
    if (transposer >= 1 && transposer <= 8) {
        auto step = [](long k) { return k < 5 ? N(k - 4) : "+" + std::to_string(k - 4); };
        labelRun(b, in, b.F(FxTransposer, fx::InFirst), 8, step, tail(b.t("LABTRASPO")));
        if (b.F(FxTransposer, fx::Lamps) == 1)
            labelRun(b, out, b.F(FxTransposer, fx::LampFirst), 8, step, tail(b.t("LABTRASPO")));
    }
}

// The radio control's input and output.
void labelRadio(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (radioInUse(b.m.funztab) && b.m.ncorg > 0) {
        labelRun(b, in, b.F(FxRadio, fx::InFirst), 1, oneBlank, tailB(b.t("RADIPRL")));
        labelRun(b, out, b.F(FxRadio, fx::LampFirst), 1, oneBlank, tailB(b.t("RADOPRL")));
    }
}

// The MIDI functions and their lamps.
void labelMidi(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int midi = b.F(FxMidi, fx::Count);
    if (midiInUse(b.m.funztab)) {
        labelRun(b, in, b.F(FxMidi, fx::InFirst), midi, counted, tailB(b.t("MIDFUN")));
        if (b.F(FxMidi, fx::Lamps) == 1)
            labelRun(b, out, b.F(FxMidi, fx::LampFirst), midi, counted, tailB(b.t("MIDFUN")));
    }
}

// The adjustable combinations: general and group pistons with their lamps, the
// commands, the own levels and the stop on/off outputs.
void labelAdjustableCombinations(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int n = b.R(reg::Count);
    const int p = b.F(FxGeneralCombinations, generalcomb::Pistons);
    if (pistonsInUse(b.m.funztab)) {
        using namespace generalcomb;
        labelRun(b, in, b.F(FxGeneralCombinations, PistonInFirst), p, counted,
                 tail(b.t("LABAGGPIS") + " " + b.t("LABAGGE")));
        labelRun(b, out, b.F(FxGeneralCombinations, LampFirst), p, counted, tail(b.t("LABAGGSEG") + " " + b.t("LABAGGE")));
        const int q = b.F(FxParticularCombinations, particularcomb::PistonsPerGroup);
        const int h = b.F(FxParticularCombinations, particularcomb::Groups);
        const bool particular = particularCombinationsListed(b.m.funztab);
        if (particular) {
            auto groups = [&](SheetPair &pair, long first, const std::string &what) {
                Block blk{b, pair};
                for (long i = 0; i < static_cast<long>(q) * h; ++i) {
                    blk.entry(first + i, N(i % q + 1));
                    if (i % q == 0)
                        blk.heading(first + i, tail(what + " " + b.t("LABAGGP") + " " + N(i / q + 1)));
                }
            };
            groups(in, b.F(FxParticularCombinations, particularcomb::PistonInFirst), b.t("LABAGGPIS"));
            groups(out, b.F(FxParticularCombinations, particularcomb::LampFirst), b.t("LABAGGSEG"));
        }
        {
            Block blk{b, in};
            const long first = b.F(FxGeneralCombinations, CmdInFirst);
            const std::array<std::string, 4> titles{"  " + b.t("AGGFI"), "  " + b.t("LABAGGAN"),
                                                    "  " + b.t("LABAGGPIU"), "  " + b.t("LABAGGMEN")};
            const double w = b.width("-");
            for (int k = 0; k < 4; ++k) {
                blk.entry(first + k, "-");
                blk.headingWith(first + k, w, titles[static_cast<std::size_t>(k)]);
            }
        }
        if (particular)
            labelRun(b, in, b.F(FxParticularCombinations, particularcomb::CmdInFirst), h, counted, tail(b.t("LABAAGP")));
        const int levels = b.F(FxParticularCombinations, particularcomb::OwnLevels);
        if (ownLevelsInUse(b.m.funztab)) {
            labelRun(b, in, b.F(FxParticularCombinations, particularcomb::LevelInFirst), levels, counted,
                     tailB(b.t(b.F(FxParticularCombinations, particularcomb::Selector) != 0 ? "AGGPSAD" : "AGGPPAD")));
            if (b.F(FxParticularCombinations, particularcomb::Lamps) == 1)
                labelRun(b, out, b.F(FxParticularCombinations, particularcomb::LevelLampFirst), levels, counted,
                         tailB(b.t("AGGPSEAD")));
        }
        if (b.R(reg::ControlKind) == 1) {
            const long first = b.F(FxGeneralCombinations, StopOutFirst);
            labelRun(b, out, first, n, counted, tail(b.t("LABAGGON")));
            labelRun(b, out, first + n, n, counted, tail(b.t("LABAGGOF")));
        }
    }
}

// The reversibles and their lamps.
void labelReversibles(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int revs = b.F(FxReversibles, fx::Count);
    if (reversiblesInUse(b.m.funztab)) {
        labelRun(b, in, b.F(FxReversibles, fx::InFirst), revs, counted, tail(b.t("LABREVERS")));
        if (b.F(FxReversibles, fx::Lamps) == 1)
            labelRun(b, out, b.F(FxReversibles, fx::LampFirst), revs, counted, tail(b.t("LABREVERS")));
    }
}

// The memory selectors: two inputs and four lamps each, then the last input and lamp.
void labelMemorySelectors(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int selectors = b.F(FxMemorySelectors, memsel::Selectors);
    if (selectors > 0) {
        const std::string sv = tailB(toUpperCp1252(b.t("STRADSV")));
        Block ins{b, in};
        const long inFirst = b.F(FxMemorySelectors, fx::InFirst), outFirst = b.F(FxMemorySelectors, fx::LampFirst);
        const double v = selectorRows(b, ins, selectors);
        ins.heading(inFirst, sv);
        Block outs{b, out};
        outs.headingWith(outFirst, v, sv);
        labelRun(b, in, b.F(FxMemorySelectors, fx::InLast), 1, [&](long) { return b.t("STRADSEL"); }, "    ");
        labelRun(b, out, b.F(FxMemorySelectors, fx::LampLast), 1, [&](long) { return b.t("STRADMEM"); }, "    ");
    }
}

// The expressions: learning input, on/off inputs, slider lamps and special commands.
void labelExpressions(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (expressionOutputsInUse(b.m.funztab)) {
        using namespace expressions;
        const long first = b.F(FxExpressions, fx::InFirst);
        if (b.m.sysmode == 2 && b.F(FxExpressions, OnOff) >= 1)
            labelRun(b, in, first, 1, [](long) { return std::string("1"); }, tailB(b.t("LABAPPREN")));
        const OnOffRun run = onOffRun(b);
        if (run.a > 0)
            labelRun(b, in, first + run.o, run.a, counted, tail(b.t("LABESPRES")));
        const std::array<int, 3> sig{b.F(FxExpressions, signalling(0)), b.F(FxExpressions, signalling(1)),
                                     b.F(FxExpressions, signalling(2))};
        if (sig[0] + sig[1] + sig[2] > 0) {
            Block blk{b, out};
            const long at = b.F(FxExpressions, SignalFirst);
            if (sliderWalk(blk, at, sig))
                blk.heading(at, tailB(b.t("ESPPSLA")));
        }
        const int special = b.F(FxExpressions, SpecialCount);
        if (specialCommandsInUse(b.m.funztab)) {
            labelRun(b, in, b.F(FxExpressions, SpecialInFirst), special, counted, tailB(b.t("ESSLBSE")));
            if (b.F(FxExpressions, SpecialLamps) == 1)
                labelRun(b, out, b.F(FxExpressions, SpecialOutFirst), special, counted, tailB(b.t("ESSLBSE")));
        }
    }
}

void labelConsole(Build &b)
{
    labelStops(b);
    labelKeyboards(b);
    labelKeyboardExchange(b);
    labelProportionalMode(b);
    labelPalletOpening(b);
    labelFixedCombinations(b);
    labelRipieni(b);
    labelCrescendo(b);
    labelAutoPedal(b);
    labelCancellers(b);
    labelTransposer(b);
    labelRadio(b);
    labelMidi(b);
    labelAdjustableCombinations(b);
    labelReversibles(b);
    labelMemorySelectors(b);
    labelExpressions(b);
}

void labelBody(Build &b)
{
    SheetPair &out = b.lists.out;
    // The stops sounding on this organ body, by their stop tags.
    const int n = b.R(reg::Count);
    if (n >= 1 && n <= kMaxStops) {
        Block blk{b, out};
        const long first = b.S(regusc::StopOutFirst);
        for (int i = 0; i < n; ++i) {
            const int s = b.S(regusc::StopsFirst + i);
            if (s >= 1 && s <= kMaxStops)
                blk.entry(first + i, stopTag(regnameOf(b.m, s)));
        }
        blk.heading(first, tail(b.t("LABREGCAP")));
    }
    // The expressions' outputs on this organ body.
    if (expressionOutputsInUse(b.m.funztab)) {
        using namespace expressions;
        const long first = b.S(regusc::ExprOutFirst);
        if (b.m.sysmode == 2 && b.F(FxExpressions, OnOff) > 0)
            labelRun(b, out, first, 1, [](long) { return std::string("1"); }, tailB(b.t("LABAPPREN")));
        const OnOffRun run = onOffRun(b);
        if (run.a > 0)
            labelRun(b, out, first + run.o, run.a, counted, tail(b.t("LABESPRES")));
        const std::array<int, 3> sliders{b.F(FxExpressions, outputs(0)), b.F(FxExpressions, outputs(1)),
                                         b.F(FxExpressions, outputs(2))};
        if (sliders[0] + sliders[1] + sliders[2] > 0) {
            Block blk{b, out};
            const long at = first + b.F(FxExpressions, OnOff);
            sliderWalk(blk, at, sliders);
            blk.heading(at, tailB(b.t("ESPPSLO")));
        }
    }
    // The ordinary output groups, each from its first output.
    groupWalk(b, false, [&](int g, long first, int count) {
        labelRun(b, out, first, count, [g](long i) { return "g" + N(g) + " - " + N(i + 1); },
                 tail(b.t("LABGRPUSC") + N(g)));
    });
}

void labelProportional(Build &b)
{
    groupWalk(b, true, [&](int g, long first, int count) {
        labelRun(b, b.lists.gp, first, count, [g](long i) { return "gp" + N(g) + " - " + N(i + 1); },
                 tail(b.t("LABGRPUSC") + N(g)));
    });
}

} // namespace

void buildconntext(const Model &m, const TextLookup &text, const TextMeasure &measure,
                   const SurfaceFont &prnfont, int mode, int body, SheetLists &lists)
{
    clearLists(lists);
    Build b{m, text, measure, prnfont, lists, limitBody(m, body)};
    if (mode == ConsoleTexts)
        connConsole(b);
    if (mode == BodyOutputTexts || (mode == ConsoleTexts && m.sysmode == 1))
        connBody(b);
    if (mode == ProportionalTexts)
        connProportional(b);
    for (SheetPair *p : {&lists.in, &lists.out, &lists.gp})
        endMarks(*p);
    const std::string risers = plain(text("RISERS"));
    gapMarks(b, lists.in, risers);
    gapMarks(b, lists.out, risers);
    // Every sheet starts under a heading: 120 input or group pins, 128 output pins a sheet.
    sheetTopHeadings(lists.in, 120);
    sheetTopHeadings(lists.gp, 120);
    sheetTopHeadings(lists.out, 128);
}

void buildlabeltext(const Model &m, const TextLookup &text, const TextMeasure &measure,
                    const SurfaceFont &prnfont, int mode, int body, SheetLists &lists)
{
    clearLists(lists);
    Build b{m, text, measure, prnfont, lists, limitBody(m, body)};
    if (mode == ConsoleTexts) {
        labelConsole(b);
        if (m.sysmode == 1)
            labelBody(b);
    } else if (mode == BodyOutputTexts) {
        labelBody(b);
    } else if (mode == ProportionalTexts) {
        labelProportional(b);
    }
    for (SheetPair *p : {&lists.in, &lists.out, &lists.gp})
        endMarks(*p);
    const std::string risers = tail(text("RISERS"));
    gapMarks(b, lists.in, risers);
    gapMarks(b, lists.out, risers);
}

} // namespace marlune
