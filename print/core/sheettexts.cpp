#include "print/core/sheettexts.h"

#include "model/cells.h"
#include "model/inuse.h"
#include "model/textform.h"

#include <algorithm>
#include <array>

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

// The blocks a sheet heads, by what they hold. The connection sheet and the
// label sheet head the same blocks, each with titles of its own.
enum class Title {
    Stops,              // the stops' console inputs; the stops sounding on an organ body
    StopPistonOutputs,  // the push-button stops' combination outputs
    StopConsoleOutputs, // the stops' own console outputs
    Keyboard,           // n: the keyboard
    ExchangeInputs,
    ExchangeLamps,
    ProportionalMode,
    PalletOpening,
    FixedCombinations,  // n: the set, 1..4
    Ripieni,
    CrescendoPedal,
    CrescendoSteps,
    CrescendoPedalLamp,
    CrescendoLamps,
    AutoPedalInput,
    AutoPedalLamp,
    GeneralCanceller,
    Cancellers,
    Transposer,
    RadioInput,
    RadioOutput,
    Midi,
    GeneralPistons,
    GeneralPistonLamps,
    GroupPistons,       // n: the piston group
    GroupPistonLamps,   // n: the piston group
    GeneralCommand,     // n: the command, 0..3
    GroupCommands,
    OwnLevelInputs,
    OwnLevelLamps,
    StopsOn,
    StopsOff,
    Reversibles,
    Selectors,
    SelectorsLast,      // the memorise command's input and lamp
    Learning,
    OnOffExpressions,
    SliderLamps,
    SliderOutputs,
    SpecialInputs,
    SpecialLamps,
    Group,              // n: the ordinary output group
    ProportionalGroup,  // n: the proportional output group
    Risers,             // spare numbers
};

struct Build;

// What one kind of sheet writes: the titles of its blocks, the texts of the
// few entries that differ between the two kinds, and the two places where
// the label sheet follows a rule of its own. Which blocks there are, where
// they start and how many entries they hold is decided once, by the walk.
class SheetStyle {
public:
    virtual ~SheetStyle() = default;
    // n: the keyboard, set, group or command the block belongs to.
    virtual std::string title(const Build &b, Title what, int n) const = 0;
    virtual std::string stopEntry(const std::string &regname) const = 0;
    virtual std::string proportionalModeEntry() const = 0;
    // Key 0..5 (pp, p, mf, f, ff, cancel) of set 1..4.
    virtual std::string fixedCombinationEntry(const Build &b, int set, int key) const = 0;
    virtual std::string generalCommandEntry() const = 0;
    virtual std::string selectorsLastInput(const Build &b) const = 0;
    virtual std::string selectorsLastLamp(const Build &b) const = 0;
    // The label sheet labels the radio only while the project has organ bodies.
    virtual bool radioNeedsBodies() const = 0;
    // The label sheet heads the slider lamps only when slider 1 has any.
    virtual bool sliderLampsHeadedOnlyWhenLabelled() const = 0;
};

// What every block of a build shares: the kind of sheet, the model, the
// texts, the measure in the paper font, and the lists, written only through
// put().
struct Build {
    const SheetStyle &style;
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
    std::string title(Title what, int n = 0) const { return style.title(*this, what, n); }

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

// ==== the walk: which blocks a sheet has ===========================================

// A block of count entries from first, text by index, heading at first.
template <typename Text>
void run(Build &b, SheetPair &pair, long first, long count, Text textOf, const std::string &title)
{
    Block blk{b, pair};
    for (long k = 0; k < count && k < 2 * kSheetEntries; ++k)
        blk.entry(first + k, textOf(k));
    blk.heading(first, title);
}

// The rows of the memory selectors: two console inputs a selector (its
// name, then a minus under it) and four lamps (its number with the first
// lamp's text, then three texts aligned after it). Gives the width of the
// lamp block.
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
void stops(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int stops = b.R(reg::Count);
    if (stops >= 1 && stops <= kMaxStops) {
        auto name = [&b](long k) { return b.style.stopEntry(regnameOf(b.m, static_cast<int>(k) + 1)); };
        run(b, in, b.R(reg::InFirst), stops, name, b.title(Title::Stops));
        if (b.R(reg::ControlKind) == 0)
            run(b, out, b.F(FxGeneralCombinations, generalcomb::StopOutFirst), stops, counted,
                b.title(Title::StopPistonOutputs));
        if (b.R(reg::ConsOutputs) == 1)
            run(b, out, b.R(reg::ConsOutFirst), stops, name, b.title(Title::StopConsoleOutputs));
    }
}

// The keys of every keyboard, keyboard by keyboard.
void keyboards(Build &b)
{
    SheetPair &in = b.lists.in;
    if (keyboardsLabelled(b)) {
        for (int n = 1; n <= b.T(tast::Count); ++n) {
            const int base = tastrecBase(n);
            auto key = [n](long k) { return "t" + N(n) + " - " + N(k + 1); };
            run(b, in, b.T(base + tastrec::InFirst), b.T(base + tastrec::Keys), key, b.title(Title::Keyboard, n));
        }
    }
}

// The keyboard exchange: its switches and their lamps.
void keyboardExchange(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int xchg = b.T(tast::XchgCount);
    if (keyboardExchangeInUse(b.m.tasttab)) {
        run(b, in, b.T(tast::XchgInFirst), xchg, counted, b.title(Title::ExchangeInputs));
        if (b.T(tast::XchgLamps) == 1)
            run(b, out, b.T(tast::XchgLampFirst), xchg, counted, b.title(Title::ExchangeLamps));
    }
}

// The switch of the proportional on/off mode and its lamp.
void proportionalMode(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (proportionalModeInUse(b.m.funztab)) {
        auto entry = [&b](long) { return b.style.proportionalModeEntry(); };
        const std::string title = b.title(Title::ProportionalMode);
        run(b, in, b.F(FxProportionalMode, fx::InFirst), 1, entry, title);
        if (b.F(FxProportionalMode, fx::Lamps) == 1)
            run(b, out, b.F(FxProportionalMode, fx::LampFirst), 1, entry, title);
    }
}

// The maximum pallet opening: its three inputs and five lamps.
void palletOpening(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (palletOpeningInUse(b.m.funztab)) {
        const std::string title = b.title(Title::PalletOpening);
        const std::array<std::string, 3> ins{b.t("VENTINC"), b.t("VENTDEC"), firstChar(b.t("VENTLINK"))};
        run(b, in, b.F(FxPalletOpening, fx::InFirst), 3, [&](long k) { return ins[static_cast<std::size_t>(k)]; },
            title);
        const std::array<std::string, 5> outs{b.t("VENTD0"), b.t("VENTD1"), b.t("VENTD2"), b.t("VENTD3"),
                                              b.t("VENTSL")};
        run(b, out, b.F(FxPalletOpening, fx::LampFirst), 5, [&](long k) { return outs[static_cast<std::size_t>(k)]; },
            title);
    }
}

// The fixed combinations, one shared width per list.
void fixedCombinations(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int sets = b.F(FxFixedCombinations, fx::Count);
    if (fixedCombinationsInUse(b.m.funztab)) {
        auto fixed = [&](SheetPair &pair, long first, int per) {
            Block blk{b, pair};
            for (int s = 1; s <= sets; ++s)
                for (int j = 0; j < per; ++j)
                    blk.entry(first + per * (s - 1) + j, b.style.fixedCombinationEntry(b, s, j));
            for (int s = 1; s <= sets; ++s)
                blk.heading(first + per * (s - 1), b.title(Title::FixedCombinations, s));
        };
        fixed(in, b.F(FxFixedCombinations, fx::InFirst), 6);
        if (b.F(FxFixedCombinations, fx::Lamps) == 1)
            fixed(out, b.F(FxFixedCombinations, fx::LampFirst), 5);
    }
}

// The ripieni and their lamps.
void ripieni(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int ripieni = b.F(FxRipieni, fx::Count);
    if (ripieniInUse(b.m.funztab)) {
        run(b, in, b.F(FxRipieni, fx::InFirst), ripieni, counted, b.title(Title::Ripieni));
        if (b.F(FxRipieni, fx::Lamps) == 1)
            run(b, out, b.F(FxRipieni, fx::LampFirst), ripieni, counted, b.title(Title::Ripieni));
    }
}

// The crescendo: its disabling pedal, its steps and their lamps.
void crescendo(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (crescendoInUse(b.m.funztab)) {
        auto empty = [](long) { return std::string(); };
        if (b.F(FxCrescendo, crescendo::PedalDisable) == 1)
            run(b, in, b.F(FxCrescendo, crescendo::PdInFirst), 1, empty, b.title(Title::CrescendoPedal));
        if (b.F(FxCrescendo, crescendo::Sensing) == 0) {
            const long first = b.F(FxCrescendo, fx::InFirst);
            run(b, in, first, b.F(FxCrescendo, fx::InLast) - first + 1, counted, b.title(Title::CrescendoSteps));
        }
        if (crescendoPedalLampInUse(b.m.funztab))
            run(b, out, b.F(FxCrescendo, crescendo::PdLampFirst), 1, empty, b.title(Title::CrescendoPedalLamp));
        const int lamps = b.F(FxCrescendo, crescendo::LampCount);
        if (crescendoLampsInUse(b.m.funztab))
            run(b, out, b.F(FxCrescendo, fx::LampFirst), lamps, counted, b.title(Title::CrescendoLamps));
    }
}

// The automatic pedal and its lamp.
void autoPedal(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (autoPedalInUse(b.m.funztab)) {
        run(b, in, b.F(FxAutoPedal, fx::InFirst), 1, oneBlank, b.title(Title::AutoPedalInput));
        if (b.F(FxAutoPedal, fx::Lamps) > 0)
            run(b, out, b.F(FxAutoPedal, fx::LampFirst), 1, oneBlank, b.title(Title::AutoPedalLamp));
    }
}

// The general canceller, then the cancellers and their lamps.
void cancellers(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    int general = 0;
    if (generalCancellerInUse(b.m.funztab)) {
        run(b, in, b.F(FxCancellers, fx::InFirst), 1, [](long) { return std::string(" 1"); },
            b.title(Title::GeneralCanceller));
        general = 1;
    }
    const int cancel = b.F(FxCancellers, fx::Count);
    if (cancellersInUse(b.m.funztab)) {
        run(b, in, b.F(FxCancellers, fx::InFirst) + general, cancel, counted, b.title(Title::Cancellers));
        if (b.F(FxCancellers, fx::Lamps) == 1)
            run(b, out, b.F(FxCancellers, fx::LampFirst), cancel, counted, b.title(Title::Cancellers));
    }
}

// The transposer's eight steps and their lamps.
void transposer(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int transposer = b.F(FxTransposer, fx::Count);
    if (transposer >= 1 && transposer <= 8) {
        auto step = [](long k) { return k < 5 ? N(k - 4) : "+" + std::to_string(k - 4); };
        run(b, in, b.F(FxTransposer, fx::InFirst), 8, step, b.title(Title::Transposer));
        if (b.F(FxTransposer, fx::Lamps) == 1)
            run(b, out, b.F(FxTransposer, fx::LampFirst), 8, step, b.title(Title::Transposer));
    }
}

// The radio control's input and output.
void radio(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (radioInUse(b.m.funztab) && (b.m.ncorg > 0 || !b.style.radioNeedsBodies())) {
        run(b, in, b.F(FxRadio, fx::InFirst), 1, oneBlank, b.title(Title::RadioInput));
        run(b, out, b.F(FxRadio, fx::LampFirst), 1, oneBlank, b.title(Title::RadioOutput));
    }
}

// The MIDI functions and their lamps.
void midi(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int midi = b.F(FxMidi, fx::Count);
    if (midiInUse(b.m.funztab)) {
        run(b, in, b.F(FxMidi, fx::InFirst), midi, counted, b.title(Title::Midi));
        if (b.F(FxMidi, fx::Lamps) == 1)
            run(b, out, b.F(FxMidi, fx::LampFirst), midi, counted, b.title(Title::Midi));
    }
}

// The adjustable combinations: general and group pistons with their lamps, the
// commands, the own levels and the stop on/off outputs.
void adjustableCombinations(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int stops = b.R(reg::Count);
    const int pistons = b.F(FxGeneralCombinations, generalcomb::Pistons);
    if (pistonsInUse(b.m.funztab)) {
        using namespace generalcomb;
        run(b, in, b.F(FxGeneralCombinations, PistonInFirst), pistons, counted, b.title(Title::GeneralPistons));
        run(b, out, b.F(FxGeneralCombinations, LampFirst), pistons, counted, b.title(Title::GeneralPistonLamps));
        const int perGroup = b.F(FxParticularCombinations, particularcomb::PistonsPerGroup);
        const int groups = b.F(FxParticularCombinations, particularcomb::Groups);
        const bool particular = particularCombinationsListed(b.m.funztab);
        if (particular) {
            // Each group's heading is written when its first entry is measured.
            auto pistonGroups = [&](SheetPair &pair, long first, Title what) {
                Block blk{b, pair};
                for (long k = 0; k < static_cast<long>(groups) * perGroup; ++k) {
                    blk.entry(first + k, N(k % perGroup + 1));
                    if (k % perGroup == 0)
                        blk.heading(first + k, b.title(what, static_cast<int>(k / perGroup + 1)));
                }
            };
            pistonGroups(in, b.F(FxParticularCombinations, particularcomb::PistonInFirst), Title::GroupPistons);
            pistonGroups(out, b.F(FxParticularCombinations, particularcomb::LampFirst), Title::GroupPistonLamps);
        }
        {
            // The four general commands: one entry each, each under its own title.
            Block blk{b, in};
            const long first = b.F(FxGeneralCombinations, CmdInFirst);
            const std::string entry = b.style.generalCommandEntry();
            const double w = b.width(entry);
            for (int k = 0; k < 4; ++k) {
                blk.entry(first + k, entry);
                blk.headingWith(first + k, w, b.title(Title::GeneralCommand, k));
            }
        }
        if (particular)
            run(b, in, b.F(FxParticularCombinations, particularcomb::CmdInFirst), groups, counted,
                b.title(Title::GroupCommands));
        const int levels = b.F(FxParticularCombinations, particularcomb::OwnLevels);
        if (ownLevelsInUse(b.m.funztab)) {
            run(b, in, b.F(FxParticularCombinations, particularcomb::LevelInFirst), levels, counted,
                b.title(Title::OwnLevelInputs));
            if (b.F(FxParticularCombinations, particularcomb::Lamps) == 1)
                run(b, out, b.F(FxParticularCombinations, particularcomb::LevelLampFirst), levels, counted,
                    b.title(Title::OwnLevelLamps));
        }
        if (b.R(reg::ControlKind) == 1) {
            const long first = b.F(FxGeneralCombinations, StopOutFirst);
            run(b, out, first, stops, counted, b.title(Title::StopsOn));
            run(b, out, first + stops, stops, counted, b.title(Title::StopsOff));
        }
    }
}

// The reversibles and their lamps.
void reversibles(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int revs = b.F(FxReversibles, fx::Count);
    if (reversiblesInUse(b.m.funztab)) {
        run(b, in, b.F(FxReversibles, fx::InFirst), revs, counted, b.title(Title::Reversibles));
        if (b.F(FxReversibles, fx::Lamps) == 1)
            run(b, out, b.F(FxReversibles, fx::LampFirst), revs, counted, b.title(Title::Reversibles));
    }
}

// The memory selectors: two inputs and four lamps each, then the last input and lamp.
void memorySelectors(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    const int selectors = b.F(FxMemorySelectors, memsel::Selectors);
    if (memorySelectorsListed(b.m.funztab)) {
        const std::string title = b.title(Title::Selectors);
        Block ins{b, in}, outs{b, out};
        const long inFirst = b.F(FxMemorySelectors, fx::InFirst), outFirst = b.F(FxMemorySelectors, fx::LampFirst);
        const double v = selectorRows(b, ins, selectors);
        ins.heading(inFirst, title);
        outs.headingWith(outFirst, v, title);
        const std::string last = b.title(Title::SelectorsLast);
        run(b, in, b.F(FxMemorySelectors, fx::InLast), 1, [&](long) { return b.style.selectorsLastInput(b); }, last);
        run(b, out, b.F(FxMemorySelectors, fx::LampLast), 1, [&](long) { return b.style.selectorsLastLamp(b); }, last);
    }
}

// The expressions: learning input, on/off inputs, slider lamps and special commands.
void expressionInputs(Build &b)
{
    SheetPair &in = b.lists.in, &out = b.lists.out;
    if (expressionOutputsInUse(b.m.funztab)) {
        using namespace expressions;
        const long first = b.F(FxExpressions, fx::InFirst);
        if (b.m.sysmode == 2 && b.F(FxExpressions, OnOff) >= 1)
            run(b, in, first, 1, [](long) { return std::string("1"); }, b.title(Title::Learning));
        const OnOffRun onOff = onOffRun(b);
        if (onOff.a > 0)
            run(b, in, first + onOff.o, onOff.a, counted, b.title(Title::OnOffExpressions));
        const std::array<int, 3> signalled{b.F(FxExpressions, signalling(0)), b.F(FxExpressions, signalling(1)),
                                           b.F(FxExpressions, signalling(2))};
        if (signalled[0] + signalled[1] + signalled[2] >= 1) {
            Block blk{b, out};
            const long at = b.F(FxExpressions, SignalFirst);
            const bool labelled = sliderWalk(blk, at, signalled);
            if (labelled || !b.style.sliderLampsHeadedOnlyWhenLabelled())
                blk.heading(at, b.title(Title::SliderLamps));
        }
        const int special = b.F(FxExpressions, SpecialCount);
        if (specialCommandsInUse(b.m.funztab)) {
            run(b, in, b.F(FxExpressions, SpecialInFirst), special, counted, b.title(Title::SpecialInputs));
            if (b.F(FxExpressions, SpecialLamps) == 1)
                run(b, out, b.F(FxExpressions, SpecialOutFirst), special, counted, b.title(Title::SpecialLamps));
        }
    }
}

void console(Build &b)
{
    stops(b);
    keyboards(b);
    keyboardExchange(b);
    proportionalMode(b);
    palletOpening(b);
    fixedCombinations(b);
    ripieni(b);
    crescendo(b);
    autoPedal(b);
    cancellers(b);
    transposer(b);
    radio(b);
    midi(b);
    adjustableCombinations(b);
    reversibles(b);
    memorySelectors(b);
    expressionInputs(b);
}

void organBody(Build &b)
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
                blk.entry(first + k, b.style.stopEntry(regnameOf(b.m, s)));
        }
        blk.heading(first, b.title(Title::Stops));
    }
    // The expressions' outputs on this organ body.
    if (expressionOutputsInUse(b.m.funztab)) {
        using namespace expressions;
        const long first = b.S(regusc::ExprOutFirst);
        if (b.m.sysmode == 2 && b.F(FxExpressions, OnOff) >= 1)
            run(b, out, first, 1, [](long) { return std::string("1"); }, b.title(Title::Learning));
        const OnOffRun onOff = onOffRun(b);
        if (onOff.a > 0)
            run(b, out, first + onOff.o, onOff.a, counted, b.title(Title::OnOffExpressions));
        const std::array<int, 3> sliders{b.F(FxExpressions, outputs(0)), b.F(FxExpressions, outputs(1)),
                                         b.F(FxExpressions, outputs(2))};
        if (sliders[0] + sliders[1] + sliders[2] >= 1) {
            Block blk{b, out};
            const long at = first + b.F(FxExpressions, OnOff);
            sliderWalk(blk, at, sliders);
            blk.heading(at, b.title(Title::SliderOutputs));
        }
    }
    // The ordinary output groups, each from its first output.
    groupWalk(b, false, [&](int g, long first, int count) {
        run(b, out, first, count, [g](long k) { return "g" + N(g) + " - " + N(k + 1); }, b.title(Title::Group, g));
    });
}

void proportionalGroups(Build &b)
{
    groupWalk(b, true, [&](int g, long first, int count) {
        run(b, b.lists.gp, first, count, [g](long k) { return "gp" + N(g) + " - " + N(k + 1); },
            b.title(Title::ProportionalGroup, g));
    });
}

// Every entry of the three pairs of one section, in the texts of one kind of
// sheet.
void buildSheetTexts(const SheetStyle &style, const Model &m, const TextLookup &text, const TextMeasure &measure,
                     const SurfaceFont &prnfont, int mode, int body, SheetLists &lists)
{
    clearLists(lists);
    Build b{style, m, text, measure, prnfont, lists, limitBody(m, body)};
    if (mode == ConsoleTexts)
        console(b);
    if (mode == BodyOutputTexts || (mode == ConsoleTexts && m.sysmode == 1))
        organBody(b);
    if (mode == ProportionalTexts)
        proportionalGroups(b);
    for (SheetPair *p : {&lists.in, &lists.out, &lists.gp})
        endMarks(*p);
    const std::string risers = b.title(Title::Risers);
    gapMarks(b, lists.in, risers);
    gapMarks(b, lists.out, risers);
}

// ==== the connection sheet's texts ================================================

std::string standard(const std::string &title) { return "     " + title + "    "; }
std::string plain(const std::string &title) { return "    " + title + "    "; }
std::string open(const std::string &title) { return "     " + title; }

// The connection sheet names every block in full, for the one who wires the
// console: the stops and keyboards by their names, each function by what it is.
class ConnectionStyle : public SheetStyle {
public:
    std::string title(const Build &b, Title what, int n) const override
    {
        static const std::array<const char *, 4> sets{"  I", "  II", "  III", "  IV"};
        switch (what) {
        case Title::Stops: return standard(b.t("REGCAP"));
        case Title::StopPistonOutputs: return standard(b.t("AGGTOGG"));
        case Title::StopConsoleOutputs: return plain(b.t("LABREGCAP"));
        case Title::Keyboard:
            return plain(b.t("TASNUM") + namePart(b.m.tastname[static_cast<std::size_t>(n - 1)], n));
        case Title::ExchangeInputs: return standard(b.t("TASTCOSC"));
        case Title::ExchangeLamps: return standard(b.t("TASTSGSC"));
        case Title::ProportionalMode: return standard(toUpperCp1252(b.t("INPOR15")));
        case Title::PalletOpening: return standard(toUpperCp1252(b.t("INPOR16")));
        case Title::FixedCombinations: return standard(b.t("COMFIS") + sets[static_cast<std::size_t>(n - 1)]);
        case Title::Ripieni: return standard(b.t("RIPIEN"));
        case Title::CrescendoPedal:
            return standard(b.t("CRESCE") + " " +
                            b.t(b.F(FxCrescendo, crescendo::PdCmdType) == 1 ? "ESCLCRI" : "ESCLCRP"));
        case Title::CrescendoSteps: return standard(b.t("CRESCE"));
        case Title::CrescendoPedalLamp: return plain(b.t("ESCLCRSG"));
        case Title::CrescendoLamps: return plain(b.t("LABCRESCE"));
        case Title::AutoPedalInput:
        case Title::AutoPedalLamp: return standard(b.t("PEDAUT"));
        case Title::GeneralCanceller: return open(b.t("ANNGEN1PRN"));
        case Title::Cancellers: return standard(b.t("ANNULL"));
        case Title::Transposer: return standard(b.t("TRASPO"));
        case Title::RadioInput: return standard(b.t("RADIPRL"));
        case Title::RadioOutput: return standard(b.t("RADOPRL"));
        case Title::Midi: return standard(b.t("MIDFUN"));
        case Title::GeneralPistons: return standard(b.t("AGGPIS") + " " + b.t("AGGIUS"));
        case Title::GeneralPistonLamps: return standard(b.t("AGGSEG") + " " + b.t("AGGIUS"));
        case Title::GroupPistons: return standard(b.t("AGGPIS") + " " + b.t("AGPAR") + " " + N(n));
        case Title::GroupPistonLamps: return standard(b.t("AGGSEG") + " " + b.t("AGPAR") + " " + N(n));
        case Title::GeneralCommand: {
            const std::array<std::string, 4> commands{b.t("LABAGGFI") + " " + b.t("LABAGGE"),
                                                      b.t("LABAGGAN") + " " + b.t("LABAGGE"), b.t("AGGPIU"),
                                                      b.t("AGGMEN")};
            return open(commands[static_cast<std::size_t>(n)]);
        }
        case Title::GroupCommands: return standard(b.t("LABAGGAN") + " " + b.t("AGPARTIC"));
        case Title::OwnLevelInputs:
            return standard(b.t(b.F(FxParticularCombinations, particularcomb::Selector) == 0 ? "AGGPPLI" : "AGGPSLI"));
        case Title::OwnLevelLamps: return standard(b.t("AGGPSEL"));
        case Title::StopsOn: return standard(b.t("AGGIUSML") + "   " + b.t("REGON"));
        case Title::StopsOff: return standard(b.t("AGGIUSML") + "   " + b.t("REGOFF"));
        case Title::Reversibles: return standard(b.t("REVERS"));
        case Title::Selectors: return standard(toUpperCp1252(b.t("STRVAT")));
        case Title::SelectorsLast: return "        ";
        case Title::Learning: return standard(toUpperCp1252(b.t("ESPAPPR")));
        case Title::OnOffExpressions: return standard(b.t("ESPRES"));
        case Title::SliderLamps: return standard(b.t("ESPPSLN"));
        case Title::SliderOutputs: return standard(b.t("ESPPSLU"));
        case Title::SpecialInputs: return standard(b.t("ESSCOPF"));
        case Title::SpecialLamps: return standard(b.t("ESSSGPF"));
        case Title::Group: return plain(b.t("NGRPAB") + groupName(b, n));
        case Title::ProportionalGroup: return plain(b.t("NGRPAB") + b.t("NGRPROP") + groupName(b, n));
        case Title::Risers: return plain(b.t("RISERS"));
        }
        return {};
    }
    std::string stopEntry(const std::string &regname) const override { return regname; }
    std::string proportionalModeEntry() const override { return "-"; }
    std::string fixedCombinationEntry(const Build &b, int set, int key) const override
    {
        static const std::array<const char *, 4> marks{"I   ", "II  ", "III ", "IV "};
        static const std::array<const char *, 6> keys{"PP", "P", "MF", "F", "FF", "COLCFANN"};
        return marks[static_cast<std::size_t>(set - 1)] + b.t(keys[static_cast<std::size_t>(key)]);
    }
    std::string generalCommandEntry() const override { return " "; }
    std::string selectorsLastInput(const Build &b) const override { return b.t("STRPUL"); }
    std::string selectorsLastLamp(const Build &b) const override { return b.t("STRSEMEM"); }
    bool radioNeedsBodies() const override { return false; }
    bool sliderLampsHeadedOnlyWhenLabelled() const override { return false; }

private:
    static std::string groupName(const Build &b, int g)
    {
        return namePart(b.m.grpname[static_cast<std::size_t>(b.body)][static_cast<std::size_t>(g - 1)], g);
    }
};

// ==== the label sheet's texts =====================================================

std::string tail(const std::string &title) { return "  " + title + "  "; }
std::string tailB(const std::string &title) { return "   " + title + "  "; } // with the extra blank

// The label sheet is cut into strips beside the console's contacts: short
// titles, the stops by their tags, the keyboards and groups by number.
class LabelStyle : public SheetStyle {
public:
    std::string title(const Build &b, Title what, int n) const override
    {
        static const std::array<const char *, 4> sets{"  I", "  II", "  III", "  IV"};
        switch (what) {
        case Title::Stops:
        case Title::StopConsoleOutputs: return tail(b.t("LABREGCAP"));
        case Title::StopPistonOutputs: return tail(b.t("LABAGGPUL"));
        case Title::Keyboard: return tail(b.t("LABTASNUM") + N(n));
        case Title::ExchangeInputs:
        case Title::ExchangeLamps: return tailB(b.t("TASTLBSC"));
        case Title::ProportionalMode: return tailB(b.t("LABVESC"));
        case Title::PalletOpening: return tailB(b.t("LABVAPER"));
        case Title::FixedCombinations: return tail(b.t("LABCOMFISR") + sets[static_cast<std::size_t>(n - 1)]);
        case Title::Ripieni: return tail(b.t("LABRIPIEN"));
        case Title::CrescendoPedal: return "   " + b.t("ESCLCRCO") + "   ";
        case Title::CrescendoSteps:
        case Title::CrescendoLamps: return tail(b.t("LABCRESCE"));
        case Title::CrescendoPedalLamp: return tail(b.t("ESCLCRCO"));
        case Title::AutoPedalInput: return tail(b.t("LABPEDAUT"));
        case Title::AutoPedalLamp: return tailB(b.t("LABPEDAUT"));
        case Title::GeneralCanceller: return "   " + b.t("ANNGPRNL");
        case Title::Cancellers: return tail(b.t("LABANNULL"));
        case Title::Transposer: return tail(b.t("LABTRASPO"));
        case Title::RadioInput: return tailB(b.t("RADIPRL"));
        case Title::RadioOutput: return tailB(b.t("RADOPRL"));
        case Title::Midi: return tailB(b.t("MIDFUN"));
        case Title::GeneralPistons: return tail(b.t("LABAGGPIS") + " " + b.t("LABAGGE"));
        case Title::GeneralPistonLamps: return tail(b.t("LABAGGSEG") + " " + b.t("LABAGGE"));
        case Title::GroupPistons: return tail(b.t("LABAGGPIS") + " " + b.t("LABAGGP") + " " + N(n));
        case Title::GroupPistonLamps: return tail(b.t("LABAGGSEG") + " " + b.t("LABAGGP") + " " + N(n));
        case Title::GeneralCommand: {
            const std::array<std::string, 4> commands{b.t("AGGFI"), b.t("LABAGGAN"), b.t("LABAGGPIU"),
                                                      b.t("LABAGGMEN")};
            return "  " + commands[static_cast<std::size_t>(n)];
        }
        case Title::GroupCommands: return tail(b.t("LABAAGP"));
        case Title::OwnLevelInputs:
            return tailB(b.t(b.F(FxParticularCombinations, particularcomb::Selector) != 0 ? "AGGPSAD" : "AGGPPAD"));
        case Title::OwnLevelLamps: return tailB(b.t("AGGPSEAD"));
        case Title::StopsOn: return tail(b.t("LABAGGON"));
        case Title::StopsOff: return tail(b.t("LABAGGOF"));
        case Title::Reversibles: return tail(b.t("LABREVERS"));
        case Title::Selectors: return tailB(toUpperCp1252(b.t("STRADSV")));
        case Title::SelectorsLast: return "    ";
        case Title::Learning: return tailB(b.t("LABAPPREN"));
        case Title::OnOffExpressions: return tail(b.t("LABESPRES"));
        case Title::SliderLamps: return tailB(b.t("ESPPSLA"));
        case Title::SliderOutputs: return tailB(b.t("ESPPSLO"));
        case Title::SpecialInputs:
        case Title::SpecialLamps: return tailB(b.t("ESSLBSE"));
        case Title::Group:
        case Title::ProportionalGroup: return tail(b.t("LABGRPUSC") + N(n));
        case Title::Risers: return tail(b.t("RISERS"));
        }
        return {};
    }
    std::string stopEntry(const std::string &regname) const override { return stopTag(regname); }
    std::string proportionalModeEntry() const override { return " "; }
    std::string fixedCombinationEntry(const Build &b, int /*set*/, int key) const override
    {
        static const std::array<const char *, 6> keys{"PP", "P", "MF", "F", "FF", "LABCOLCFANN"};
        return " " + b.t(keys[static_cast<std::size_t>(key)]);
    }
    std::string generalCommandEntry() const override { return "-"; }
    std::string selectorsLastInput(const Build &b) const override { return b.t("STRADSEL"); }
    std::string selectorsLastLamp(const Build &b) const override { return b.t("STRADMEM"); }
    bool radioNeedsBodies() const override { return true; }
    bool sliderLampsHeadedOnlyWhenLabelled() const override { return true; }
};

} // namespace

void buildconntext(const Model &m, const TextLookup &text, const TextMeasure &measure,
                   const SurfaceFont &prnfont, int mode, int body, SheetLists &lists)
{
    buildSheetTexts(ConnectionStyle{}, m, text, measure, prnfont, mode, body, lists);
    // Every sheet starts under a heading: 120 input or group pins, 128 output pins a sheet.
    sheetTopHeadings(lists.in, 120);
    sheetTopHeadings(lists.gp, 120);
    sheetTopHeadings(lists.out, 128);
}

void buildlabeltext(const Model &m, const TextLookup &text, const TextMeasure &measure,
                    const SurfaceFont &prnfont, int mode, int body, SheetLists &lists)
{
    buildSheetTexts(LabelStyle{}, m, text, measure, prnfont, mode, body, lists);
}

} // namespace marlune
