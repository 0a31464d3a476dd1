#pragma once
// Small language files for tests, written as the program expects them:
// single-byte text, CRLF line ends.

#include "files/language.h"

#include <string>
#include <vector>

namespace marlune::testing {

inline std::string crlfLines(const std::vector<std::string> &lines)
{
    std::string out;
    for (const auto &l : lines)
        out += l + "\r\n";
    return out;
}

// Every text key with the text `tag` + key, and `helpLines` lines of every
// help topic (texts `tag` + topic + line number).
inline std::string fullLanguage(const std::string &tag, int helpLines = 3)
{
    std::vector<std::string> lines{"' test language " + tag};
    for (std::string_view key : kTextKeys)
        lines.push_back(std::string(key) + "=\"" + tag + std::string(key) + "\"");
    for (const auto &topic : kHelpTopicKeys)
        for (int i = 0; i < helpLines && i < topic.lines; ++i)
            lines.push_back(std::string(topic.key) + "=\"" + tag + std::string(topic.key) + " " +
                            std::to_string(i) + "\"");
    return crlfLines(lines);
}

} // namespace marlune::testing
