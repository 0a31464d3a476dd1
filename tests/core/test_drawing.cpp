// The recording surface: what tests and count passes read instead of a device.

#include "platform/core/drawing.h"

#include <gtest/gtest.h>

using namespace marlune;

TEST(RecordingSurface, KeepsOperationsInOrderWithTheFontOfEachText)
{
    RecordingSurface s;
    s.setFont({"Arial", 12, true});
    s.drawText(10, 20, "Pedale");
    s.drawLine(0, 0, 100, 0, 0x80, 2);
    EXPECT_EQ(s.textWidth("Pedale"), 600);
    EXPECT_EQ(s.textHeight("Pedale"), 240);
    // setFont takes a place in the list too, so the text is at index 1 and the line at index 2;
    // the two measuring calls add nothing.
    ASSERT_EQ(s.ops().size(), 3u);
    EXPECT_EQ(s.ops()[1].kind, DrawOp::Kind::Text);
    EXPECT_EQ(s.ops()[1].font, (SurfaceFont{"Arial", 12, true}));
    EXPECT_EQ(s.ops()[2].penWidth, 2);
}

TEST(RecordingSurface, CountsPagesAndCanRefuseANewOne)
{
    RecordingSurface s;
    EXPECT_TRUE(s.newPage());
    // The first newPage made page 2, so the refused call would have made page 3; a refusal leaves
    // the count at 2.
    s.failNewPageFrom(3);
    EXPECT_FALSE(s.newPage());
    EXPECT_EQ(s.pages(), 2);
}

TEST(RecordingSurface, TakesAMeasureOfItsOwn)
{
    RecordingSurface s(1000, 1000, [](const SurfaceFont &f, std::string_view t) {
        return f.size * static_cast<double>(t.size());
    });
    s.setFont({"Arial", 8, false});
    // Size 8 times 3 characters gives 24.
    EXPECT_EQ(s.textWidth("abc"), 24);
}
