/*
 * Lists the sections of a book and goes through their sheets to count them, print one or print
 * every one. The three runs share one loop, so running numbers, connector numbers and the carried
 * text width come out the same whether or not a sheet reaches paper. Each section reads either the
 * console lists, built once at the start, or lists rebuilt for its organ body, and ends at the
 * first sheet that reports the end of its data. A count sets the total that a later single print
 * is checked against.
 */
#include "print/core/sheetrun.h"

#include "model/textform.h"
#include "print/core/bodygroups.h"

#include <algorithm>
#include <memory>

namespace marlune {

SurfaceFont paperFontOf(SheetBook book) { return book == SheetBook::Connection ? connPaperFont() : labelPaperFont(); }

std::vector<SheetSection> sheetSections(SheetBook book, const Model &m, const TextLookup &text,
                                        const std::string &prndate)
{
    const bool conn = book == SheetBook::Connection;
    const std::string tail = conn ? "  -  " + displayPath(m.prffile) + prndate : std::string();
    static const std::array<const char *, 5> bodyKeys{"CORG01", "CORG2", "CORG3", "CORG4", "CORG5"};
    const int bodies = std::clamp(m.ncorg, 0, kMaxBodies);

    std::vector<SheetSection> s;
    s.push_back({InputSheet, ConsoleTexts, 0, false, false, text("INPP") + " " + text("CONSL") + tail, 11});
    s.push_back({OutputSheet, ConsoleTexts, 0, false, false, text("OUTP") + " " + text("CONSL") + tail, 10});
    // With sysmode 1 the console build already puts an organ body's outputs into the console
    // output list, so separate sections would print them twice.
    if (m.sysmode != 1)
        for (int b = 0; b < bodies; ++b)
            s.push_back({OutputSheet, BodyOutputTexts, b, true, false,
                         text("OUTP") + " " + text(bodyKeys[static_cast<std::size_t>(b)]) + tail, 10});
    for (int b = 0; b < bodies; ++b) {
        if (countgrptypes(m, b).gpcount <= 0)
            continue;
        const std::string title = conn ? text("OUTP") + " " + text("CORG") + text("NGRPROP") + printForm(b + 1) + tail
                                       : text("CORGP") + printForm(b + 1);
        s.push_back({GroupSheet, ProportionalTexts, b, true, true, title, 10});
    }
    return s;
}

namespace {

const SheetPair &pairFor(const SheetLists &l, int kind)
{
    switch (kind) {
    case InputSheet: return l.in;
    case GroupSheet: return l.gp;
    default: return l.out;
    }
}

} // namespace

SheetRunOutcome runSheets(SheetBook book, SheetRun run, const SheetEnv &env, SheetRunVars vars,
                          SheetTargets *targets)
{
    SheetRunOutcome outcome;
    const bool conn = book == SheetBook::Connection;
    const bool counting = run.action == SheetRun::Action::Count;
    vars.noprint = counting ? 1 : 0;
    // The sheet the run stops at; 0 goes through every sheet.
    const int wanted = run.action == SheetRun::Action::PrintOne ? run.sheet : 0;
    // A single sheet can be printed only after a count: while total is still 0, asking for sheet 1
    // returns NotThere before any list is built.
    if (counting)
        vars.total = 0;
    else if (wanted > vars.total || wanted < 0) {
        outcome.status = SheetRunOutcome::NotThere;
        return outcome;
    }
    const bool printing = vars.noprint == 0;
    const SurfaceFont prnfont = paperFontOf(book);

    auto lists = std::make_unique<SheetLists>();
    auto build = [&](int mode, int body) {
        if (conn)
            buildconntext(env.model, env.text, env.measure, prnfont, mode, body, *lists);
        else
            buildlabeltext(env.model, env.text, env.measure, prnfont, mode, body, *lists);
        // Each build clears the flag in the lists, so it is gathered here for the whole run.
        outcome.outOfRange = outcome.outOfRange || lists->outOfRange;
        outcome.warnOutOfRange = outcome.outOfRange && !counting;
    };

    // One width variable for the whole run: a sheet printed alone is laid out
    // as it is when every sheet is printed.
    double textw = 0;
    int sheetcount = 0, connno = 1;
    bool stop = false;
    build(ConsoleTexts, 0);
    for (const SheetSection &section : sheetSections(book, env.model, env.text, env.prndate)) {
        if (stop)
            break;
        if (section.build)
            build(section.mode, section.body);
        // The first proportional section carries on from the last output section's connectors. One
        // output sheet with connno 1 is captioned p6 and p7; 2 * 1 + 1 = 3 then gives p8 on the
        // group sheet. The other sections start again at 1.
        connno = section.proportional ? 2 * connno + 1 : 1;
        int sheetpos = 0;
        const SheetPair &pair = pairFor(*lists, section.kind);
        for (int n = 0; n < section.atMost; ++n) {
            ++sheetcount;
            const bool isWanted = wanted == sheetcount;
            const bool toPaper = printing && (wanted == 0 || isWanted);

            ConnSheet cs{&pair, section.title, section.kind, sheetpos, connno, sheetcount, vars.total, env.numbering};
            LabelSheet ls{&pair, section.title, section.kind, sheetpos};
            const bool empty = conn ? connSheetEmpty(cs) : labelSheetEmpty(ls);
            const int result = conn ? connSheetResult(cs) : labelSheetResult(ls);
            // Checked before the paper is asked for, so an empty wanted sheet starts no document.
            if (isWanted && printing && empty) {
                outcome.status = SheetRunOutcome::NothingToPrint;
                outcome.sheetcount = sheetcount;
                return outcome;
            }

            if (toPaper && !empty && targets) {
                DrawingSurface &paper = targets->paper();
                // The first page comes with the document; only later ones need a new page.
                if (outcome.pagesPrinted > 0 && !paper.newPage())
                    throw PrintFailure(kPrinterErrorNumber, "the printer refused a new page");
                // The tag names the step under way. It is cleared only after drawing succeeds, so
                // when an exception leaves the run it still tells which step failed.
                vars.errtag = conn ? " coldrw1" : " labdrw1";
                paper.setFont(prnfont);
                vars.errtag = conn ? " coldrw2" : " labdrw2";
                // Drawing works on a copy; the run's own width moves on only in the pass without a
                // surface below, which also covers sheets that are not printed.
                double tw = textw;
                if (conn)
                    paintConnSheet(&paper, cs, prnfont, tw);
                else
                    paintLabelSheet(&paper, ls, tw);
                vars.errtag.clear();
                ++outcome.pagesPrinted;
            }
            // The width the sheet's headings leave for the next one.
            if (conn)
                paintConnSheet(nullptr, cs, prnfont, textw);
            else
                paintLabelSheet(nullptr, ls, textw);

            // The flag also ends the outer loop, so sheetcount stays at the wanted sheet.
            if (isWanted) {
                stop = true;
                break;
            }
            if (result > 0)
                break;
            // sheetpos counts labels in the label book, and a sheet holds two. The break above
            // skips both steps, so connno still names the section's last sheet when the next
            // section begins.
            sheetpos += conn ? 1 : 2;
            ++connno;
        }
    }
    outcome.sheetcount = sheetcount;
    if (printing && wanted == 0 && outcome.pagesPrinted == 0)
        outcome.status = SheetRunOutcome::NothingToPrint;
    if (counting)
        vars.total = sheetcount;
    return outcome;
}

} // namespace marlune
