#pragma once
// The limits of one installation, as the control unit and the project files
// set them. Every module that checks a count or an address against one of
// them uses these names, so a limit lives in one place.

#include <cstddef>

namespace marlune {

inline constexpr int kAddressLimit = 1024;       // console and organ addresses are valid below this
inline constexpr int kMaxBodies = 5;             // organ bodies of an installation
inline constexpr int kMaxStops = 255;            // stops of a console
inline constexpr int kWindowMaxStops = 250;      // stops the stops window offers
inline constexpr int kMaxKeyboards = 8;
inline constexpr int kMaxKeys = 61;              // keys of one keyboard
inline constexpr int kMaxGroups = 32;            // output groups of an organ body
inline constexpr int kMaxGroupOutputs = 127;     // outputs of one output group
inline constexpr int kMaxLines = 768;            // combination lines of an organ body
inline constexpr int kMaxExpressionOutputs = 64; // on/off expressions plus the sliders' outputs
inline constexpr int kMaxSliderSteps = 127;      // steps of one expression slider
inline constexpr int kMaxSignalling = 32;        // signalling outputs of one slider
inline constexpr int kMaxSelectors = 32;        // memory selectors of the variable structure
inline constexpr int kOrderEntries = 48;         // used entries of ingrlist / usclist and their keys
// Adjustable combinations: memory levels, passwords, magnet time (a setting
// of the control unit, negative values shorten it).
inline constexpr int kMaxMemoryLevels = 999;
inline constexpr int kMaxPasswords = 50;
inline constexpr int kMinMagnetTime = -4;
inline constexpr int kMaxMagnetTime = 10;
inline constexpr std::size_t kShortestTranscodingPath = 5; // a shorter transcoding path names no file

} // namespace marlune
