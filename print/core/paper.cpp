#include "print/core/paper.h"

#include <algorithm>
#include <array>

namespace marlune {

namespace {

// The countries that print on Letter, as the C library's locales give them.
constexpr std::array<std::string_view, 14> kLetterCountries{"US", "CA", "MX", "PR", "GT", "SV", "NI",
                                                            "CR", "PA", "DO", "CO", "VE", "CL", "PH"};

// "en_US.UTF-8@euro" -> "US"; "" for "C", "POSIX" or a name without one.
std::string_view countryOf(std::string_view locale)
{
    const std::size_t end = locale.find_first_of(".@");
    const std::string_view name = locale.substr(0, end);
    const std::size_t underscore = name.find('_');
    return underscore == std::string_view::npos ? std::string_view() : name.substr(underscore + 1);
}

} // namespace

Paper paperOfLocale(std::string_view lcAll, std::string_view lcPaper, std::string_view lang)
{
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcPaper.empty() ? lcPaper : lang;
    const std::string_view country = countryOf(locale);
    const bool letter = std::find(kLetterCountries.begin(), kLetterCountries.end(), country) != kLetterCountries.end();
    return letter ? Paper::Letter : Paper::A4;
}

} // namespace marlune
