#pragma once
// The codes of the main window's dispatcher: every window the main window
// opens is named by one of these, never by its number.

namespace marlune {

enum class WindowCode : int {
    Keyboards = 1,
    Stops = 2,
    OutputGroups = 3,
    CombinationLines = 4,
    AuxiliaryFunctions = 5,
    AdjustableCombinations = 6,
    Reversibles = 7,
    Expressions = 8,
    TableP = 9,
    Transmission = 10,
    Print = 11,
    ProjectStructure = 12,
    ProjectProfile = 13,
    BaseProfile = 14,
    Language = 15,
    // 16 has no window
    AddressDetails = 17,
};

inline constexpr int kWindowCodeSlots = 18; // codes 1..17, index = code

constexpr int codeIndex(WindowCode c) { return static_cast<int>(c); }

} // namespace marlune
