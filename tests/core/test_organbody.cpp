/*
 * Checks which organ body may be current: how many are offered, what happens when the current one
 * no longer exists, and when a choice is refused. corgsel counts from 0, so 0 is body 1, the
 * fallback whenever another body cannot be kept or chosen. Refusals are also checked by the
 * message that the recording platform collects.
 */
#include "setup/core/organbody.h"
#include "model/cells.h"
#include "support/emptyproject.h"
#include "support/keytexts.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

#include <memory>

using namespace marlune;

namespace {

// Three organ bodies, body `current` chosen.
std::unique_ptr<Model> threeBodies(int stops, int keyboards, int current)
{
    // current goes into corgsel unchecked, so a test can start from a body that does not exist,
    // such as 3 or -1.
    auto m = marlune::testing::emptyProject();
    marlune::testing::keysAsTexts(*m);
    m->ncorg = 3;
    m->regtab[reg::Count] = static_cast<Cell>(stops);
    m->tasttab[tast::Count] = static_cast<Cell>(keyboards);
    m->corgsel = current;
    return m;
}

} // namespace

TEST(OrganBody, BodiesUpToTheProjectsCountAreOffered)
{
    auto m = threeBodies(10, 2, 0);
    EXPECT_TRUE(organBodyOffered(*m, 0));
    EXPECT_TRUE(organBodyOffered(*m, 2));
    EXPECT_FALSE(organBodyOffered(*m, 3));
    EXPECT_FALSE(organBodyOffered(*m, -1));
    m->ncorg = 9; // a count beyond the five buttons offers the five
    EXPECT_TRUE(organBodyOffered(*m, 4));
    EXPECT_FALSE(organBodyOffered(*m, 5));
}

TEST(OrganBody, ACurrentBodyThatIsGoneFallsBackToBodyOne)
{
    // With three bodies 0 to 2 are valid. The returned value tells whether corgsel had to be
    // changed.
    for (const int current : {-1, 3, 4}) {
        auto m = threeBodies(10, 2, current);
        EXPECT_TRUE(keepOrganBodyOffered(*m)) << current;
        EXPECT_EQ(m->corgsel, 0) << current;
    }
    auto m = threeBodies(10, 2, 2);
    EXPECT_FALSE(keepOrganBodyOffered(*m));
    EXPECT_EQ(m->corgsel, 2);
}

TEST(OrganBody, ChoosingABody)
{
    struct Case {
        int stops, keyboards, current, chosen;
        bool refused, redraw;
        int after;
    };
    // A body other than the first needs both stops and keyboards. redraw follows the change of
    // corgsel, not the refusal: refused from body 1 it is false, refused from body 3 it is true.
    const Case cases[] = {
        {10, 2, 0, 0, false, false, 0}, // already current: nothing
        {10, 2, 0, 2, false, true, 2},  // stops and keyboards: allowed
        {10, 2, 2, 0, false, true, 0},  // body 1 always
        {0, 0, 2, 0, false, true, 0},
        {0, 2, 0, 1, true, false, 0},   // no stops: refused, body 1 stays
        {10, 0, 0, 2, true, false, 0},  // no keyboards
        {0, 2, 2, 1, true, true, 0},    // refused from body 3: body 1 comes back, lists redrawn
    };
    for (const Case &c : cases) {
        auto m = threeBodies(c.stops, c.keyboards, c.current);
        RecordingPlatform p;
        const OrganBodyChoice r = chooseOrganBody(*m, p, c.chosen);
        const std::string what = std::to_string(c.current) + "->" + std::to_string(c.chosen);
        EXPECT_EQ(r.refused, c.refused) << what;
        EXPECT_EQ(r.redraw, c.redraw) << what;
        EXPECT_EQ(m->corgsel, c.after) << what;
        if (!c.refused) {
            EXPECT_TRUE(p.messages.empty()) << what;
            continue;
        }
        ASSERT_EQ(p.messages.size(), 1u) << what;
        EXPECT_EQ(p.messages[0].text, "msgselslav");
        EXPECT_EQ(p.messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(p.messages[0].icon, MsgIcon::Error);
        EXPECT_EQ(p.messages[0].title, kProgramName);
    }
}
