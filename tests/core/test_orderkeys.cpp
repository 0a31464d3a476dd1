// The stored keys of the input and output orders: how a kind's key is
// spelled, how a key is read back, and which kinds stand for spare
// addresses. The settings file and the project file both keep their orders
// in these keys.
#include "model/orderlists.h"

#include <gtest/gtest.h>

#include <string>

using namespace marlune;

TEST(OrderKeys, KeysOfKindsAndReserves)
{
    EXPECT_EQ(kindKey(OrderSide::Input, 1), "INPOR01");
    EXPECT_EQ(kindKey(OrderSide::Input, 14), "INPOR14");
    EXPECT_EQ(kindKey(OrderSide::Output, 24), "OUTOR24");
    EXPECT_EQ(reserveKind(OrderSide::Input), 14);
    EXPECT_EQ(reserveKind(OrderSide::Output), 16);
    EXPECT_EQ(reserveKey(OrderSide::Input, 5), "INPOR14 5");
    EXPECT_EQ(reserveKey(OrderSide::Input, 0), "INPOR14 0");
    EXPECT_EQ(reserveKey(OrderSide::Output, -3), "OUTOR16-3");
    EXPECT_EQ(reserveKey(OrderSide::Output, 32767), "OUTOR16 32767");
}

TEST(OrderKeys, PrefixAnywhereInTheKeyExactCase)
{
    EXPECT_TRUE(holdsKindKey("INPOR01", OrderSide::Input));
    EXPECT_TRUE(holdsKindKey("xxINPOR", OrderSide::Input));
    EXPECT_FALSE(holdsKindKey("inpor01", OrderSide::Input));
    EXPECT_FALSE(holdsKindKey("OUTOR01", OrderSide::Input));
    EXPECT_TRUE(holdsKindKey("OUTOR01", OrderSide::Output));
    EXPECT_FALSE(holdsKindKey("", OrderSide::Output));
}

TEST(OrderKeys, KeysReadBack)
{
    struct Case {
        const char *key;
        OrderSide side;
        int kind;
        bool counted;
        long long count;
    };
    const Case cases[] = {
        {"INPOR07", OrderSide::Input, 7, false, 0},
        {"xxINPOR02yy", OrderSide::Input, 2, false, 0}, // read from where the prefix stands
        {"INPOR0714", OrderSide::Input, 7, false, 0},   // only the reserve has a count
        {"INPOR 7", OrderSide::Input, 7, false, 0},     // the two characters go by their numeric value
        {"INPOR.9", OrderSide::Input, 1, false, 0},
        {"INPOR99", OrderSide::Input, 0, false, 0},
        {"INPOR00", OrderSide::Input, 0, false, 0},
        {"INPOR7", OrderSide::Input, 0, false, 0},
        {"INPOR", OrderSide::Input, 0, false, 0},
        {"", OrderSide::Input, 0, false, 0},
        {"OUTOR03", OrderSide::Input, 0, false, 0},
        {"INPOR14", OrderSide::Input, 14, false, 0},
        {"INPOR14 5", OrderSide::Input, 14, true, 5},
        {"INPOR14 0", OrderSide::Input, 14, true, 1}, // no count reads as one
        {"INPOR14-3", OrderSide::Input, 14, true, -3},
        {"INPOR14\t5", OrderSide::Input, 14, true, 1}, // a tab is no blank: no number follows
        {"INPOR14 2.5", OrderSide::Input, 14, true, 2},
        {"INPOR14 3.5", OrderSide::Input, 14, true, 4},
        {"INPOR14 32768", OrderSide::Input, 14, true, 32768}, // the reader refuses it, not the key
        {"INPOR16 5", OrderSide::Input, 16, false, 0},
        {"OUTOR16 5", OrderSide::Output, 16, true, 5},
        {"OUTOR14 5", OrderSide::Output, 14, false, 0},
        {"OUTOR24", OrderSide::Output, 24, false, 0},
        {"OUTOR25", OrderSide::Output, 0, false, 0},
    };
    for (const Case &c : cases) {
        const KindKey k = parseKindKey(c.key, c.side);
        EXPECT_EQ(k.kind, c.kind) << c.key;
        EXPECT_EQ(k.counted, c.counted) << c.key;
        EXPECT_EQ(k.count, c.count) << c.key;
    }
}

TEST(OrderKeys, KindTextsAreTheLanguageTextsOfTheKeys)
{
    Model m;
    m.ling.lingtext["INPOR03"] = "Combinazioni fisse";
    m.ling.lingtext["OUTOR16"] = "Riserva";
    EXPECT_EQ(kindText(m, OrderSide::Input, 3), "Combinazioni fisse");
    EXPECT_EQ(kindText(m, OrderSide::Output, reserveKind(OrderSide::Output)), "Riserva");
    EXPECT_EQ(kindText(m, OrderSide::Output, 3), "");
}
