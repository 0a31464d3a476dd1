// The paper a printout starts on, from the locale that rules paper.
#include "print/core/paper.h"

#include <gtest/gtest.h>

using namespace marlune;

TEST(Paper, TheBuildersCountryGivesThePaper)
{
    struct Case {
        const char *lcAll, *lcPaper, *lang;
        Paper want;
    };
    const Case cases[] = {
        {"", "en_US.UTF-8", "it_IT.UTF-8", Paper::Letter}, // LC_PAPER before LANG
        {"", "", "en_US.UTF-8", Paper::Letter},
        {"", "", "fr_CA.UTF-8", Paper::Letter},
        {"", "", "es_MX", Paper::Letter},
        {"", "", "en_PH.UTF-8@latin", Paper::Letter},
        {"", "", "en_GB.UTF-8", Paper::A4},
        {"", "", "de_DE@euro", Paper::A4},
        {"", "", "es_ES.UTF-8", Paper::A4},
        {"it_IT.UTF-8", "en_US.UTF-8", "en_US.UTF-8", Paper::A4}, // LC_ALL rules them all
        {"en_US", "it_IT", "", Paper::Letter},
        {"", "C", "en_US.UTF-8", Paper::A4}, // the C locale has no country
        {"", "", "POSIX", Paper::A4},
        {"", "", "", Paper::A4},
        {"", "", "en", Paper::A4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(paperOfLocale(c.lcAll, c.lcPaper, c.lang), c.want) << c.lcAll << "|" << c.lcPaper << "|" << c.lang;
}
