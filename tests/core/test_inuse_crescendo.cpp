// The lamp of the crescendo's pedal-disable command, as every document that
// shows it decides it: the address assignment, the connection and label
// sheets, the extended and the compact report. They read three cells (the
// crescendo's steps, the command's switch and its lamp switch); every value
// of each that makes a difference is tried together with every other.

#include "model/addresses.h"
#include "model/cells.h"
#include "model/inuse.h"
#include "print/core/compactioreport.h"
#include "print/core/extioreport.h"
#include "support/ioreportfixture.h"
#include "support/ioreportproject.h"
#include "support/sheetfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace marlune;
using namespace marlune::testing;

namespace {

// The pedal-disable lamp of the report project sits at output 120, before
// the step lamps from 121.
constexpr int kPedalLamp = 120;

struct CrescendoCells {
    int steps, command, lampSwitch;
};

std::vector<CrescendoCells> everyCombination()
{
    std::vector<CrescendoCells> out;
    for (int steps : {-1, 0, 1, 10, 99, 100, int{kUnset}})
        for (int command : {-1, 0, 1, 2, int{kUnset}})
            for (int lampSwitch : {-1, 0, 1, 2, int{kUnset}})
                out.push_back({steps, command, lampSwitch});
    return out;
}

std::unique_ptr<Model> projectWith(const CrescendoCells &c)
{
    auto m = std::make_unique<Model>();
    ioReportProject(*m);
    auto &cr = m->funztab[FxCrescendo];
    cr[fx::Count] = static_cast<Cell>(c.steps);
    cr[crescendo::PedalDisable] = static_cast<Cell>(c.command);
    cr[crescendo::PdLamps] = static_cast<Cell>(c.lampSwitch);
    return m;
}

bool anyLine(const std::vector<std::string> &lines, const std::string &part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &l) { return l.find(part) != std::string::npos; });
}

std::string headingAt(const SheetPair &p, int number)
{
    const auto &h = p.head[static_cast<std::size_t>(number)];
    return h ? h->title : std::string();
}

std::string cellsText(const CrescendoCells &c)
{
    return "steps " + std::to_string(c.steps) + ", command " + std::to_string(c.command) + ", lamp switch " +
           std::to_string(c.lampSwitch);
}

} // namespace

TEST(CrescendoPedalLamp, EveryDocumentAgreesWithTheOneRule)
{
    for (const CrescendoCells &c : everyCombination()) {
        SCOPED_TRACE(cellsText(c));
        const auto m = projectWith(c);
        const bool lamp = crescendoPedalLampInUse(m->funztab);
        EXPECT_EQ(lamp, c.steps >= 1 && c.steps <= 99 && c.command == 1 && c.lampSwitch == 1);

        // The address assignment gives the lamp the first console output.
        {
            const auto assigned = projectWith(c);
            assigned->usclistcons = {};
            assigned->usclistcons[0] = assigned->text("OUTOR05");
            assignusccons(*assigned);
            EXPECT_EQ(assigned->funztab[FxCrescendo][crescendo::PdLampFirst] == 0, lamp);
        }
        // Both sheets head the lamp's output with its own title.
        EXPECT_EQ(headingAt(conn(*m, ConsoleTexts)->out, kPedalLamp) == "    ESCLCRSG    ", lamp);
        EXPECT_EQ(headingAt(labels(*m, ConsoleTexts)->out, kPedalLamp) == "  ESCLCRCO  ", lamp);

        const ReportEnv env = fixedReportEnv(*m);
        std::vector<std::string> extended, compact;
        buildextio(section::Crescendo, 0, env, extended);
        buildcompactio(section::Crescendo, 0, env, compact);
        // The extended report writes the lamp's address on the command's line.
        EXPECT_EQ(anyLine(extended, " " + std::to_string(kPedalLamp)), lamp);
        // The compact report starts its output range there.
        EXPECT_EQ(anyLine(compact, "| " + std::to_string(kPedalLamp)), lamp);
    }
}

// A lamp switch left on after its command was switched off: the address
// assignment gives the lamp no output, so the compact report's output range
// starts at the first step lamp, never at the unset cell.
TEST(CrescendoPedalLamp, CompactReportIgnoresTheSwitchOfACommandSwitchedOff)
{
    const auto m = projectWith({10, 0, 1});
    m->usclistcons = {};
    m->usclistcons[0] = m->text("OUTOR05");
    assignusccons(*m);
    ASSERT_EQ(m->funztab[FxCrescendo][crescendo::PdLampFirst], kUnset);
    const int firstStepLamp = m->funztab[FxCrescendo][fx::LampFirst];
    ASSERT_NE(firstStepLamp, kUnset);

    std::vector<std::string> compact;
    buildcompactio(section::Crescendo, 0, fixedReportEnv(*m), compact);
    EXPECT_FALSE(anyLine(compact, std::to_string(kUnset)));
    EXPECT_TRUE(anyLine(compact, "| " + std::to_string(firstStepLamp)));
}
