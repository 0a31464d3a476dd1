#pragma once
// The language table: every caption, message and help page is looked up by
// key in the language file CONSTF<d>.VBE of the settings folder, once per
// load, and kept in Model::ling.

#include "model/model.h"
#include "model/settingslist.h"
#include "platform/core/platform.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

inline constexpr int kLingSlots = 1201;
inline constexpr int kTextKeyCount = 588;

// Every text key the program knows, in the order a load looks them up.
extern const std::array<std::string_view, kTextKeyCount> kTextKeys;

// The text keys a language file may lack, as translations made for an
// earlier version do: a missing one neither beeps nor shows "??" but takes
// the program's own text in the file's language (index = language digit
// 0..4), English for any other digit.
inline constexpr int kLaterTextKeyCount = 34;
struct LaterTextKey {
    std::string_view key;
    std::array<std::string_view, 5> text;
};
extern const std::array<LaterTextKey, kLaterTextKeyCount> kLaterTextKeys;

struct HelpTopicKey {
    std::string_view key;
    int lines;
};
// The help topics in load order (the order of Model::ling.hlplines).
extern const std::array<HelpTopicKey, kHelpTopics> kHelpTopicKeys;

// Index into kHelpTopicKeys / hlplines of help topic 1..8 as the editors'
// help buttons number them; -1 for any other number.
int helpTopicSlot(int hlptopic);

// The lines the help window lists for a topic: from line 0 up to, not
// including, the first empty one. Empty for an unknown topic.
std::vector<std::string> helpWindowLines(const Model &m, int hlptopic);
// What a help button is called for a screen reader, its caption being "?":
// the word for help, then the heading its topic opens with ("Help: LIST
// EDITORS"); the word alone, without its colon, when the topic has no
// heading.
std::string helpButtonName(const Model &m, int hlptopic);

// Path of the language file with the given digit in lingdir, found whatever
// the letter case of its name.
std::string lingFilePath(const Model &m, char digit);

// Fills linglines from the file of the current language. Returns 0 or the
// error number that stopped it (the entries stored so far stay).
int readlingfile(Model &m, Platform &p);
// The same on a given file.
int readlingfile(Model &m, Platform &p, const std::string &path);

// What getlingtext looks up.
enum class LingLookup {
    Text,     // a text key: "??" and four beeps when missing
    HelpLine, // the next line of a help topic: "" when there is none
};
// Looks a key up and consumes the entry found.
std::string getlingtext(Model &m, Platform &p, std::string_view key, LingLookup lookup);

// Reads the current language (falling back to CONSTF0.VBE with a message)
// and fills the text of every key and the lines of every help topic.
void loadling(Model &m, Platform &p);
// The language table from the bytes of one language file, with every text
// key and help topic looked up as loadling does; no fallback file. Returns
// the parser's result.
int loadlingBytes(Model &m, Platform &p, std::string_view bytes);

// ---- the language window's choices ----

// Which of the language files 0..4 open.
std::array<bool, 5> presentLanguages(const Model &m);
// The digit the language window starts with: the language digit of the
// settings (the one the loaded language was read by), 0 when it names a
// language the window does not offer.
int initialLangsel(const Model &m);
// OK of the language window: stores the digit, writes the settings file at
// once and reports the change. Returns the result of the write.
int storeLanguageChoice(Model &m, Platform &p, int langsel);

} // namespace marlune
