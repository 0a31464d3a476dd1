// The extended input/output report, section by section, on a small project
// whose every address was picked by hand. The language gives each key its
// own name, so the expected lines show where each text goes. Expected lines
// are written out by column: `at` places each text at its 1-based column.
#include "model/cells.h"
#include "model/project.h"
#include "print/core/extioreport.h"
#include "print/core/reportdriver.h"
#include "support/ioreportfixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace marlune;
using namespace marlune::testing;

namespace {

using Lines = std::vector<std::string>;

// Lines are compared character for character, so blanks at the end of a line count as well; these
// runs spell them out.
std::string sp(std::size_t n) { return std::string(n, ' '); }

// Texts at 1-based columns, each after blanks up to its column (none when
// the line is already that long).
std::string at(std::initializer_list<std::pair<int, std::string>> cols)
{
    std::string s;
    for (const auto &[c, t] : cols) {
        // The length is compared as a signed number because a column of 0 gives -1 here: nothing
        // is shorter than that, so no blank is added. Compared unsigned, -1 would be a huge length
        // and every such entry would ask for padding.
        if (static_cast<int>(s.size()) < c - 1)
            s.append(static_cast<std::size_t>(c - 1) - s.size(), ' ');
        s += t;
    }
    return s;
}

const std::string kDash = " " + std::string(78, '-');
const std::string kStar = " " + std::string(78, '*');
// An empty report line is one blank and not an empty string, and the comparison tells the two
// apart.
const std::string kBlank = " ";

// The usual line of three columns. An empty last text still pads the line to 51 characters, so
// such a row ends in blanks.
std::string row(const std::string &a, const std::string &b, const std::string &c)
{
    return at({{2, a}, {32, b}, {52, c}});
}
const std::string kInpp = at({{32, "INPP"}, {52, "OUTP"}, {0, ""}});
const std::string kInps = at({{32, "INPS"}, {52, "OUTS"}, {0, ""}});

using ExtIoReport = IoReportTest<buildextio>;

TEST_F(ExtIoReport, ProjectHeaderCentresTitleAndMode)
{
    // "PRNINTESORGAN.PRF  (1/2/26)": 27 characters, (80 - 27) / 2 = 26.5 -> 26.
    // "ORGMON:  PRONCON 1 -- PRONSLA 2": 31 characters, 24.5 -> 24.
    EXPECT_EQ(build(section::ProjectHeader),
              (Lines{kStar, " " + sp(26) + "PRNINTESORGAN.PRF  (1/2/26)", kStar,
                     " " + sp(24) + "ORGMON:  PRONCON 1 -- PRONSLA 2", kStar}));
    // The third argument replaces ORGMON in the mode line. ORGMUL has six letters as well, so the
    // margin stays at 24.
    EXPECT_EQ(build(section::ProjectHeader, 0, "ORGMUL")[3], " " + sp(24) + "ORGMUL:  PRONCON 1 -- PRONSLA 2");
}

TEST_F(ExtIoReport, BodyHeaderNamesEachBody)
{
    // CORG01 is one letter longer than the other names, which gives the two title lengths that
    // must end at the same margin.
    m->ncorg = 5;
    const char *names[] = {"CORG01", "CORG2", "CORG3", "CORG4", "CORG5"};
    for (int b = 0; b < 5; ++b) {
        const std::string title = std::string("OUTORG ORGAN.PRF -- ") + names[b] + "  (1/2/26)";
        // 36 or 35 characters: (80 - 36) / 2 = 22, and 22.5 goes to the even 22.
        EXPECT_EQ(build(section::bodyHeader(b)), (Lines{kStar, " " + sp(22) + title, kStar})) << b;
    }
    // Without an organ body there is no header at all, not even for body 0.
    m->ncorg = 0;
    EXPECT_TRUE(build(section::bodyHeader(0)).empty());
}

// Each column counts up from its own first address: inputs 10 to 12, console outputs 0 to 2,
// combination outputs 40 to 42. The blanks after the last number belong to the line.
TEST_F(ExtIoReport, PushButtonStopsListTheirConsoleAndCombinationOutputs)
{
    // Console outputs start at address 0: the first stop's output reads "0".
    EXPECT_EQ(build(section::StopTabs),
              (Lines{kDash, " REGCAP" + sp(16) + "NREG 3" + sp(17) + "REGPUL", kDash,
                     " REGEL" + sp(25) + "INPP" + sp(11) + "OUTP" + sp(7) + "AGGTOGG" + sp(14), kBlank,
                     " r1   Principale 8" + sp(13) + " 10" + sp(12) + "0" + sp(14) + " 40" + sp(14),
                     " r2   Ottava" + sp(19) + " 11" + sp(12) + "1" + sp(14) + " 41" + sp(14),
                     " r3   Flauto" + sp(19) + " 12" + sp(12) + "2" + sp(14) + " 42" + sp(14)}));
}

TEST_F(ExtIoReport, TabletStopsWithoutConsoleOutputsPrintADash)
{
    m->regtab[reg::ControlKind] = 1;
    m->regtab[reg::ConsOutputs] = 0;
    const Lines l = build(section::StopTabs);
    // Stops the test here if the section is shorter, since the lines below are read by index.
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[1], " REGCAP" + sp(16) + "NREG 3" + sp(22) + "REGPER");
    EXPECT_EQ(l[3], " REGEL" + sp(25) + "INPP" + sp(16) + "OUTP" + sp(2) + sp(21));
    EXPECT_EQ(l[5], " r1   Principale 8" + sp(13) + " 10" + sp(17) + "-");
    // The control kind alone changes the word at the end of the title: 1 gives REGPER and 2 gives
    // REGMAN, while push buttons give REGPUL in the test above.
    m->regtab[reg::ControlKind] = 2;
    EXPECT_EQ(build(section::StopTabs)[1], " REGCAP" + sp(16) + "NREG 3" + sp(22) + "REGMAN");
}

// The addresses follow on from each other: keyboard 1 has 61 keys from input 13, so keyboard 2
// starts at 74, and its 56 keys end just before the exchange input 130. The exchange commands form
// a second block with lamps at 5 and 6.
TEST_F(ExtIoReport, ContactKeyboardsAndTheKeyboardExchange)
{
    EXPECT_EQ(build(section::KeyboardKeys),
              (Lines{kDash, " TASCAP" + sp(16) + "TASPRG 2" + sp(20), kDash, sp(31) + "INPP" + sp(16), kBlank,
                     " t1   Manuale I" + sp(16) + " 13" + sp(17) + "TASTAS 61",
                     " t2   Pedale" + sp(19) + " 74" + sp(17) + "TASTAS 56", kDash,
                     " TASCAP - TASTSC: 2" + sp(4) + sp(28) + "COMMOM",
                     sp(31) + "INPP" + sp(16) + "OUTP" + sp(12) + "TASCAP", kBlank,
                     " TASTCOMSC 1" + sp(19) + " 130" + sp(16) + " 5" + sp(13) + " 1 <-> 2" + sp(3),
                     " TASTCOMSC 2" + sp(19) + " 131" + sp(16) + " 6" + sp(13) + " 2 <-> 1" + sp(3)}));
}

// Setting the two proportional cells of the first keyboard is enough to change the title to
// TANALOG and to drop the INPP heading with its blank line. That makes 11 lines instead of 13, so
// the exchange block moves up: its title is at index 6 and its first command at index 9.
TEST_F(ExtIoReport, ProportionalKeyboardsHaveNoInputsAndNoHeading)
{
    const int k1 = tastrecBase(1);
    m->tasttab[k1 + tastrec::PropDown] = 40;
    m->tasttab[k1 + tastrec::PropUp] = 60;
    m->tasttab[tast::XchgLamps] = 0;
    // Turns the exchange title's last word from COMMOM into COMPER; it has no effect on the
    // addresses.
    m->tasttab[tast::XchgSwitch] = 1;
    const Lines l = build(section::KeyboardKeys);
    ASSERT_EQ(l.size(), 11u);
    EXPECT_EQ(l[1], " TASCAP" + sp(16) + "TANALOG: 2" + sp(18));
    EXPECT_EQ(l[3], " t1   Manuale I" + sp(16) + " -" + sp(18) + "TASTAS 61");
    EXPECT_EQ(l[6], " TASCAP - TASTSC: 2" + sp(32) + "COMPER");
    // Without lamps the lamp column stays empty.
    EXPECT_EQ(l[9], " TASTCOMSC 1" + sp(19) + " 130" + sp(16) + sp(15) + " 1 <-> 2" + sp(3));
}

TEST_F(ExtIoReport, ProportionalModePalletOpeningAndMemorySelectors)
{
    EXPECT_EQ(build(section::ProportionalMode), (Lines{kDash, at({{2, "INPOR15"}, {0, ""}, {52, "COMMOM"}}), kDash,
                                                       kInps, kBlank, row("-", " 80", " 166"), kBlank}));
    // Three commands but five outputs: the list runs on to the last output at 171, and the two
    // rows without a command show a dot and a dash instead of a name and an input.
    EXPECT_EQ(build(section::PalletOpening),
              (Lines{kDash, at({{2, "INPOR16"}, {0, ""}, {52, "COMMOM"}}), kDash, kInps, kBlank,
                     row("VENTINC", " 81", " 167  VENTD0"), row("VENTDEC", " 82", " 168  VENTD1"),
                     row("VENTLINK", " 83", " 169  VENTD2"), row(".", "  -", " 170  VENTD3"),
                     row(".", "  -", " 171  VENTSL")}));
    // Each selector takes two inputs and four outputs, so the second starts at 84 + 2 = 86 and 172
    // + 4 = 176. Rows past the two inputs leave the first columns blank, with no dash. The push
    // button follows in a block of its own with the next addresses, 88 and 180.
    EXPECT_EQ(build(section::MemorySelectors),
              (Lines{kDash, row("STRINIPRN", "", ""), kDash, kInps, kBlank,
                     row("STRSEL 1  +", " 84", " 172  STRTD0"), row(sp(8) + "  -", " 85", " 173  STRTD1"),
                     row("", "", " 174  STRTD2"), row("", "", " 175  STRTD3"),
                     row("STRSEL 2  +", " 86", " 176  STRTD0"), row(sp(8) + "  -", " 87", " 177  STRTD1"),
                     row("", "", " 178  STRTD2"), row("", "", " 179  STRTD3"), " ----",
                     row("STRPUL", "", "COMPER"), kInps, row("", " 88", " 180")}));
}

TEST_F(ExtIoReport, FixedCombinationsRipieniAndCrescendo)
{
    // A group has six inputs but only five lamps, because its CFANN row has none. The second group
    // therefore starts at input 20 + 6 = 26 and at lamp 100 + 5 = 105; using one step for both
    // would shift a column.
    EXPECT_EQ(build(section::FixedCombinations),
              (Lines{kDash, at({{2, "COMFIS"}, {24, "COMNUM 2"}, {52, "COMMOM"}}), kDash, kInpp, kBlank,
                     row("I   PP", " 20", " 100"), row("I   P", " 21", " 101"), row("I   MF", " 22", " 102"),
                     row("I   F", " 23", " 103"), row("I   FF", " 24", " 104"), at({{2, "I   CFANN"}, {32, " 25"}}),
                     kBlank, row("II  PP", " 26", " 105"), row("II  P", " 27", " 106"),
                     row("II  MF", " 28", " 107"), row("II  F", " 29", " 108"), row("II  FF", " 30", " 109"),
                     at({{2, "II  CFANN"}, {32, " 31"}})}));
    // The lines under the title give the part of the inputs that each tutti covers, here 33 to 34
    // out of 32 to 34. No lamps are set, so the output column holds dashes.
    EXPECT_EQ(build(section::Ripieni),
              (Lines{kDash, at({{2, "RIPIEN"}, {24, "RIPNUM 3"}, {52, "COMPER"}}),
                     sp(23) + "TUTSEL: INPS 33... 34", sp(23) + "RIPTUT1: INPS 33... 34", kDash, kInpp, kBlank,
                     row("1", " 32", " -"), row("2", " 33", " -"), row("3", " 34", " -")}));
    // Only the first and last level are printed. Ten levels from input 36 end at 36 + 9 = 45,
    // while the lamps have a count of their own and run from 121 to 124. The disable command comes
    // first, closed off by its own short rule.
    EXPECT_EQ(build(section::Crescendo),
              (Lines{kDash, at({{2, "CRESCE"}, {24, "CRELIV 10"}, {51, "CRESTR"}}), kDash,
                     row("ESCLCRI", " 35", " 120"), " ----", kInpp, kBlank, row("LBDA", " 36", " 121"),
                     row("LBA", " 45", " 124"), kBlank}));
}

// Each of the three cells takes away a different part: the sensing kind turns the inputs into
// dashes and changes the title, a lamp count of 0 does the same to the outputs, and without the
// disable command its row and the short rule disappear.
TEST_F(ExtIoReport, EncoderCrescendoWithoutLampsOrDisableCommand)
{
    auto &cr = m->funztab[FxCrescendo];
    cr[crescendo::Sensing] = 1;
    cr[crescendo::LampCount] = 0;
    cr[crescendo::PedalDisable] = 0;
    EXPECT_EQ(build(section::Crescendo),
              (Lines{kDash, at({{2, "CRESCE"}, {24, "CRELIV 10"}, {51, "CREEAN"}}), kDash, kInpp, kBlank,
                     row("LBDA", "-", "-"), row("LBA", "-", "-"), kBlank}));
}

TEST_F(ExtIoReport, AutoPedalCancellersAndTransposer)
{
    EXPECT_EQ(build(section::AutoPedal), (Lines{kDash, at({{2, "PEDAUT"}, {0, ""}, {52, "COMMOM"}}), kDash, kInps,
                                                kBlank, row("-", " 46", " 125"), kBlank}));
    // The general canceller takes the first input; the numbered lamps start
    // at the block's first lamp all the same.
    EXPECT_EQ(build(section::Cancellers),
              (Lines{kDash, " ANNGEN1PRN" + sp(40) + "COMMOM", kDash, kInpp,
                     row("-", " 47", "-"), kDash, at({{2, "ANNULL"}, {24, "ANNUM 3"}, {52, "COMPER"}}), kDash,
                     kInpp, kBlank, row("1", " 48", " 126"), row("2", " 49", " 127"), row("3", " 50", " 128")}));
    // Eight steps from -4 to 3 take inputs 51 to 58 and have no lamps. Zero and the positive steps
    // carry a blank in place of the sign, which keeps the labels two characters wide.
    Lines transposer{kDash, at({{2, "TRASPO"}, {0, ""}, {52, "COMSLC"}}), kDash, kInpp, kBlank};
    const char *steps[] = {"-4", "-3", "-2", "-1", " 0", " 1", " 2", " 3"};
    for (int j = 0; j < 8; ++j)
        transposer.push_back(row(steps[j], " " + std::to_string(51 + j), " -"));
    EXPECT_EQ(build(section::Transposer), transposer);

    // Without the general canceller its block goes, and the numbered ones start at input 47
    // instead of 48. The lamps do not move: number 1 still has 126.
    m->funztab[FxCancellers][cancellers::General] = 0;
    const Lines plain = build(section::Cancellers);
    ASSERT_EQ(plain.size(), 8u);
    EXPECT_EQ(plain[5], row("1", " 47", " 126"));
}

// The inputs run without a gap from 59 to 72: general pistons, two groups of particular pistons,
// four single commands, a canceller per group, then the own-level commands. A repeated name is
// printed once and replaced by blanks on the second row. Pistons and levels have lamps; the
// commands between them show a dash.
TEST_F(ExtIoReport, AdjustableCombinationsWithParticularGroupsAndOwnLevels)
{
    EXPECT_EQ(build(section::AdjustablePistons),
              (Lines{kDash, at({{0, ""}, {2, "AGGIUS"}, {28, "AGGPNS 8 - AGGPASSW 5 - AGGEPSIZE AGGEPEXT"}}), kDash,
                     kInpp, kBlank, row("AGGPRPRNAGGPST 1", " 59", " 130"), row(sp(14) + " 2", " 60", " 131"),
                     row("AGGPARPRN 1AGGPST 1", " 61", " 132"), row(sp(17) + " 2", " 62", " 133"),
                     row("AGGPARPRN 2AGGPST 1", " 63", " 134"), row(sp(17) + " 2", " 64", " 135"),
                     row("LABAGGFI", " 65", " -"), row("LABAGGAN", " 66", " -"), row("AGGPIU", " 67", " -"),
                     row("AGGMEN", " 68", " -"), row("LABAGGAN AGGPARPRN 1", " 69", " -"),
                     row(sp(18) + " 2", " 70", " -"), row("AGGPPLI 1", " 71", " 140"),
                     row(sp(7) + " 2", " 72", " 141"), kDash}));
}

// Without particular groups the rows for their pistons, cancellers and levels go, but the other
// commands keep their inputs: 60 is followed by 65. A tablet console adds a table with two outputs
// per stop, the ones for off starting after the three for on: 40 + 3 = 43.
TEST_F(ExtIoReport, TabletConsoleListsOnAndOffCombinationOutputs)
{
    m->regtab[reg::ControlKind] = 1;
    auto &pc = m->funztab[FxParticularCombinations];
    pc[particularcomb::PistonsPerGroup] = 0; // no particular groups, levels ignored
    pc[particularcomb::LevelLampFirst] = 0;
    auto &gc = m->funztab[FxGeneralCombinations];
    gc[generalcomb::Passwords] = 0;
    gc[generalcomb::ExtendedMemory] = 0;
    const Lines l = build(section::AdjustablePistons);
    EXPECT_EQ(l, (Lines{kDash, at({{0, ""}, {2, "AGGIUS"}, {28, "AGGPNS 8 - AGGEPSIZE AGGEPSTD"}}), kDash, kInpp,
                        kBlank, row("AGGPRPRNAGGPST 1", " 59", " 130"), row(sp(14) + " 2", " 60", " 131"),
                        row("LABAGGFI", " 65", " -"), row("LABAGGAN", " 66", " -"), row("AGGPIU", " 67", " -"),
                        row("AGGMEN", " 68", " -"), kDash, row("REGPER", "OUTP REGON", "OUTP REGOFF"), kBlank,
                        row("r1   Principale 8", " 40", " 43"), row("r2   Ottava", " 41", " 44"),
                        row("r3   Flauto", " 42", " 45")}));
}

TEST_F(ExtIoReport, OwnLevelLampAtAddressZeroPrintsZero)
{
    auto &pc = m->funztab[FxParticularCombinations];
    pc[particularcomb::LevelLampFirst] = 0;
    // Changes the name of the level rows from AGGPPLI to AGGPSLI.
    pc[particularcomb::Selector] = 1;
    const Lines l = build(section::AdjustablePistons);
    ASSERT_EQ(l.size(), 20u);
    EXPECT_EQ(l[17], row("AGGPSLI 1", " 71", " 0"));
    EXPECT_EQ(l[18], row(sp(7) + " 2", " 72", " 1"));
    // The lamps cell decides whether a lamp is printed, not the address: with lamps on, address 0
    // is a real output and prints 0; with lamps off the same row prints a dash.
    pc[particularcomb::Lamps] = 0;
    EXPECT_EQ(build(section::AdjustablePistons)[17], row("AGGPSLI 1", " 71", " -"));
}

TEST_F(ExtIoReport, ReversiblesExpressionsRadioAndMidi)
{
    // Reversibles are listed in their own order, each with the stop it works on, so r3 comes
    // before r1.
    EXPECT_EQ(build(section::Reversibles),
              (Lines{kDash, " REVERS" + sp(44), kDash, kInpp, kBlank,
                     row("1  r3   Flauto", " 73", " 150"), row("2  r1   Principale 8", " 74", " 151")}));
    // Three blocks under one section: the on/off expressions, the signalling outputs and the
    // special commands. Slider 1 has one signalling output and slider 2 has two, 161 and 162; the
    // second row of slider 2 repeats its number but not the word.
    EXPECT_EQ(build(section::Expressions),
              (Lines{kDash, " ESPRES" + sp(44), kDash, kInpp, kBlank, row("1", " 75", "-"), row("2", " 76", "-"),
                     kDash, " ESPRES: ESPPSEG" + sp(35), kInpp, kBlank, row("ESPSGN 1", "-", " 160"),
                     row("ESPSGN 2", "-", " 161"), row(sp(6) + " 2", "-", " 162"), kDash,
                     " ESPRES: ESSPF: 2" + sp(34), at({{16, "ESUNIESP 1+2+3"}, {52, "COMMOM"}, {0, ""}}), kInpp,
                     kBlank, row("1", " 77", " 163"), row("2", " 78", " 164")}));
    EXPECT_EQ(build(section::Radio), (Lines{kDash, at({{2, "RADFRM"}, {0, ""}, {52, "COMPER"}}), kDash, kInps,
                                            kBlank, row("-", " 79", " 165"), kBlank}));
    // Two channels for each of two keyboards, numbered keyboard by keyboard. The blank after \xB0
    // also ends the hexadecimal escape in the literal; a digit or a letter from A to F there would
    // be read as part of it.
    EXPECT_EQ(build(section::Midi),
              (Lines{kDash, at({{2, "MIDFUN"}, {0, ""}, {52, "COMMOM"}}), kDash, kInpp, kBlank,
                     row("TASNUM1 - 1\xB0 MIDCHN", " 89", " 181"), row("TASNUM1 - 2\xB0 MIDCHN", " 90", " 182"),
                     row("TASNUM2 - 1\xB0 MIDCHN", " 91", " 183"), row("TASNUM2 - 2\xB0 MIDCHN", " 92", " 184")}));
}

TEST_F(ExtIoReport, ProportionalModeListsTheLearningInputAndOutput)
{
    // In this mode the on/off count includes the learning input, so a count of 1 leaves the
    // learning input alone, under the title ESPAPPR in place of ESPRES.
    m->sysmode = 2;
    auto &ex = m->funztab[FxExpressions];
    ex[expressions::OnOff] = 1;
    ex[expressions::signalling(0)] = 0; // slider 1 without, slider 2 with signalling outputs
    const Lines in = build(section::Expressions);
    // Compares the first 13 lines, up to the title of the special commands. With no signalling on
    // slider 1 the signalling block keeps its headings but has no rows.
    EXPECT_EQ(Lines(in.begin(), in.begin() + 13),
              (Lines{kDash, " ESPAPPR" + sp(43), kDash, kInpp, kBlank, row("1", " 75", "-"), kDash,
                     " ESPRES: ESPPSEG" + sp(35), kInpp, kBlank, kDash, " ESPRES: ESSPF: 2" + sp(34),
                     at({{16, "ESUNIESP 1+2+3"}, {52, "COMMOM"}, {0, ""}})}));
    const std::string oh = at({{32, "OUTP"}, {52, ""}, {0, ""}});
    // The slider outputs follow directly after the single output at 7, so they start at 8. With
    // two on/off expressions, as in the organ body test, they start at 9.
    EXPECT_EQ(build(section::OrganExpressionOutputs),
              (Lines{kDash, " ESPAPPR" + sp(43), kDash, oh, kBlank, row("1", " 7", "-"), kDash,
                     " ESPPSLU" + sp(43), kDash, oh, kBlank, row("ESPPSLO 1", " 8", "-"), row("ESPPSLO 1", " 9", "-"),
                     row("ESPPSLO 1", " 10", "-"), row("ESPPSLO 2", " 11", "-"), row("ESPPSLO 2", " 12", "-")}));
}

TEST_F(ExtIoReport, OrganBodySections)
{
    // Rows come in stop order while the address comes from the place in the body's list: stop 3
    // has the first place and output 5, stop 1 the second and output 6. Stop 2 has no place in
    // this body and is left out.
    EXPECT_EQ(build(section::OrganStopOutputs),
              (Lines{kDash, at({{2, "REGCAP"}, {24, "NREG 3"}, {52, ""}}), kDash, row("REGEL", "OUTP", "-"), kBlank,
                     row("r1   Principale 8", " 6", "-"), row("r3   Flauto", " 5", "-")}));
    const std::string oh = at({{32, "OUTP"}, {52, ""}, {0, ""}});
    EXPECT_EQ(build(section::OrganExpressionOutputs),
              (Lines{kDash, " ESPRES" + sp(44), kDash, oh, kBlank, row("1", " 7", "-"), row("2", " 8", "-"), kDash,
                     " ESPPSLU" + sp(43), kDash, oh, kBlank, row("ESPPSLO 1", " 9", "-"), row("ESPPSLO 1", " 10", "-"),
                     row("ESPPSLO 1", " 11", "-"), row("ESPPSLO 2", " 12", "-"), row("ESPPSLO 2", " 13", "-")}));
    const std::string gh = at({{0, ""}, {32, "OUTP"}, {52, ""}});
    // Ordinary groups share one run of outputs: g1 has 61 notes from 14, so g3 starts at 14 + 61 =
    // 75. Group g2 stands in the second block with addresses of its own from 0, but keeps its
    // number among the body's groups.
    EXPECT_EQ(build(section::OrganGroups),
              (Lines{kDash, at({{2, "GRPUSC"}, {24, "NGRP 2"}, {52, ""}}), kDash, gh, kBlank,
                     row("g1   Grand'Organo", " 14", "GRPNUM 61"), row("g3   Pedale", " 75", "GRPNUM 30"), kDash,
                     at({{2, "GRPUSCS"}, {32, "NGRP 1"}, {52, ""}}), kDash, gh, kBlank,
                     row("g2   Espressivo", " 0", "GRPNUM 8")}));
    // Organ body 2: no stop sounds there, one ordinary group.
    EXPECT_EQ(build(section::OrganStopOutputs, 1).size(), 5u);
    EXPECT_EQ(build(section::OrganGroups, 1),
              (Lines{kDash, at({{2, "GRPUSC"}, {24, "NGRP 1"}, {52, ""}}), kDash, gh, kBlank,
                     row("g1   Positivo", " 0", "GRPNUM 10")}));
    // A body beyond the project's is read as its last one.
    EXPECT_EQ(build(section::OrganGroups, 4), build(section::OrganGroups, 1));
}

// A stop is listed when its place in the body's stop-output list lies within
// the stop count: the last place (count - 1) is listed, the place after it not.
TEST_F(ExtIoReport, StopOutputsUpToTheLastPlace)
{
    // The output is 5 plus the place counted from 0. With three stops, places 0 to 2 count: stop 2
    // in place 2 gets output 7, while in place 3 it is not listed although its number is there.
    struct Case {
        const char *what;
        std::vector<int> places; // the body's stop-output list
        Lines stops;
    } cases[] = {
        {"stop 2 in the last place", {3, 1, 2},
         {row("r1   Principale 8", " 6", "-"), row("r2   Ottava", " 7", "-"), row("r3   Flauto", " 5", "-")}},
        {"stop 2 one place beyond", {3, 1, 9999, 2}, {row("r1   Principale 8", " 6", "-"), row("r3   Flauto", " 5", "-")}},
    };
    for (const auto &c : cases) {
        // Both cases write over the same list without clearing it. The second is the longer one,
        // so no place from the first is left behind; a shorter case added after it would need the
        // rest reset.
        auto &u = m->regusc[0];
        for (std::size_t j = 0; j < c.places.size(); ++j)
            u[j] = static_cast<Cell>(c.places[j]);
        const Lines out = build(section::OrganStopOutputs);
        // Five heading lines come before the stops; checking the size first keeps the slice below
        // within the report.
        ASSERT_EQ(out.size(), 5 + c.stops.size()) << c.what;
        EXPECT_EQ(Lines(out.begin() + 5, out.end()), c.stops) << c.what;
    }
}

TEST_F(ExtIoReport, EverySectionShowsNothingWithoutItsKind)
{
    // The project is reset but given one console and one organ body, so an empty section is due to
    // its missing equipment and not to a missing body.
    initproject(*m, ProjectReset::Everything);
    keyNameTexts(*m);
    m->ncons = 1;
    m->ncorg = 1;
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 1000, 2000})
        EXPECT_TRUE(build(code).empty()) << code;
    // Radio and the organ sections need an organ body.
    ioReportProject(*m);
    m->ncorg = 0;
    for (int code : {12, 20, 21})
        EXPECT_TRUE(build(code).empty()) << code;
}

TEST_F(ExtIoReport, SumsRunPastTheCellRange)
{
    // The third stop's input is 32767 + 2 = 32769. A sum kept in 16 signed bits would come out
    // negative.
    m->regtab[reg::InFirst] = 32767;
    const Lines l = build(section::StopTabs);
    ASSERT_EQ(l.size(), 8u);
    // Index 31 is column 32, where the input address is printed with its leading blank.
    EXPECT_EQ(l[7].substr(31, 6), " 32769");
}

TEST_F(ExtIoReport, CodeZeroRunsEveryBlockInItsOwnOrder)
{
    Lines all = build(section::ProjectHeader);
    // The order is that of the printed report and not of the codes: 13 to 15 come right after 2.
    // Each section is built for body 1, the same body that the run with code 0 is given, or the
    // organ sections would differ.
    for (int code : {1, 2, 13, 14, 15, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 20, 21, 22}) {
        const Lines part = build(code, 1);
        all.insert(all.end(), part.begin(), part.end());
    }
    EXPECT_EQ(build(section::Everything, 1), all);
}

TEST_F(ExtIoReport, ReportFollowsTheSectionList)
{
    // Organ sections stand further down the list than console sections. Those at the front are
    // printed once, in list order, and the one at position 20 is printed again for each of the two
    // organ bodies, each time after that body's header.
    Seclist list{};
    list[0] = section::Midi;
    list[1] = section::InputReserve;
    list[2] = section::StopTabs;
    list[20] = section::OrganGroups;
    ReportEnv env = fixedReportEnv(*m, "");
    const Lines report = ioReportLines(env, list, ExtendedAll);
    Lines want = build(section::ProjectHeader);
    // The input reserve adds no lines here. A page marker closes the console part and each organ
    // body.
    for (const Lines &part : {build(section::Midi), build(section::StopTabs), Lines{kPageMarker},
                              build(section::bodyHeader(0)), build(section::OrganGroups, 0), Lines{kPageMarker},
                              build(section::bodyHeader(1)), build(section::OrganGroups, 1), Lines{kPageMarker}})
        want.insert(want.end(), part.begin(), part.end());
    // The number is worked out before the line is added, so it is the index, counted from 0, of
    // the last page marker.
    want.push_back("Endpage " + std::to_string(want.size() - 1));
    EXPECT_EQ(report, want);
}

} // namespace
