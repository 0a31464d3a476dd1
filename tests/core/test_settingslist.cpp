// The settings list read one way everywhere: odd values typed by hand into
// the settings file mean the same thing to the setting's reader and the
// window layout, to the language load and the language window, to the start-up
// wipe and the transmission.

#include "files/language.h"
#include "model/settingslist.h"
#include "setup/core/layout.h"
#include "support/langfixture.h"
#include "support/recordingplatform.h"
#include "support/sheetfixture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace marlune;
using namespace marlune::testing;

TEST(SettingsList, WindowModeOneReading)
{
    struct Case {
        const char *stored;
        int mode;
    };
    const Case cases[] = {
        {" 2", 2}, {"2", 2}, {" 3", 3}, {"2.5", 2}, {"2.6", 3}, {"12", 3},
        {"7", 3},  {"1", 1}, {"", 0},   {"x2", 0},  {"-1", 0},  {"-99999999999", 0},
    };
    Model full;
    consoleFixture(full);
    setWindowModeSetting(full, 2);
    EXPECT_EQ(settingText(full, SettingElement::WindowMode), " 2");

    for (const Case &c : cases) {
        auto m = std::make_unique<Model>();
        consoleFixture(*m);
        settingText(*m, SettingElement::WindowMode) = c.stored;
        EXPECT_EQ(windowModeSetting(*m), c.mode) << c.stored;
        calcscreen(*m, 12000, 9000);
        EXPECT_EQ(m->winmode, c.mode) << c.stored;
    }
}

// The language loaded and the language the window starts on are one: each
// file answers with its own tag, and the window marks the file that loaded.
TEST(SettingsList, LanguageDigitOneReading)
{
    TempDir d;
    const char *tags[] = {"zero", "one", "two", "three", "four"};
    for (int i = 0; i < 5; ++i)
        d.write(std::string("CONSTF") + static_cast<char>('0' + i) + ".VBE", fullLanguage(tags[i], 1));
    struct Case {
        const char *stored;
        int digit; // of the file loaded and of the window's start
    };
    for (const Case &c : {Case{"2.6", 2}, Case{"12", 1}, Case{" 3", 3}, Case{"x4", 4}, Case{"-2", 2},
                          Case{"", 0}, Case{"7", 0}, Case{"1e3", 1}}) {
        auto m = std::make_unique<Model>();
        m->lingdir = d.str();
        settingText(*m, SettingElement::LanguageDigit) = c.stored;
        RecordingPlatform p;
        loadling(*m, p);
        EXPECT_EQ(m->text("POK"), std::string(tags[c.digit]) + "POK") << c.stored;
        EXPECT_EQ(initialLangsel(*m), c.digit) << c.stored;
    }
    // What the window stores reads back as itself.
    Model m;
    for (int digit = 0; digit <= 4; ++digit) {
        setLanguageDigit(m, digit);
        EXPECT_EQ(languageDigit(m), '0' + digit);
    }
}

TEST(SettingsList, PacingPortReopenAndLastProject)
{
    ProgramSettings s;
    struct Pacing {
        const char *stored;
        std::int32_t n9600, n19200;
    };
    for (const Pacing &c : {Pacing{" 0 0", 0, 0}, Pacing{" 5000  2500", 5000, 2500}, Pacing{"450 3", 450, 3},
                            Pacing{" 500", 0, 0}, Pacing{"", 0, 0}, Pacing{" 99999999999 1", 0, 1},
                            Pacing{" 12x 5", 12, 5}}) {
        settingText(s, SettingElement::PacingCounts) = c.stored;
        EXPECT_EQ(pacingCounts(s), (std::array<std::int32_t, 2>{c.n9600, c.n19200})) << c.stored;
    }
    setPacingCounts(s, 40000, 20000);
    EXPECT_EQ(settingText(s, SettingElement::PacingCounts), " 40000  20000");
    EXPECT_EQ(pacingCounts(s), (std::array<std::int32_t, 2>{40000, 20000}));

    for (const auto &[stored, code] : {std::pair{" 14", 14LL}, {"2.5", 2LL}, {"x", 0LL}, {"-3", -3LL}}) {
        settingText(s, SettingElement::PortCode) = stored;
        EXPECT_EQ(portCodeSetting(s), code) << stored;
    }
    for (const auto &[stored, on] : {std::pair{"1", true}, {" 1", true}, {"1.4", true}, {"0", false},
                                     {"", false}, {"2", false}, {"1.5", false}}) {
        settingText(s, SettingElement::Reopen) = stored;
        EXPECT_EQ(reopenSetting(s), on) << stored;
    }
    setReopenSetting(s, true);
    EXPECT_EQ(settingText(s, SettingElement::Reopen), "1");

    setServiceModeSetting(s, true);
    EXPECT_TRUE(s.serviceMode());
    setServiceModeSetting(s, false);
    EXPECT_EQ(settingText(s, SettingElement::ServiceCode), "0");
    EXPECT_FALSE(s.serviceMode());
}
