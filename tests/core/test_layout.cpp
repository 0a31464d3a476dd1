/*
 * Checks how the window-mode text in cfgset[2] turns into scale factors, offsets and control
 * positions. A test writes that text into a fresh Model, then calls calcscreen, which leaves its
 * results in the Model, or placecontrol, which moves left and top in place. Screen extents are
 * passed with each call, so no real screen is needed.
 */
#include "setup/core/layout.h"

#include <gtest/gtest.h>

#include <memory>

using namespace marlune;

TEST(ScreenLayout, FullScreenScalesAndOffsets)
{
    auto m = std::make_unique<Model>();
    m->cfgset[2] = " 2";
    calcscreen(*m, 12000, 9000);
    EXPECT_EQ(m->winmode, 2);
    EXPECT_FLOAT_EQ(m->scalex, 1.25f);
    EXPECT_FLOAT_EQ(m->scaley, 1.25f);
    // A scale of 1.25 fits a base of 9600 by 7200. The two offsets divide the surplus differently:
    // 1200 is half of 12000 - 9600, but 600 is a third of 9000 - 7200.
    EXPECT_FLOAT_EQ(m->offsetx, 1200.0f);
    EXPECT_FLOAT_EQ(m->offsety, 600.0f);
    float left = 0, top = 0;
    placecontrol(*m, FramePlacing::ScaleXShiftY, left, 9585, top, 100, 12000, 9000);
    EXPECT_FLOAT_EQ(left, 1198.125f);
    EXPECT_FLOAT_EQ(top, 600.0f);
}

TEST(ScreenLayout, SmallScreenClampsOffsets)
{
    auto m = std::make_unique<Model>();
    m->cfgset[2] = "2";
    calcscreen(*m, 9000, 6900);
    EXPECT_FLOAT_EQ(m->offsetx, 0.0f);
    EXPECT_FLOAT_EQ(m->offsety, 0.0f);
    EXPECT_FLOAT_EQ(m->scalex, 0.9375f);
    EXPECT_FLOAT_EQ(m->scaley, 6900.0f / 7200.0f);
}

struct ModeCase {
    const char *setting;
    int winmode;
};

class WindowModeSetting : public ::testing::TestWithParam<ModeCase> {};

TEST_P(WindowModeSetting, ReadsTheSetting)
{
    auto m = std::make_unique<Model>();
    m->cfgset[2] = GetParam().setting;
    calcscreen(*m, 12000, 9000);
    EXPECT_EQ(m->winmode, GetParam().winmode);
    if (m->winmode != 2) {
        EXPECT_EQ(m->scalex, 1.0f);
        EXPECT_EQ(m->offsety, 0.0f);
    }
    EXPECT_FLOAT_EQ(m->winleft, (12000 - 9585) / 2.0f);
    EXPECT_FLOAT_EQ(m->wintop, (9000 - 7240) / 2.0f);
}

// Names use the index because GoogleTest allows only letters, digits and underscores in them,
// which a setting such as "2.5" would break.
INSTANTIATE_TEST_SUITE_P(Cases, WindowModeSetting,
                         ::testing::Values(ModeCase{" 2", 2}, ModeCase{"7", 3}, ModeCase{"2.5", 2},
                                           ModeCase{"3", 3}, ModeCase{"", 0}, ModeCase{"x", 0}),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

TEST(ScreenLayout, PlacecontrolModes)
{
    auto m = std::make_unique<Model>();
    m->cfgset[2] = "2";
    // Scaling works on the control's centre: (0 + 9585 / 2) * 1.25 - 9585 / 2 = 1198.125. Shifting
    // adds the offset instead, so mode 6 gives 100 + 600 = 700. Modes 3 and 9 change neither
    // coordinate.
    struct {
        int mode;
        float left, top;
    } cases[] = {
        {0, 1198.125f, (50 + 100) * 1.25f - 50}, {1, 1198.125f, 100}, {2, 0, (50 + 100) * 1.25f - 50},
        {5, 1200, (50 + 100) * 1.25f - 50},      {6, 1200, 700},      {3, 0, 100},
        {9, 0, 100},
    };
    for (auto c : cases) {
        float left = 0, top = 100;
        placecontrol(*m, static_cast<FramePlacing>(c.mode), left, 9585, top, 100, 12000, 9000);
        EXPECT_FLOAT_EQ(left, c.left) << c.mode;
        EXPECT_FLOAT_EQ(top, c.top) << c.mode;
    }
    // In the normal mode nothing moves.
    m->cfgset[2] = "3";
    // calcscreen is not called after the setting changes, so placecontrol has to pick up the new
    // mode by itself.
    float left = 10, top = 20;
    placecontrol(*m, FramePlacing::ScaleBoth, left, 9585, top, 100, 12000, 9000);
    EXPECT_EQ(left, 10.0f);
    EXPECT_EQ(top, 20.0f);
}
