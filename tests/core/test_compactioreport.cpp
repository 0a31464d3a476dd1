// The compact input/output report on the small project of hand-picked
// addresses: one line per function, keyboard, block and group, on the eight
// fixed columns 2, 28, 33, 39, 46, 54, 67 and 68.
#include "model/addresses.h"
#include "model/cells.h"
#include "model/project.h"
#include "print/core/compactioreport.h"
#include "print/core/reportdriver.h"
#include "support/installations.h"
#include "support/ioreportfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace marlune;
using namespace marlune::testing;

namespace {

using Lines = std::vector<std::string>;

std::string sp(std::size_t n) { return std::string(n, ' '); }

// A section line: texts at columns 2, 28, 33, 39, 46 and 54, and the line
// filled with blanks up to column 67 at least.
std::string C(const std::string &title, const std::string &in1, const std::string &in2, const std::string &o1,
              const std::string &o2, const std::string &kind)
{
    // Columns count from 1, so the text for column c starts once the string is c - 1 long. A text
    // that already runs past the next column gets no padding, and the next one follows it
    // directly.
    std::string s;
    const std::pair<int, const std::string *> cols[] = {{2, &title}, {28, &in1}, {33, &in2},
                                                         {39, &o1},  {46, &o2},  {54, &kind}};
    for (const auto &[c, t] : cols) {
        if (static_cast<int>(s.size()) < c - 1)
            s.append(static_cast<std::size_t>(c - 1) - s.size(), ' ');
        s += *t;
    }
    if (s.size() < 67)
        s.append(67 - s.size(), ' ');
    return s;
}

// One blank and 78 stars fill columns 2 to 79; in the heading line INPP starts at column 29 and
// OUTP at column 41.
const std::string kStar = " " + std::string(78, '*');
const std::string kColumns = sp(28) + "INPP" + sp(8) + "OUTP";

using CompactIoReport = IoReportTest<buildcompactio>;

// Checks the helper itself, since the expected section lines below are built with it. The title
// ends at length 7, so 20 blanks reach 27; the input ends at 30, and 8 blanks reach 38 for the
// output at column 39.
TEST_F(CompactIoReport, LineFillsToColumn67)
{
    // Worked out by hand once: a blank, the title, blanks to column 28 ...
    EXPECT_EQ(C("RADFRM", " 79", "", "| 165", "", "COMPER"),
              " RADFRM" + sp(20) + " 79" + sp(8) + "| 165" + sp(10) + "COMPER" + sp(8));
}

TEST_F(CompactIoReport, HeadersCarryTheColumnHeadings)
{
    EXPECT_EQ(build(section::ProjectHeader),
              (Lines{kStar, " " + sp(26) + "PRNINTESORGAN.PRF  (1/2/26)", kStar,
                     " " + sp(24) + "ORGMON:  PRONCON 1 -- PRONSLA 2", kStar, kColumns, " "}));
    // Body headers take an index from 0, so index 4 prints as CORG5 and needs a body count of 5.
    // With a count of 0 the header yields no lines, not even the star rules.
    m->ncorg = 5;
    EXPECT_EQ(build(section::bodyHeader(4)),
              (Lines{kStar, " " + sp(22) + "OUTORG ORGAN.PRF -- CORG5  (1/2/26)", kStar, kColumns}));
    m->ncorg = 0;
    EXPECT_TRUE(build(section::bodyHeader(0)).empty());
}

// A dash stands for an address that does not exist, an empty text for a field the line leaves
// blank. Ranges include both ends: keyboard 1 reads inputs 13 to 73, which are its 61 keys, and
// keyboard 2 goes on from 74 to 129 for 56.
TEST_F(CompactIoReport, ConsoleSections)
{
    const std::vector<std::pair<int, Lines>> cases = {
        // Console stop outputs from address 0: "| 0", not a bare bar.
        {section::StopTabs,
         {C("REGCAP", " 10", " 12", "| 0", " 2", "REGPUL"), C("-", " -", " -", "| 40", " 42", "AGGTOGG")}},
        {section::KeyboardKeys,
         {C("TASNUM  1", " 13", " 73", "| -", " -", "TASTAS 61"), C("TASNUM  2", " 74", " 129", "| -", " -", "TASTAS 56"),
          C("TASTSC", " 130", " 131", "| 5", " 6", "COMMOM")}},
        {section::ProportionalMode, {C("VENTESC", " 80", " 80", "| 166", " 166", "COMMOM")}},
        {section::PalletOpening, {C("VENTAPER", " 81", " 83", "| 167", " 171", "")}},
        {section::MemorySelectors, {C("STRVAT", " 84", " 88", "| 172", " 180", "COMPER")}},
        {section::FixedCombinations, {C("COMFIS", " 20", " 31", "| 100", " 109", "COMMOM")}},
        {section::Ripieni, {C("RIPIEN", " 32", " 34", "| -", " -", "COMPER")}},
        // The pedal-disable input opens the crescendo's input range, as its
        // lamp opens the output range.
        {section::Crescendo, {C("CRESCE", " 35", " 45", "| 120", " 124", "ESCLCRI-CRESTR")}},
        {section::AutoPedal, {C("PEDAUT", " 46", " 46", "| 125", " 125", "COMMOM")}},
        {section::Cancellers,
         {C("ANNGEN1PRN", " 47", "", "| -", "", "COMMOM"), C("ANNULL", " 48", " 50", "| 126", " 128", "COMPER")}},
        {section::Transposer, {C("TRASPO", " 51", " 58", "| -", " -", "COMSLC")}},
        {section::Radio, {C("RADFRM", " 79", "", "| 165", "", "COMPER")}},
        {section::Midi, {C("MIDFUN", " 89", " 92", "| 181", " 184", "COMMOM")}},
        {section::AdjustablePistons,
         {C("AGGIUSP", " 59", " 64", "| 130", " 141", "AGGIUSL"), C("AGGIUSF", " 65", " 72", "| -", " -", "")}},
        {section::Reversibles, {C("REVERS", " 73", " 74", "| 150", " 151", "")}},
        {section::Expressions,
         {C("ESPRES", " 75", " 76", "| -", " -", ""), C("ESPSEG", " -", " -", "| 160", " 162", "ESPSGN"),
          C("ESSPF", " 77", " 78", "| 163", " 164", "COMMOM")}},
    };
    // The whole list is compared, so a missing or surplus line fails as well; the section code is
    // printed to tell the rows apart.
    for (const auto &[code, want] : cases)
        EXPECT_EQ(build(code), want) << code;
}

TEST_F(CompactIoReport, VariantsOfTheConsoleLines)
{
    // With these two settings the stop line loses its outputs and its second line disappears.
    // Outputs 40 to 42, which that second line shows otherwise, now stand on the AGGIUSF line.
    m->regtab[reg::ControlKind] = 1;
    m->regtab[reg::ConsOutputs] = 0;
    EXPECT_EQ(build(section::StopTabs), (Lines{C("REGCAP", " 10", " 12", "| -", " -", "REGPER")}));
    EXPECT_EQ(build(section::AdjustablePistons)[1], C("AGGIUSF", " 65", " 72", "| 40", " 42", "AGGIUSM"));

    const int k1 = tastrecBase(1);
    // Only the first keyboard's record is changed, yet both keyboards switch to the TANALOG form,
    // without a first input and with a dash for the last. Clearing XchgLamps takes outputs 5 and 6
    // off the TASTSC line.
    m->tasttab[k1 + tastrec::PropDown] = 40;
    m->tasttab[k1 + tastrec::PropUp] = 60;
    m->tasttab[tast::XchgLamps] = 0;
    EXPECT_EQ(build(section::KeyboardKeys),
              (Lines{C("TANALOG 1", "", " -", "| -", " -", "TASTAS 61"), C("TANALOG 2", "", " -", "| -", " -", "TASTAS 56"),
                     C("TASTSC", " 130", " 131", "| -", " -", "COMMOM")}));

    // Encoder crescendo with its pedal-disable command: one input, given twice.
    auto &cr = m->funztab[FxCrescendo];
    cr[crescendo::Sensing] = 1;
    cr[crescendo::PdCmdType] = 0;
    // Without crescendo lamps output 120 is the only one left, so the range has a first address
    // and a dash for its last.
    cr[crescendo::LampCount] = 0;
    EXPECT_EQ(build(section::Crescendo), (Lines{C("CRESCE", " 35", " 35", "| 120", " -", "ESCLCRP-CREEAN")}));
    // cr refers to the model's own row, so the sensing choice above still holds. With the
    // pedal-disable command and its lamps gone too, no address remains and the kind text shrinks
    // to CREEAN.
    cr[crescendo::PedalDisable] = 0;
    cr[crescendo::PdLamps] = 0;
    EXPECT_EQ(build(section::Crescendo), (Lines{C("CRESCE", " -", " -", "| -", " -", "CREEAN")}));

    // Without the general canceller its line goes, and the ANNULL range starts at 47, the input
    // that line showed, instead of 48.
    m->funztab[FxCancellers][cancellers::General] = 0;
    EXPECT_EQ(build(section::Cancellers), (Lines{C("ANNULL", " 47", " 50", "| 126", " 128", "COMPER")}));
}

TEST_F(CompactIoReport, OrganSectionsPerBody)
{
    EXPECT_EQ(build(section::OrganStopOutputs, 0), (Lines{C("REGCAP", " -", " -", "| 5", " 6", "")}));
    EXPECT_EQ(build(section::OrganExpressionOutputs, 0), (Lines{C("ESPRES", " -", " -", "| 7", " 13", "")}));
    // Groups 1 and 3 share one run of outputs: 14 to 74 for 61 notes, then 75 to 104 for 30. The
    // P=> group between them takes nothing from that run and counts its 8 outputs from 0.
    EXPECT_EQ(build(section::OrganGroups, 0),
              (Lines{C("COMGR 1", " -", " -", "| 14", " 74", "GRPNUM 61"), C("P=>COMGR 2", " -", " -", "| 0", " 7", "GRPNUM 8"),
                     C("COMGR 3", " -", " -", "| 75", " 104", "GRPNUM 30")}));
    // No stop sounds in organ body 2: its last stop output reads 0.
    EXPECT_EQ(build(section::OrganStopOutputs, 1), (Lines{C("REGCAP", " -", " -", "| 10", " 0", "")}));
    EXPECT_EQ(build(section::OrganGroups, 1), (Lines{C("COMGR 1", " -", " -", "| 0", " 9", "GRPNUM 10")}));
    // Body index 3 must give the same group lines as index 1.
    EXPECT_EQ(build(section::OrganGroups, 3), build(section::OrganGroups, 1));
}

TEST_F(CompactIoReport, EverySectionShowsNothingWithoutItsKind)
{
    initproject(*m, ProjectReset::Everything);
    keyNameTexts(*m);
    // One console and one organ body stay in place, so an empty result comes from the missing
    // parts and not from a body count of 0, which alone would empty the body header.
    m->ncons = 1;
    m->ncorg = 1;
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21, 22, 1000, 2000})
        EXPECT_TRUE(build(code).empty()) << code;
}

TEST_F(CompactIoReport, MultiCableOrganOutputsFollowTheConsoleOutputs)
{
    // The real assignment on the largest installation: in multi-cable mode
    // the organ series continues after the last console output, and the
    // proportional groups count from 0 by themselves.
    largestInstallation(*m);
    keyNameTexts(*m);
    loadKindTexts(*m);
    // The lists are recomputed before assignFurtherBodies runs, and both come before the report,
    // which prints the addresses they leave in the model.
    refreshlists(*m, ListRefresh::Recompute);
    assignFurtherBodies(*m);
    ReportEnv env{*m, modelTexts(*m), "", std::string(78, '*'), std::string(78, '-'), ""};
    // env is handed over to be changed, so its mode text is read back only after the report has
    // been built.
    const Lines report = ioReportLines(env, buildseclist(*m, env.text), Compact);
    EXPECT_EQ(env.modetext, "ORGMUL");
    const auto pos = std::find(report.begin(), report.end(), C("P=>COMGR 4", " -", " -", "| 0", " 126", "GRPNUM 127"));
    EXPECT_NE(pos, report.end());
    // The start address is taken from the model, not written as a number, so the test holds for
    // whatever count the console reaches. At or above usccount means that no organ stop output
    // reuses a console one.
    const int first = m->regusc[0][regusc::StopOutFirst];
    EXPECT_GE(first, m->usccount);
    // The last address is first + 254 because 255 outputs are in the range, both ends included.
    const std::string stops =
        C("REGCAP", " -", " -", "| " + std::to_string(first), " " + std::to_string(first + 254), "");
    // Each organ body has its own series, every one continuing the console's.
    EXPECT_EQ(std::count(report.begin(), report.end(), stops), kMaxBodies);
    // The compact form runs on without page breaks.
    EXPECT_EQ(std::count(report.begin(), report.end(), kPageMarker), 0);
}

} // namespace
