/*
 * Prints the console's functions and the organ bodies' outputs as address ranges, condensed to one
 * or a few lines per section. buildcompactio sets up a CompactLines for one call and runs through
 * the section tests in print order; a test that holds calls the member that writes its lines. The
 * members read cells of the project's tables through the base class and push finished lines to
 * `out`. Functions with plain first and last cells share functionLine; the others first work out
 * where their range begins and ends.
 */
#include "print/core/compactioreport.h"

#include "model/cells.h"
#include "model/inuse.h"
#include "model/textform.h"
#include "print/core/linelayout.h"
#include "print/core/reportreader.h"

namespace marlune {

namespace {

// Addresses, counts and numbers print with a sign position; sums are taken
// in int so that a cell near the top of its range plus an offset prints as
// the number it is.
std::string S(int v) { return signedForm(v); }

// The blank fills the sign position, so the dash stands where the first digit of an address would.
const std::string kNone = " -";

class CompactLines : public ReportReader {
public:
    using ReportReader::ReportReader;

    // One section line: title, first and last input, the bar and first
    // output, last output, kind text.
    void line(std::string_view title, std::string_view in1, std::string_view in2, std::string_view o1,
              std::string_view o2, std::string_view kind)
    {
        // tabcols8 takes eight pairs of column and text; the last two stay empty. The bar shares
        // the cell of the first output, so it prints at column 39 with the output right behind it.
        out.push_back(tabcols8(2, title, 28, in1, 33, in2, 39, "|" + std::string(o1), 46, o2, 54, kind, 67, "", 68,
                               ""));
    }
    void titleLine(std::string_view text) { out.push_back(tabcols3(2, text, 0, "", 0, "")); }
    void star() { titleLine(env.starline); }
    void columnHeader() { out.push_back(tabcols3(2, "", 29, t("INPP"), 41, t("OUTP"))); }

    // The line most functions print: their input range, their lamp range
    // when the lamp test holds, and their kind text.
    void functionLine(int row, std::string_view title, bool lamps, std::string_view kind)
    {
        // The caller judges the lamps, because the test differs: some functions ask for > 0,
        // others for == 1, and a few pass true. A cell holding 2 thus prints lamps for the
        // automatic pedal but dashes for the transposer.
        line(title, S(f(row, fx::InFirst)), S(f(row, fx::InLast)), lamps ? S(f(row, fx::LampFirst)) : kNone,
             lamps ? S(f(row, fx::LampLast)) : kNone, kind);
    }
    void projectHeader();
    void bodyHeader();
    void stops();
    void keyboards();
    void crescendo();
    void cancellers();
    void adjustableCombinations();
    void expressions();
    void organStopOutputs();
    void organGroups();

    int signalling() const
    {
        return f(FxExpressions, expressions::signalling(0)) + f(FxExpressions, expressions::signalling(1)) +
               f(FxExpressions, expressions::signalling(2));
    }
};

void CompactLines::projectHeader()
{
    star();
    titleLine(projectTitle());
    star();
    titleLine(modeTitle());
    star();
    columnHeader();
    // The project header ends with a spacer line; the body header stops at its column heading.
    out.emplace_back(" ");
}

void CompactLines::bodyHeader()
{
    star();
    titleLine(bodyTitle());
    star();
    columnHeader();
}

void CompactLines::stops()
{
    // Kind 0 picks REGPUL, 2 picks REGMAN and every other value falls to REGPER. Kind 0 also gets
    // a second line for the stop outputs of the general combinations, because the first line's
    // output columns already hold the console outputs.
    const int kind = reg(reg::ControlKind);
    // The console's stop outputs print their digits alone; a range that
    // starts at address 0 still shows its 0.
    const bool outputs = reg(reg::ConsOutputs) == 1;
    const std::string first = outputs ? plainForm(reg(reg::ConsOutFirst)) : "-";
    const std::string last = outputs ? plainForm(reg(reg::ConsOutLast)) : "-";
    // plainForm leaves out the sign position, so a blank is put in front here to keep the digits
    // under those of the other lines.
    line(t("REGCAP"), S(reg(reg::InFirst)), S(reg(reg::InLast)), " " + first, " " + last,
         t(kind == 0 ? "REGPUL" : kind == 2 ? "REGMAN" : "REGPER"));
    if (kind == 0)
        line("-", kNone, kNone, S(f(FxGeneralCombinations, generalcomb::StopOutFirst)),
             S(f(FxGeneralCombinations, generalcomb::StopOutLast)), t("AGGTOGG"));
}

void CompactLines::keyboards()
{
    const int n = tast(tast::Count);
    // Proportional keyboards show no input addresses: a single dash in the last-input column
    // stands for the range, and the key count still prints.
    const bool proportional = proportionalKeyboards(m.tasttab);
    for (int k = 1; k <= n; ++k) {
        const int base = tastrecBase(k);
        const std::string keys = t("TASTAS") + S(tast(base + tastrec::Keys));
        if (proportional)
            line(t("TANALOG") + S(k), "", kNone, kNone, kNone, keys);
        else
            line(t("TASNUM") + " " + S(k), S(tast(base + tastrec::InFirst)), S(tast(base + tastrec::InLast)), kNone,
                 kNone, keys);
    }
    if (!keyboardExchangeInUse(m.tasttab))
        return;
    const bool lamps = tast(tast::XchgLamps) == 1;
    // The title column runs from 2 to 28, so 26 characters fit before the first input. In a
    // single-byte code page one byte is one character, so substr can do the cut.
    line(toUpperCp1252(t("TASTSC").substr(0, 26)), S(tast(tast::XchgInFirst)), S(tast(tast::XchgInLast)),
         lamps ? S(tast(tast::XchgLampFirst)) : kNone, lamps ? S(tast(tast::XchgLampLast)) : kNone,
         t(tast(tast::XchgSwitch) == 0 ? "COMMOM" : "COMPER"));
}

void CompactLines::crescendo()
{
    const int r = FxCrescendo;
    const bool contacts = f(r, crescendo::Sensing) == 0;
    const bool pedalDisable = f(r, crescendo::PedalDisable) == 1;
    std::string kind;
    if (pedalDisable)
        kind = t(f(r, crescendo::PdCmdType) == 1 ? "ESCLCRI" : "ESCLCRP") + "-";
    kind += t(contacts ? "CRESTR" : "CREEAN");

    // With a pedal-disable command the line covers the crescendo's whole
    // input block, as its output range covers the whole output block: the
    // command's input comes first, the last step contact (or, with an
    // encoder, the command's input again, as one-input functions print it)
    // closes the range.
    std::string in1 = contacts ? S(f(r, fx::InFirst)) : kNone;
    std::string in2 = contacts ? S(f(r, fx::InLast)) : kNone;
    if (pedalDisable) {
        in1 = S(f(r, crescendo::PdInFirst));
        in2 = contacts ? S(f(r, fx::InLast)) : S(f(r, crescendo::PdInLast));
    }

    // The two lamp tests are independent. With step lamps and a pedal lamp the line runs from the
    // pedal lamp to the last step lamp; with the pedal lamp alone the last output stays a dash.
    std::string o1 = kNone;
    std::string o2 = kNone;
    if (crescendoLampsInUse(m.funztab)) {
        o1 = S(f(r, fx::LampFirst));
        o2 = S(f(r, fx::LampLast));
    }
    // The pedal-disable lamp comes first in the crescendo's block, but only
    // where the address assignment gave it an output.
    if (crescendoPedalLampInUse(m.funztab))
        o1 = S(f(r, crescendo::PdLampLast));
    line(t("CRESCE"), in1, in2, o1, o2, kind);
}

void CompactLines::cancellers()
{
    const int r = FxCancellers;
    int general = 0;
    // The general canceller takes the first input of the block, so the numbered ones start one
    // address later: with InFirst at 40 it prints 40 and the next line begins at 41. The lamp
    // range is not shifted.
    if (f(r, cancellers::General) == 1) {
        general = 1;
        line(t("ANNGEN1PRN"), S(f(r, fx::InFirst)), "", kNone, "", t("COMMOM"));
    }
    if (!cancellersInUse(m.funztab))
        return;
    const bool lamps = f(r, fx::Lamps) == 1;
    line(t("ANNULL"), S(f(r, fx::InFirst) + general), S(f(r, fx::InLast)), lamps ? S(f(r, fx::LampFirst)) : kNone,
         lamps ? S(f(r, fx::LampLast)) : kNone, kindOf(r, "COMPER"));
}

void CompactLines::adjustableCombinations()
{
    const int g = FxGeneralCombinations;
    const int p = FxParticularCombinations;
    // The ranges begin with the general combinations and end with the last block in use. Each
    // later block overrides the end: the particular combinations replace all three values, then
    // their own levels replace the command end and, with lamps on, the lamp end. The order of
    // these steps matters, since the last assignment wins.
    int lastPiston = f(g, generalcomb::PistonInLast);
    int lastCommand = f(g, generalcomb::CmdInLast);
    int lastLamp = f(g, generalcomb::LampLast);
    if (particularCombinationsListed(m.funztab)) {
        lastPiston = f(p, particularcomb::PistonInLast);
        lastCommand = f(p, particularcomb::CmdInLast);
        lastLamp = f(p, particularcomb::LampLast);
        if (ownLevelsInUse(m.funztab)) {
            lastCommand = f(p, particularcomb::LevelInLast);
            if (f(p, particularcomb::Lamps) == 1)
                lastLamp = f(p, particularcomb::LevelLampLast);
        }
    }
    line(t("AGGIUSP"), S(f(g, generalcomb::PistonInFirst)), S(lastPiston), S(f(g, generalcomb::LampFirst)),
         S(lastLamp), t("AGGIUSL"));
    // With control kind 1 the command line also shows the stop outputs; otherwise its output
    // columns hold dashes.
    if (reg(reg::ControlKind) == 1)
        line(t("AGGIUSF"), S(f(g, generalcomb::CmdInFirst)), S(lastCommand), S(f(g, generalcomb::StopOutFirst)),
             S(f(g, generalcomb::StopOutLast)), t("AGGIUSM"));
    else
        line(t("AGGIUSF"), S(f(g, generalcomb::CmdInFirst)), S(lastCommand), kNone, kNone, "");
}

void CompactLines::expressions()
{
    // On/off inputs, signalling outputs and special commands each have their own test, so the lack
    // of one does not hide the next.
    const int r = FxExpressions;
    if (f(r, expressions::OnOff) > 0)
        line(t("ESPRES"), S(f(r, fx::InFirst)), S(f(r, fx::InLast)), kNone, kNone, "");
    if (signalling() > 0)
        line(t("ESPSEG"), kNone, kNone, S(f(r, expressions::SignalFirst)), S(f(r, expressions::SignalLast)),
             t("ESPSGN"));
    if (!specialCommandsInUse(m.funztab))
        return;
    const bool lamps = f(r, expressions::SpecialLamps) == 1;
    line(toUpperCp1252(t("ESSPF").substr(0, 26)), S(f(r, expressions::SpecialInFirst)),
         S(f(r, expressions::SpecialInLast)), lamps ? S(f(r, expressions::SpecialOutFirst)) : kNone,
         lamps ? S(f(r, expressions::SpecialOutLast)) : kNone,
         t(f(r, expressions::SpecialType) == 0 ? "COMMOM" : "COMSLC"));
}

void CompactLines::organStopOutputs()
{
    const auto &u = m.regusc[static_cast<std::size_t>(organBody)];
    // Counts the places that hold a valid stop number, 1..kMaxStops. The last output follows from
    // the count: first output 100 with 12 filled places gives 111. With none filled the last
    // output prints as 0.
    int n = 0;
    for (int j = regusc::StopsFirst; j <= regusc::StopsLast; ++j)
        if (within(u[static_cast<std::size_t>(j)], 1, kMaxStops))
            ++n;
    const int first = u[regusc::StopOutFirst];
    line(t("REGCAP"), kNone, kNone, S(first), S(n > 0 ? first + n - 1 : 0), "");
}

void CompactLines::organGroups()
{
    const auto &g = m.grptab[static_cast<std::size_t>(organBody)];
    const int n = g[grp::Count];
    // The count bounds the record index below, so a count outside the range prints nothing at all.
    if (!within(n, 1, kMaxGroups))
        return;
    for (int j = 1; j <= n; ++j) {
        const auto base = static_cast<std::size_t>(grprecBase(j));
        // The mark sets off proportional groups, because this report lists both kinds in one run,
        // in record order.
        const std::string mark = g[base + grprec::Proportional] == 1 ? "P=>" : "";
        line(mark + t("COMGR") + S(j), kNone, kNone, S(g[base + grprec::OutFirst]), S(g[base + grprec::OutLast]),
             t("GRPNUM") + S(g[base + grprec::Outputs]));
    }
}

} // namespace

void buildcompactio(section::Code part, int body, const ReportEnv &env, std::vector<std::string> &lines)
{
    CompactLines x(part, body, env, lines);
    const Model &m = env.model;
    // One test serves the console's expressions and the expression outputs of a body, so both
    // sections appear or vanish together. The extended report asks expressionOutputsInUse instead.
    const bool expressions = compactExpressionsListed(m.funztab);

    if (x.adds(section::ProjectHeader))
        x.projectHeader();
    if (x.addsBodyHeader())
        x.bodyHeader();
    if (x.adds(section::StopTabs))
        x.stops();
    if (x.adds(section::KeyboardKeys))
        x.keyboards();
    if (x.adds(section::ProportionalMode))
        x.functionLine(FxProportionalMode, x.up("VENTESC"), x.f(FxProportionalMode, fx::Lamps) > 0,
                       x.kindOf(FxProportionalMode, "COMPER"));
    if (x.adds(section::PalletOpening))
        // Its five outputs print whatever the lamps switch holds.
        x.functionLine(FxPalletOpening, x.up("VENTAPER"), true, "");
    // Bit 0 of the cell alone picks the text: 1 and 3 print COMPER, 0 and 2 print COMMOM. The lamp
    // range prints without asking the lamps switch.
    if (x.adds(section::MemorySelectors))
        x.functionLine(FxMemorySelectors, x.up("STRVAT"), true,
                       x.t((x.f(FxMemorySelectors, memsel::Memorise) & 1) != 0 ? "COMPER" : "COMMOM"));
    if (x.adds(section::FixedCombinations))
        x.functionLine(FxFixedCombinations, x.t("COMFIS"), x.f(FxFixedCombinations, fx::Lamps) == 1,
                       x.kindOf(FxFixedCombinations, "COMSLC"));
    if (x.adds(section::Ripieni))
        x.functionLine(FxRipieni, x.t("RIPIEN"), x.f(FxRipieni, fx::Lamps) == 1, x.kindOf(FxRipieni, "COMPER"));
    if (x.adds(section::Crescendo))
        x.crescendo();
    if (x.adds(section::AutoPedal))
        x.functionLine(FxAutoPedal, x.t("PEDAUT"), x.f(FxAutoPedal, fx::Lamps) > 0, x.kindOf(FxAutoPedal, "COMPER"));
    if (x.adds(section::Cancellers))
        x.cancellers();
    if (x.adds(section::Transposer))
        x.functionLine(FxTransposer, x.t("TRASPO"), x.f(FxTransposer, fx::Lamps) == 1,
                       x.kindOf(FxTransposer, "COMSLC"));
    // One input and one output, so the columns for the last addresses stay empty instead of
    // showing a dash.
    if (x.adds(section::Radio))
        x.line(x.t("RADFRM"), S(x.f(FxRadio, fx::InFirst)), "", S(x.f(FxRadio, fx::LampFirst)), "", x.t("COMPER"));
    if (x.adds(section::Midi))
        x.functionLine(FxMidi, x.t("MIDFUN"), x.f(FxMidi, fx::Lamps) > 0, x.kindOf(FxMidi, "COMPER"));
    if (x.adds(section::AdjustablePistons))
        x.adjustableCombinations();
    if (x.adds(section::Reversibles))
        x.functionLine(FxReversibles, x.t("REVERS"), x.f(FxReversibles, fx::Lamps) == 1, "");
    if (x.selects(section::Expressions) && expressions)
        x.expressions();
    if (x.selects(section::OrganStopOutputs) && within(x.reg(reg::Count), 1, kMaxStops))
        x.organStopOutputs();
    if (x.selects(section::OrganExpressionOutputs) && expressions) {
        // The body's row holds this range ready-made. The index is x.organBody and not `body`,
        // which may lie beyond the project's bodies.
        const auto &u = m.regusc[static_cast<std::size_t>(x.organBody)];
        x.line(x.t("ESPRES"), kNone, kNone, S(u[regusc::ExprOutFirst]), S(u[regusc::ExprOutLast]), "");
    }
    if (x.adds(section::OrganGroups))
        x.organGroups();
}

} // namespace marlune
