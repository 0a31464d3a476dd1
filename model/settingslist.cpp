/*
 * Gives typed access to the text elements of the settings list. The getters and setters reach
 * their element through settingText, which uses the enumeration value as the index, so the order
 * of SettingElement must match the order of the stored list. Setters replace the whole element in
 * memory; nothing here writes the settings file.
 */
#include "model/settingslist.h"

#include "model/textform.h"

#include <limits>

namespace marlune {

const std::string &settingText(const ProgramSettings &s, SettingElement e)
{
    return s.cfgset[static_cast<std::size_t>(e)];
}

std::string &settingText(ProgramSettings &s, SettingElement e) { return s.cfgset[static_cast<std::size_t>(e)]; }

std::array<std::int32_t, 2> parsePacingCounts(std::string_view element)
{
    // The search starts at the second character because the print form of a positive count begins
    // with a blank. " 120  240" is parted at index 4 into " 120" and " 240".
    const std::size_t p = element.size() > 1 ? element.find(' ', 1) : std::string_view::npos;
    if (p == std::string_view::npos || p + 1 >= element.size())
        return {0, 0};
    auto count = [](std::string_view text) -> std::int32_t {
        const long long v = numericValue(text);
        // A count beyond 32 bits becomes 0 instead of wrapping; the other count is kept.
        const bool fits =
            v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
        return fits ? static_cast<std::int32_t>(v) : 0;
    };
    return {count(element.substr(0, p)), count(element.substr(p + 1))};
}

std::string formatPacingCounts(std::int32_t n9600, std::int32_t n19200)
{
    return printForm(n9600) + " " + printForm(n19200);
}

std::array<std::int32_t, 2> pacingCounts(const ProgramSettings &s)
{
    return parsePacingCounts(settingText(s, SettingElement::PacingCounts));
}

void setPacingCounts(ProgramSettings &s, std::int32_t n9600, std::int32_t n19200)
{
    settingText(s, SettingElement::PacingCounts) = formatPacingCounts(n9600, n19200);
}

int windowModeSetting(const ProgramSettings &s)
{
    const long long mode = numericValue(settingText(s, SettingElement::WindowMode));
    // The limits are tested on the wide value, before the cast could cut it.
    if (mode > 3)
        return 3;
    return mode < 0 ? 0 : static_cast<int>(mode);
}

void setWindowModeSetting(ProgramSettings &s, int mode) { settingText(s, SettingElement::WindowMode) = printForm(mode); }

char languageDigit(const ProgramSettings &s)
{
    // The scan takes single characters, so a sign or letter ahead of the digit does not matter.
    // The result is the character, whereas setLanguageDigit takes the number.
    for (char c : settingText(s, SettingElement::LanguageDigit))
        if (c >= '0' && c <= '9')
            return c;
    return '0';
}

void setLanguageDigit(ProgramSettings &s, int digit)
{
    // A digit outside 0 to 9 would store some other character, which languageDigit then reads as
    // '0'.
    settingText(s, SettingElement::LanguageDigit) = std::string(1, static_cast<char>('0' + digit));
}

long long portCodeSetting(const ProgramSettings &s) { return numericValue(settingText(s, SettingElement::PortCode)); }

void setPortCodeSetting(ProgramSettings &s, long long code)
{
    settingText(s, SettingElement::PortCode) = printForm(code);
}

void setServiceModeSetting(ProgramSettings &s, bool on)
{
    // The code is copied from s, so serviceCode must be filled in before the mode is switched on.
    settingText(s, SettingElement::ServiceCode) = on ? s.serviceCode : std::string("0");
}

const std::string &lastProjectSetting(const ProgramSettings &s) { return settingText(s, SettingElement::LastProject); }

void setLastProjectSetting(ProgramSettings &s, const std::string &path)
{
    settingText(s, SettingElement::LastProject) = path;
}

// Only the value 1 switches this on; 2 or -1 counts as off.
bool reopenSetting(const ProgramSettings &s) { return numericValue(settingText(s, SettingElement::Reopen)) == 1; }

void setReopenSetting(ProgramSettings &s, bool on) { settingText(s, SettingElement::Reopen) = on ? "1" : "0"; }

} // namespace marlune
