#pragma once
// The settings list of the settings file, element by element. Each element
// has one reading, written here once: every part of the program reads and
// writes the list through these names, so that a value typed by hand into
// the settings file means the same thing to every window.

#include "model/model.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace marlune {

// The element as stored.
const std::string &settingText(const ProgramSettings &s, SettingElement e);
std::string &settingText(ProgramSettings &s, SettingElement e);

// Pacing counts: two numbers after a blank at or after the second
// character; a missing second number, or a count that does not fit 32 bits,
// reads as {0, 0}, an installation never calibrated.
std::array<std::int32_t, 2> parsePacingCounts(std::string_view element);
std::string formatPacingCounts(std::int32_t n9600, std::int32_t n19200);
std::array<std::int32_t, 2> pacingCounts(const ProgramSettings &s);
void setPacingCounts(ProgramSettings &s, std::int32_t n9600, std::int32_t n19200);

// Window mode: the element's numeric value to the nearest integer (halves
// to even, text that is no number 0), above 3 taken as 3. A negative value
// (only a hand-edited file holds one) is no window state: it reads as 0,
// normal windows.
int windowModeSetting(const ProgramSettings &s);
// Stores a mode as the full-screen menu item writes it: " 2", " 3".
void setWindowModeSetting(ProgramSettings &s, int mode);

// Language digit: the element's first character that is a digit, '0' when
// it holds none ("2.6" is 2, "12" is 1, "x3" is 3). The loaded language
// and the language window both go by it.
char languageDigit(const ProgramSettings &s);
// Stores digit 0..9 as its one character.
void setLanguageDigit(ProgramSettings &s, int digit);

// Port code: the element's numeric value to the nearest integer.
long long portCodeSetting(const ProgramSettings &s);
void setPortCodeSetting(ProgramSettings &s, long long code);

// Service mode: its reading is ProgramSettings::serviceMode(). Stores the
// access code (on) or "0" (off).
void setServiceModeSetting(ProgramSettings &s, bool on);

// Last project: the path as the system gave it.
const std::string &lastProjectSetting(const ProgramSettings &s);
void setLastProjectSetting(ProgramSettings &s, const std::string &path);

// Reopen at start: on when the element's numeric value is 1.
bool reopenSetting(const ProgramSettings &s);
void setReopenSetting(ProgramSettings &s, bool on);

} // namespace marlune
