#pragma once
// The settings file PLXCF.VBE of the settings folder: the base profile (the
// three name vocabularies and the base orders of the input and output
// kinds) and the settings list, 2120 lines of CRLF text.

#include "model/model.h"
#include "model/orderlists.h"
#include "platform/core/platform.h"

#include <string>
#include <string_view>

namespace marlune {

inline constexpr const char *kSettingsFileName = "PLXCF.VBE";
// Where an unusable settings file is kept: beside it, under a name the
// recovery dialog's filter shows, so that the user can pick it there.
inline constexpr const char *kSettingsKeptName = "PLXCF.bak.VBE";
inline constexpr int kSettingsLines = 2120;
inline constexpr int kVocabularyLines = 2048;
inline constexpr int kBaseStopNames = 1024;
inline constexpr int kBaseNames = 512;
inline constexpr int kBaseKinds = 24;
inline constexpr int kStoredSettings = 24;

// The filter of the dialog that picks an older settings file.
inline constexpr const char *kOlderSettingsFilter = "Marlune cfg file(PLXCF*.vbe)|PLXCF*.VBE";

// The marker layout of the line editor's pickers when settings element 1
// holds none of its own.
extern const char *const kDefaultMarkerLayout;

// Path of the settings file in cfgdir, found whatever the letter case of
// its name.
std::string settingsPath(const Model &m);

// What initsettings sets to its default.
enum class SettingsReset {
    Everything, // every setting, vocabulary and base key list
    BaseKeys,   // only the two base key lists
};
void initsettings(Model &m, SettingsReset what);

// Reads the settings file. 0 when read; -1 after a failure, which it has
// handled itself: the message, the defaults, cfgrecover and modcfg set. A
// file that exists but cannot be used (too short, or not single-byte text)
// is first kept as kSettingsKeptName.
int readsettings(Model &m, Platform &p);

// The settings file's bytes into the model: 0, or the error number with the
// model unchanged: 62 when it has fewer than its 2120 lines, 321 when it
// holds a NUL byte anywhere (no single-byte text: a file saved as UTF-16).
int parseSettings(Model &m, std::string_view bytes);
// The three vocabularies of an older settings file: 0, or the error number
// (62, 321 as above) with the model unchanged.
int parseVocabularies(Model &m, std::string_view bytes);

// The bytes writesettings writes: the key lists first follow the display
// texts (convbasekeys, texts to keys), then the 2120 lines.
std::string settingsBytes(Model &m);

// Writes the settings file (atomically). 0 or the error number, after a
// message.
int writesettings(Model &m, Platform &p);

// Takes the three vocabularies of an older settings file and rewrites the
// settings file at once. The vocabularies change only when the whole read
// succeeded. Returns the result of the write or the error number of the read.
int importbaseprof(Model &m, Platform &p, const std::string &path);

// The main window's offer after a failed read that the user chose to
// recover from: asks for an older settings file and imports it. Does
// nothing unless cfgrecover is -1; cfgrecover is 0 afterwards.
void offerSettingsRecovery(Model &m, Platform &p);

// Keys to texts: the base order keys to display texts (after reading, after
// a change of language). Texts to keys: display texts back to keys (before
// writing).
void convbasekeys(Model &m, KeyConversion direction);

} // namespace marlune
