/*
 * Lists the project's inputs and outputs address by address, with function sections opening on a
 * title between dash lines. buildextio makes one Ext per call, tests the sections in print order
 * and calls the member of the one that is wanted. The members read first addresses and counts from
 * the project's tables and mostly derive the further addresses as first plus index, so the rows
 * rely on contiguous blocks. Lines go straight to `out`, except that the adjustable combinations
 * gather two lists first. For a body's groups, countgrptypes supplies the counts that decide which
 * headings appear.
 */
#include "print/core/extioreport.h"

#include "model/cells.h"
#include "model/inuse.h"
#include "model/textform.h"
#include "print/core/bodygroups.h"
#include "print/core/linelayout.h"
#include "print/core/reportreader.h"

#include <algorithm>
#include <array>

namespace marlune {

namespace {

// Every address is printed with a sign position; ordinals and the console
// count with their digits alone. Sums are taken in int: a cell near the top
// of its range plus an offset must print as the number it is.
std::string S(int v) { return signedForm(v); }
std::string plain(int v) { return plainForm(v); }
// An address printed without its sign position. An address of 0 is a real
// first address, so it prints as "0" and never as a gap.
std::string bareAddress(int v) { return plainForm(v); }
// Lets a label print once while the rows below stay aligned: the blanks are as wide as the label
// they replace, given texts with one byte per character.
std::string blanksOf(const std::string &s) { return std::string(s.size(), ' '); }

// The lines of one call and what they read.
class Ext : public ReportReader {
public:
    using ReportReader::ReportReader;
    const std::string &regname(int i) const
    {
        // Stop names are 0-based. An index outside the table yields an empty name, and the static
        // string keeps the returned reference valid after the call. reversibles() relies on this:
        // an assignment of 0 asks for index -1.
        static const std::string none;
        return within(i, 0, kMaxStops - 1) ? m.regname[static_cast<std::size_t>(i)] : none;
    }

    void l3(int c1, std::string_view t1, int c2, std::string_view t2, int c3, std::string_view t3)
    {
        out.push_back(tabcols3(c1, t1, c2, t2, c3, t3));
    }
    void star() { l3(2, env.starline, 0, "", 0, ""); }
    void dash() { l3(2, env.dashline, 0, "", 0, ""); }
    void blank() { out.emplace_back(" "); }
    void heading(const char *in, const char *outKey) { l3(32, t(in), 52, t(outKey), 0, ""); }
    // Title, dash line, heading and blank line: how most sections open.
    void opening(std::string_view title, std::string_view count, std::string_view kind, int countColumn = 24,
                 int kindColumn = 52)
    {
        // Prints just the title line between two dash lines; the column heading and the blank line
        // after it are left to the caller.
        dash();
        l3(2, title, countColumn, count, kindColumn, kind);
        dash();
    }

    void projectHeader();
    void bodyHeader();
    void stops();
    void keyboards();
    void oneInputFunction(int row, std::string_view title);
    void palletOpening();
    void memorySelectors();
    void fixedCombinations();
    void ripieni();
    void crescendo();
    void cancellers();
    void transposer();
    void adjustableCombinations();
    void reversibles();
    void expressions();
    void radio();
    void midi();
    void organStopOutputs();
    void organExpressionOutputs();
    void organGroups(const GroupTypeCounts &counts);
};

void Ext::projectHeader()
{
    star();
    l3(2, projectTitle(), 0, "", 0, "");
    star();
    l3(2, modeTitle(), 0, "", 0, "");
    star();
}

void Ext::bodyHeader()
{
    star();
    l3(2, bodyTitle(), 0, "", 0, "");
    star();
}

void Ext::stops()
{
    const int n = reg(reg::Count);
    const int kind = reg(reg::ControlKind);
    const bool pushButtons = kind == 0;
    const std::string kindText = t(pushButtons ? "REGPUL" : kind == 2 ? "REGMAN" : "REGPER");
    // Push buttons need a third address column, so their outputs move left from 52 to 47 and the
    // combination outputs follow at 62.
    const int outColumn = pushButtons ? 47 : 52;
    opening(t("REGCAP"), t("NREG") + S(n), kindText, 24, outColumn);
    out.push_back(tabcols8(2, t("REGEL"), 32, t("INPP"), outColumn, t("OUTP"), 58, pushButtons ? t("AGGTOGG") : "",
                           79, "", 79, "", 79, "", 79, ""));
    blank();
    const bool consoleOutputs = reg(reg::ConsOutputs) == 1;
    for (int i = 0; i < n; ++i) {
        // Addresses run on from the first cell by stop index: outputs starting at 200 give 202 for
        // the third stop. Inputs and combination outputs follow the same rule.
        const std::string output = consoleOutputs ? bareAddress(reg(reg::ConsOutFirst) + i) : "-";
        const std::string input = S(reg(reg::InFirst) + i);
        if (pushButtons)
            out.push_back(tabcols8(2, regname(i), 32, input, 47, output, 62,
                                   S(f(FxGeneralCombinations, generalcomb::StopOutFirst) + i), 79, "", 79, "", 79,
                                   "", 79, ""));
        else
            l3(2, regname(i), 32, input, 52, output);
    }
}

void Ext::keyboards()
{
    const int n = tast(tast::Count);
    const int down = tast(tastrecBase(1) + tastrec::PropDown);
    const int up = tast(tastrecBase(1) + tastrec::PropUp);
    // The first keyboard's record decides for all of them: PropDown and PropUp must both be
    // nonzero and no higher than 99. The list then shows dashes for the inputs and drops the input
    // heading.
    const bool proportional = down != 0 && down <= 99 && up != 0 && up <= 99;
    if (proportional) {
        opening(t("TASCAP"), t("TANALOG") + ":" + S(n), "");
    } else {
        opening(t("TASCAP"), t("TASPRG") + S(n), "");
        l3(0, "", 32, t("INPP"), 52, "");
        blank();
    }
    for (int k = 1; k <= n; ++k) {
        const std::string input = proportional ? " -" : S(tast(tastrecBase(k) + tastrec::InFirst));
        // Names count from 0 and records from 1, hence k - 1 beside k.
        l3(2, m.tastname[static_cast<std::size_t>(k - 1)], 32, input, 52,
           t("TASTAS") + S(tast(tastrecBase(k) + tastrec::Keys)));
    }

    const int commands = tast(tast::XchgCount);
    if (!keyboardExchangeInUse(m.tasttab))
        return;
    dash();
    l3(2, t("TASCAP") + " - " + t("TASTSC") + ":" + S(commands), 24, "", 52,
       t(tast(tast::XchgSwitch) == 0 ? "COMMOM" : "COMPER"));
    l3(32, t("INPP"), 52, t("OUTP"), 68, t("TASCAP"));
    blank();
    const bool lamps = tast(tast::XchgLamps) == 1;
    for (int c = 0; c < commands; ++c) {
        // Without lamps this cell stays empty; the other sections print a dash there.
        const std::string lamp = lamps ? S(tast(tast::XchgLampFirst) + c) : "";
        // The second number's sign position supplies the blank after the arrow, so keyboards 1 and
        // 2 print as 1 <-> 2.
        const std::string pair = S(tast(tast::xchgPair(c, 0))) + " <->" + S(tast(tast::xchgPair(c, 1)));
        out.push_back(tabcols8(2, t("TASTCOMSC") + S(c + 1), 32, S(tast(tast::XchgInFirst) + c), 52, lamp, 67, pair,
                               74, "", 76, "", 77, "", 78, ""));
    }
}

// A function of one input and one lamp: the proportional on/off mode, the
// automatic pedal.
void Ext::oneInputFunction(int r, std::string_view title)
{
    opening(title, "", kindOf(r, "COMPER"), 0);
    heading("INPS", "OUTS");
    blank();
    // The single command has no name of its own, so a dash fills the name column. The lamps switch
    // is tested with > 0, as the compact report does for the same two functions.
    l3(2, "-", 32, S(f(r, fx::InFirst)), 52, f(r, fx::Lamps) > 0 ? S(f(r, fx::LampFirst)) : " -");
    blank();
}

void Ext::palletOpening()
{
    const int r = FxPalletOpening;
    opening(up("INPOR16"), "", t("COMMOM"), 0);
    heading("INPS", "OUTS");
    blank();
    // Row j of both tables belongs to output LampFirst + j and, where an input key is given, to
    // input InFirst + j. There are three inputs for five outputs; nullptr marks the rows without
    // an input, which print a dot and a dash.
    static constexpr std::array<const char *, 5> kInputs{"VENTINC", "VENTDEC", "VENTLINK", nullptr, nullptr};
    static constexpr std::array<const char *, 5> kOutputs{"VENTD0", "VENTD1", "VENTD2", "VENTD3", "VENTSL"};
    for (int j = 0; j < 5; ++j) {
        const auto i = static_cast<std::size_t>(j);
        const std::string output = S(f(r, fx::LampFirst) + j) + "  " + t(kOutputs[i]);
        if (kInputs[i] != nullptr)
            l3(2, t(kInputs[i]), 32, S(f(r, fx::InFirst) + j), 52, output);
        else
            l3(2, ".", 32, "  -", 52, output);
    }
}

void Ext::memorySelectors()
{
    const int r = FxMemorySelectors;
    opening(up("STRINIPRN"), "", "", 0);
    heading("INPS", "OUTS");
    blank();
    const int n = f(r, memsel::Selectors);
    for (int s = 0; s < n; ++s) {
        const std::string name = t("STRSEL") + S(s + 1);
        // Each selector owns two inputs and four outputs. With InFirst 10 and LampFirst 50, the
        // second selector (s = 1) has inputs 12 and 13 and outputs 54 to 57. The inputs share rows
        // with the first two outputs.
        const int in = f(r, fx::InFirst) + 2 * s;
        const int lamp = f(r, fx::LampFirst) + 4 * s;
        l3(2, name + "  +", 32, S(in), 52, S(lamp) + "  " + t("STRTD0"));
        l3(2, blanksOf(name) + "  -", 32, S(in + 1), 52, S(lamp + 1) + "  " + t("STRTD1"));
        l3(2, "", 32, "", 52, S(lamp + 2) + "  " + t("STRTD2"));
        l3(2, "", 32, "", 52, S(lamp + 3) + "  " + t("STRTD3"));
    }
    l3(2, "----", 0, "", 0, "");
    // The memorise command closes the block, so its addresses are the block's last input and last
    // output. Bit 0 of its cell chooses the command text.
    l3(2, t("STRPUL"), 32, "", 52, t((f(r, memsel::Memorise) & 1) != 0 ? "COMPER" : "COMMOM"));
    heading("INPS", "OUTS");
    l3(2, "", 32, S(f(r, fx::InLast)), 52, S(f(r, fx::LampLast)));
}

void Ext::fixedCombinations()
{
    const int r = FxFixedCombinations;
    const int n = f(r, fx::Count);
    const bool lamps = f(r, fx::Lamps) == 1;
    opening(t("COMFIS"), t("COMNUM") + S(n), kindOf(r, "COMSLC"));
    heading("INPP", "OUTP");
    blank();
    // The prefixes are indexed directly by `set`, so allowing more than four sets would need more
    // entries here.
    static constexpr std::array<const char *, 4> kPrefix{"I   ", "II  ", "III ", "IV "};
    static constexpr std::array<const char *, 5> kLevels{"PP", "P", "MF", "F", "FF"};
    for (int set = 0; set < n; ++set) {
        if (set > 0)
            blank();
        const std::string prefix = kPrefix[static_cast<std::size_t>(set)];
        // A set takes six inputs, five levels and the CFANN command, but five lamps, so the two
        // strides differ. With InFirst 30 and LampFirst 70 the second set (set = 1) has inputs 36
        // to 41 and lamps 75 to 79.
        const int in = f(r, fx::InFirst) + 6 * set;
        for (int j = 0; j < 5; ++j) {
            const std::string lamp = lamps ? S(f(r, fx::LampFirst) + 5 * set + j) : " -";
            l3(2, prefix + t(kLevels[static_cast<std::size_t>(j)]), 32, S(in + j), 52, lamp);
        }
        l3(2, prefix + t("CFANN"), 32, S(in + 5), 0, "");
    }
}

void Ext::ripieni()
{
    const int r = FxRipieni;
    const int n = f(r, fx::Count);
    const int selectable = f(r, ripieni::TuttiCount);
    const int last = f(r, fx::InLast);
    std::string range;
    std::string selectLine;
    // The selectable inputs are the last ones of the block. With InLast 60 and four of them the
    // range starts at 60 - 4 + 1 = 57 and prints as 57... 60. When the count is out of range,
    // `range` stays empty and a tutti line shows the last input alone.
    if (within(selectable, 1, kMaxRipieni)) {
        range = S(last - selectable + 1) + "...";
        selectLine = t("TUTSEL") + ": " + t("INPS") + range + S(last);
    }
    std::string tuttiLine;
    if (f(r, ripieni::Tutti) == 1)
        tuttiLine = t("RIPTUT1") + ": " + t("INPS") + range + S(last);

    // Written out instead of calling opening(), because the select and tutti lines belong between
    // the title and the closing dash line.
    dash();
    l3(2, t("RIPIEN"), 24, t("RIPNUM") + S(n), 52, kindOf(r, "COMPER"));
    if (!selectLine.empty())
        l3(24, selectLine, 0, "", 0, "");
    if (!tuttiLine.empty())
        l3(24, tuttiLine, 0, "", 0, "");
    dash();
    heading("INPP", "OUTP");
    blank();
    const bool lamps = f(r, fx::Lamps) == 1;
    for (int j = 0; j < n; ++j)
        l3(2, plain(j + 1), 32, S(f(r, fx::InFirst) + j), 52, lamps ? S(f(r, fx::LampFirst) + j) : " -");
}

void Ext::crescendo()
{
    const int r = FxCrescendo;
    const bool contacts = f(r, crescendo::Sensing) == 0;
    opening(t("CRESCE"), t("CRELIV") + S(f(r, fx::Count)), t(contacts ? "CRESTR" : "CREEAN"), 24, 51);
    // The pedal-disable command is set apart above the column heading, so its row must come before
    // heading() is called.
    if (f(r, crescendo::PedalDisable) == 1) {
        const std::string name = t(f(r, crescendo::PdCmdType) == 1 ? "ESCLCRI" : "ESCLCRP");
        const std::string lamp = crescendoPedalLampInUse(m.funztab) ? S(f(r, crescendo::PdLampFirst)) : "-";
        l3(2, name, 32, S(f(r, crescendo::PdInFirst)), 52, lamp);
        l3(2, "----", 0, "", 0, "");
    }
    heading("INPP", "OUTP");
    blank();
    const int lampCount = f(r, crescendo::LampCount);
    const bool lamps = lampCount != 0 && lampCount <= 99;
    // The steps are not listed one by one: two rows give the first and the last contact and lamp.
    // Contacts and lamps are judged separately, so a crescendo without contacts can still show its
    // lamps.
    l3(2, t("LBDA"), 32, contacts ? S(f(r, fx::InFirst)) : "-", 52, lamps ? S(f(r, fx::LampFirst)) : "-");
    l3(2, t("LBA"), 32, contacts ? S(f(r, fx::InLast)) : "-", 52, lamps ? S(f(r, fx::LampLast)) : "-");
    blank();
}

void Ext::cancellers()
{
    const int r = FxCancellers;
    int general = 0;
    // The general canceller has a section of its own and prints even when there are no numbered
    // ones, which is why the test for those comes after it. `general` then moves the numbered
    // inputs up by one: InFirst 40 gives 41 for canceller 1.
    if (f(r, cancellers::General) == 1) {
        general = 1;
        opening(t("ANNGEN1PRN"), "", t("COMMOM"));
        heading("INPP", "OUTP");
        l3(2, "-", 32, S(f(r, fx::InFirst)), 52, "-");
    }
    const int n = f(r, fx::Count);
    if (!cancellersInUse(m.funztab))
        return;
    opening(t("ANNULL"), t("ANNUM") + S(n), kindOf(r, "COMPER"));
    heading("INPP", "OUTP");
    blank();
    // The general canceller takes the first input; the numbered lamps still
    // start at the block's first lamp.
    const bool lamps = f(r, fx::Lamps) == 1;
    for (int j = 0; j < n; ++j)
        l3(2, plain(j + 1), 32, S(f(r, fx::InFirst) + general + j), 52, lamps ? S(f(r, fx::LampFirst) + j) : " -");
}

void Ext::transposer()
{
    const int r = FxTransposer;
    opening(t("TRASPO"), "", kindOf(r, "COMSLC"), 0);
    heading("INPP", "OUTP");
    blank();
    const bool lamps = f(r, fx::Lamps) == 1;
    // Eight fixed positions; no count cell is read. They are labelled -4 to 3, so the fifth (j =
    // 4) shows 0. The labels use S and not plain because some of them are negative.
    for (int j = 0; j < 8; ++j)
        l3(2, S(j - 4), 32, S(f(r, fx::InFirst) + j), 52, lamps ? S(f(r, fx::LampFirst) + j) : " -");
}

void Ext::adjustableCombinations()
{
    const int g = FxGeneralCombinations;
    const int p = FxParticularCombinations;
    const int pistons = f(g, generalcomb::Pistons);
    const int perGroup = f(p, particularcomb::PistonsPerGroup);
    const int groups = f(p, particularcomb::Groups);
    const bool particular = particularCombinationsListed(m.funztab);

    // Pistons and commands are gathered apart and printed after the summary: general pistons,
    // particular pistons, then the commands.
    std::vector<std::string> pistonLines;
    const std::string general = t("AGGPRPRN") + t("AGGPST");
    for (int i = 0; i < pistons; ++i) {
        // The first row of a run carries the words, in capitals; later rows replace them with
        // blanks of the same width so that the numbers line up.
        const std::string label = i == 0 ? toUpperCp1252(general) + S(1) : blanksOf(general) + S(i + 1);
        pistonLines.push_back(tabcols3(2, label, 32, S(f(g, generalcomb::PistonInFirst) + i), 52,
                                       S(f(g, generalcomb::LampFirst) + i)));
    }
    if (particular) {
        // k runs through the pistons of all groups in address order. With four per group, k = 5 is
        // group 2, piston 2. A perGroup of 0 makes the loop empty, so the division by it is not
        // reached.
        for (int k = 0; k < groups * perGroup; ++k) {
            const int group = k / perGroup + 1;
            const int piston = k % perGroup + 1;
            const std::string head = t("AGGPARPRN") + S(group) + t("AGGPST");
            const std::string label = piston == 1 ? toUpperCp1252(head + S(1)) : blanksOf(head) + S(piston);
            pistonLines.push_back(tabcols3(2, label, 32, S(f(p, particularcomb::PistonInFirst) + k), 52,
                                           S(f(p, particularcomb::LampFirst) + k)));
        }
    }

    std::vector<std::string> commandLines;
    // The order of these keys is the order of the input addresses from CmdInFirst on; moving one
    // would print it beside another command's input.
    static constexpr std::array<const char *, 4> kCommands{"LABAGGFI", "LABAGGAN", "AGGPIU", "AGGMEN"};
    for (int j = 0; j < 4; ++j)
        commandLines.push_back(tabcols3(2, t(kCommands[static_cast<std::size_t>(j)]), 32,
                                        S(f(g, generalcomb::CmdInFirst) + j), 52, " -"));
    if (particular) {
        const std::string head = t("LABAGGAN") + " " + t("AGGPARPRN");
        for (int k = 0; k < groups; ++k)
            commandLines.push_back(tabcols3(2, k == 0 ? head + S(1) : blanksOf(head) + S(k + 1), 32,
                                            S(f(p, particularcomb::CmdInFirst) + k), 52, " -"));
        const int levels = f(p, particularcomb::OwnLevels);
        if (ownLevelsInUse(m.funztab)) {
            const std::string head2 = up(f(p, particularcomb::Selector) == 0 ? "AGGPPLI" : "AGGPSLI");
            const bool lamps = f(p, particularcomb::Lamps) == 1;
            for (int k = 0; k < levels; ++k) {
                // Neither bareAddress nor this dash has a sign position, so the blank added below
                // lines both up with the signed numbers of the other rows.
                const std::string lamp = lamps ? bareAddress(f(p, particularcomb::LevelLampFirst) + k) : "-";
                commandLines.push_back(tabcols3(2, k == 0 ? head2 + S(1) : blanksOf(head2) + S(k + 1), 32,
                                                S(f(p, particularcomb::LevelInFirst) + k), 52, " " + lamp));
            }
        }
    }

    std::string summary = t("AGGPNS") + S(f(g, generalcomb::Levels));
    const int passwords = f(g, generalcomb::Passwords);
    // The password count is mentioned when it lies in 1..50; the memory size is added in any case.
    if (within(passwords, 1, 50))
        summary += " - " + t("AGGPASSW") + S(passwords);
    summary += " - " + t("AGGEPSIZE") + " " + t(f(g, generalcomb::ExtendedMemory) == 1 ? "AGGEPEXT" : "AGGEPSTD");

    dash();
    l3(0, "", 2, t("AGGIUS"), 28, summary);
    dash();
    heading("INPP", "OUTP");
    blank();
    out.insert(out.end(), pistonLines.begin(), pistonLines.end());
    out.insert(out.end(), commandLines.begin(), commandLines.end());
    dash();

    if (reg(reg::ControlKind) != 1)
        return;
    // Tilting tablets: an on and an off output per stop.
    l3(2, t("REGPER"), 32, t("OUTP") + " " + t("REGON"), 52, t("OUTP") + " " + t("REGOFF"));
    blank();
    // The off outputs follow after all the on outputs. With 20 stops and first output 300, the
    // third stop (i = 2) has its on output at 302 and its off output at 322. The offset is the
    // project's stop count, while the number of rows is capped at kMaxStops.
    const int stops = std::min(reg(reg::Count), kMaxStops);
    const int first = f(g, generalcomb::StopOutFirst);
    for (int i = 0; i < stops; ++i)
        l3(2, regname(i), 32, S(first + i), 52, S(first + reg(reg::Count) + i));
}

void Ext::reversibles()
{
    const int r = FxReversibles;
    opening(t("REVERS"), "", "");
    heading("INPP", "OUTP");
    blank();
    const bool lamps = f(r, fx::Lamps) == 1;
    const int n = f(r, fx::Count);
    for (int i = 0; i < n; ++i) {
        std::string number = plain(i + 1);
        // Pads one-digit numbers so that the names of rows 1 to 9 start in the same column as
        // those from row 10 on.
        if (number.size() == 1)
            number += " ";
        // The cell holds a stop number counted from 1, while regname counts from 0.
        const std::string name = regname(f(r, reversibles::StopFirst + i) - 1);
        l3(2, number + " " + name, 32, S(f(r, fx::InFirst) + i), 52, lamps ? S(f(r, fx::LampFirst) + i) : " -");
    }
}

void Ext::expressions()
{
    const int r = FxExpressions;
    if (f(r, expressions::OnOff) >= 1) {
        // OnOff includes the teaching input, which gets a title of its own in sysmode 2. Three
        // inputs from 70 then give 70 for teaching, and 71 and 72 as numbers 1 and 2. If teaching
        // is the only input, count drops to 0 and the second title is left out.
        int count = f(r, expressions::OnOff);
        int skip = 0;
        if (m.sysmode == 2) {
            // In proportional mode the first on/off input teaches the sliders.
            opening(up("ESPAPPR"), "", "");
            heading("INPP", "OUTP");
            blank();
            l3(2, "1", 32, S(f(r, fx::InFirst)), 52, "-");
            skip = 1;
            --count;
        }
        if (count >= 1) {
            opening(t("ESPRES"), "", "");
            heading("INPP", "OUTP");
            blank();
            for (int j = 0; j < count; ++j)
                l3(2, plain(j + 1), 32, S(f(r, fx::InFirst) + skip + j), 52, "-");
        }
    }

    const int signalling = f(r, expressions::signalling(0)) + f(r, expressions::signalling(1)) +
                           f(r, expressions::signalling(2));
    if (signalling >= 1) {
        dash();
        l3(2, t("ESPRES") + ": " + t("ESPPSEG"), 32, "", 52, "");
        heading("INPP", "OUTP");
        blank();
        // `o` runs on through the sliders, whose outputs lie one after the other. With 4 and 2
        // outputs from 90, slider 1 prints 90 to 93 and slider 2 prints 94 and 95.
        int o = f(r, expressions::SignalFirst);
        for (int s = 1; s <= 3; ++s) {
            const int q = f(r, expressions::signalling(s - 1));
            // A slider with no outputs, or with more than 64, ends the list for the sliders after
            // it too.
            if (q == 0 || q > 64)
                break;
            std::string label = t("ESPSGN");
            for (int j = 0; j < q; ++j) {
                l3(2, label + S(s), 32, "-", 52, S(o));
                // The words show on the slider's first row; the slider number is repeated on each
                // row.
                label = blanksOf(label);
                ++o;
            }
        }
    }

    const int n = f(r, expressions::SpecialCount);
    if (!specialCommandsInUse(m.funztab))
        return;
    const int mode = f(r, expressions::ParallelMode);
    // Modes 1 and 2 add 1+2 or 1+2+3 to the same text; every other value prints ESUNISLID.
    const std::string parallel = mode == 1   ? t("ESUNIESP") + " 1+2"
                                 : mode == 2 ? t("ESUNIESP") + " 1+2+3"
                                             : t("ESUNISLID");
    dash();
    l3(2, t("ESPRES") + ": " + t("ESSPF") + ":" + S(n), 24, "", 52, "");
    l3(16, parallel, 52, t(f(r, expressions::SpecialType) == 0 ? "COMMOM" : "COMSLC"), 0, "");
    heading("INPP", "OUTP");
    blank();
    const bool lamps = f(r, expressions::SpecialLamps) == 1;
    for (int i = 0; i < n; ++i)
        l3(2, plain(i + 1), 32, S(f(r, expressions::SpecialInFirst) + i), 52,
           lamps ? S(f(r, expressions::SpecialOutFirst) + i) : " -");
}

void Ext::radio()
{
    const int r = FxRadio;
    // The kind text is fixed here; no command type is read for this function.
    opening(t("RADFRM"), "", t("COMPER"), 0);
    heading("INPS", "OUTS");
    blank();
    // The lamp is listed whatever the lamps switch holds.
    l3(2, "-", 32, S(f(r, fx::InFirst)), 52, S(f(r, fx::LampFirst)));
    blank();
}

void Ext::midi()
{
    const int r = FxMidi;
    opening(t("MIDFUN"), "", kindOf(r, "COMPER"), 0);
    heading("INPP", "OUTP");
    blank();
    const bool lamps = f(r, fx::Lamps) == 1;
    const int n = f(r, midi::Channels);
    // Two commands per keyboard, one per channel.
    for (int i = 0; i < n; ++i) {
        // Integer division and remainder split i into keyboard and channel: i = 3 gives keyboard
        // 2, channel 2. The escape is the degree sign in Windows-1252, and the blank after it also
        // ends the escape sequence.
        const std::string channel = plain(i % 2 + 1) + "\xB0 ";
        l3(2, t("TASNUM") + plain(i / 2 + 1) + " - " + channel + t("MIDCHN"), 32, S(f(r, fx::InFirst) + i), 52,
           lamps ? S(f(r, fx::LampFirst) + i) : " -");
    }
}

void Ext::organStopOutputs()
{
    const auto &u = m.regusc[static_cast<std::size_t>(organBody)];
    // The body's table is indexed by output place and holds stop numbers, while the list runs by
    // stop, so the table is turned round first. If place 3 holds stop 5, stoprow[4] becomes 3 and
    // stop 5 prints StopOutFirst + 3.
    std::array<int, kMaxStops> stoprow;
    stoprow.fill(kUnset);
    for (int j = 0; j <= regusc::StopsLast; ++j) {
        const int s = u[static_cast<std::size_t>(j)];
        if (within(s, 1, kMaxStops))
            stoprow[static_cast<std::size_t>(s - 1)] = j; // a later place of the same stop wins
    }
    const int n = reg(reg::Count);
    opening(t("REGCAP"), t("NREG") + S(n), "");
    l3(2, t("REGEL"), 32, t("OUTP"), 52, "-");
    blank();
    for (int i = 0; i < n; ++i) {
        const int row = stoprow[static_cast<std::size_t>(i)];
        // Leaves out stops whose place lies beyond the stop count. Stops without a place are
        // dropped by the same test, which needs kUnset to be greater than n - 1.
        if (row <= n - 1)
            l3(2, regname(i), 32, S(u[regusc::StopOutFirst] + row), 52, "-");
    }
}

void Ext::organExpressionOutputs()
{
    const int r = FxExpressions;
    const int a = m.regusc[static_cast<std::size_t>(organBody)][regusc::ExprOutFirst];
    // A body's section lists no inputs, so the addresses move to column 32, where the console
    // sections print theirs.
    auto outHeading = [this] { l3(32, t("OUTP"), 52, "", 0, ""); };
    if (f(r, expressions::OnOff) >= 1) {
        // The same split as in expressions(), applied to the body's outputs: in sysmode 2 the
        // first one belongs to teaching and the rest are numbered from 1.
        int count = f(r, expressions::OnOff);
        int skip = 0;
        if (m.sysmode == 2) {
            opening(up("ESPAPPR"), "", "");
            outHeading();
            blank();
            l3(2, "1", 32, S(a), 52, "-");
            skip = 1;
            --count;
        }
        if (count >= 1) {
            opening(t("ESPRES"), "", "");
            outHeading();
            blank();
            for (int j = 0; j < count; ++j)
                l3(2, plain(j + 1), 32, S(a + skip + j), 52, "-");
        }
    }
    const int sliders = f(r, expressions::outputs(0)) + f(r, expressions::outputs(1)) + f(r, expressions::outputs(2));
    if (sliders < 1)
        return;
    opening(t("ESPPSLU"), "", "");
    outHeading();
    blank();
    // The slider outputs start behind all on/off outputs, the teaching one included, so the full
    // OnOff is added and not the reduced count. With a = 120 and OnOff 3 the first slider output
    // is 123.
    int o = a + f(r, expressions::OnOff);
    for (int s = 1; s <= 3; ++s) {
        const int q = f(r, expressions::outputs(s - 1));
        if (q == 0 || q > 64)
            break;
        for (int j = 0; j < q; ++j, ++o)
            l3(2, t("ESPPSLO") + S(s), 32, S(o), 52, "-");
    }
}

void Ext::organGroups(const GroupTypeCounts &counts)
{
    const auto &g = m.grptab[static_cast<std::size_t>(organBody)];
    const int n = g[grp::Count];
    // Prints the groups of one kind in record order. It applies the same test to the Proportional
    // cell as countgrptypes, so the number of rows matches the count in the heading.
    auto groupLines = [&](bool proportional) {
        l3(0, "", 32, t("OUTP"), 52, "");
        blank();
        for (int k = 1; k <= n; ++k) {
            const int base = grprecBase(k);
            if ((g[static_cast<std::size_t>(base + grprec::Proportional)] == 1) != proportional)
                continue;
            l3(2, m.grpname[static_cast<std::size_t>(organBody)][static_cast<std::size_t>(k - 1)], 32,
               S(g[static_cast<std::size_t>(base + grprec::OutFirst)]), 52,
               t("GRPNUM") + S(g[static_cast<std::size_t>(base + grprec::Outputs)]));
        }
    };
    // Both counts are 0 when the body's group count is out of range, so groupLines does not run
    // over records with a bad n.
    if (counts.grpcount > 0) {
        opening(t("GRPUSC"), t("NGRP") + S(counts.grpcount), "");
        groupLines(false);
    }
    if (counts.gpcount > 0) {
        opening(t("GRPUSCS"), t("NGRP") + S(counts.gpcount), "", 32);
        groupLines(true);
    }
}

} // namespace

void buildextio(section::Code part, int body, const ReportEnv &env, std::vector<std::string> &lines)
{
    Ext x(part, body, env, lines);
    const Model &m = env.model;

    if (x.adds(section::ProjectHeader))
        x.projectHeader();
    if (x.addsBodyHeader())
        x.bodyHeader();
    if (x.adds(section::StopTabs))
        x.stops();
    if (x.adds(section::KeyboardKeys))
        x.keyboards();
    if (x.adds(section::ProportionalMode))
        x.oneInputFunction(FxProportionalMode, x.up("INPOR15"));
    if (x.adds(section::PalletOpening))
        x.palletOpening();
    if (x.adds(section::MemorySelectors))
        x.memorySelectors();
    if (x.adds(section::FixedCombinations))
        x.fixedCombinations();
    if (x.adds(section::Ripieni))
        x.ripieni();
    if (x.adds(section::Crescendo))
        x.crescendo();
    if (x.adds(section::AutoPedal))
        x.oneInputFunction(FxAutoPedal, x.t("PEDAUT"));
    if (x.adds(section::Cancellers))
        x.cancellers();
    if (x.adds(section::Transposer))
        x.transposer();
    if (x.adds(section::AdjustablePistons))
        x.adjustableCombinations();
    if (x.adds(section::Reversibles))
        x.reversibles();
    // The result serves the console section and the body's expression outputs alike, so the two
    // agree.
    const bool expressions = expressionOutputsInUse(m.funztab);
    if (x.selects(section::Expressions) && expressions)
        x.expressions();
    if (x.adds(section::Radio))
        x.radio();
    if (x.adds(section::Midi))
        x.midi();
    // The organ sections index tables by organBody, so at least one organ body must exist before
    // either member is called.
    if (x.selects(section::OrganStopOutputs) && stopsInUse(m.regtab) && m.ncorg > 0)
        x.organStopOutputs();
    if (x.selects(section::OrganExpressionOutputs) && expressions && m.ncorg > 0)
        x.organExpressionOutputs();
    // Counted for x.organBody, the body the member prints, and not for `body`, which may lie
    // beyond the last one; otherwise the headings and the rows could describe different bodies.
    if (x.adds(section::OrganGroups))
        x.organGroups(countgrptypes(m, x.organBody));
}

} // namespace marlune
