#pragma once
// The codes of the main window's dispatcher: every window the main window
// opens is named by one of these, never by its number.

#include "model/cells.h"
#include "model/model.h"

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


constexpr int codeIndex(WindowCode c) { return static_cast<int>(c); }

// Every code that names a window, in code order.
inline constexpr WindowCode kWindowCodes[] = {
    WindowCode::Keyboards,        WindowCode::Stops,          WindowCode::OutputGroups,
    WindowCode::CombinationLines, WindowCode::AuxiliaryFunctions, WindowCode::AdjustableCombinations,
    WindowCode::Reversibles,      WindowCode::Expressions,    WindowCode::TableP,
    WindowCode::Transmission,     WindowCode::Print,          WindowCode::ProjectStructure,
    WindowCode::ProjectProfile,   WindowCode::BaseProfile,    WindowCode::Language,
    WindowCode::AddressDetails,
};

// What the dispatcher does before it shows a window, so that no window
// repeats it and every way in (menu, strip, list click) does the same.
struct WindowPreparation {
    // The hourglass while the window builds its large tables.
    bool busyPointer = false;
    // The line editor's command cell of the exchange block starts empty.
    bool clearsLineCommand = false;
    // The console's addresses and those of the further organ bodies are
    // assigned afresh: the window sends or prints them.
    bool recomputesAddresses = false;
    // The window opens only when the configuration test passes.
    bool needsConfigurationTest = false;
    // The window reports a new language through lingresult, which starts
    // at 0; -2 afterwards makes the main window reload every text.
    bool reportsLanguage = false;
};

constexpr WindowPreparation windowPreparation(WindowCode code)
{
    WindowPreparation p;
    switch (code) {
    case WindowCode::OutputGroups:
        p.busyPointer = true;
        break;
    case WindowCode::CombinationLines:
        p.busyPointer = true;
        p.clearsLineCommand = true;
        break;
    case WindowCode::Transmission:
        p.recomputesAddresses = true;
        break;
    case WindowCode::Print:
        p.recomputesAddresses = true;
        p.needsConfigurationTest = true;
        break;
    case WindowCode::Language:
        p.reportsLanguage = true;
        break;
    default:
        break;
    }
    return p;
}

// The model's part of a window's preparation.
inline void prepareWindowModel(Model &m, const WindowPreparation &p)
{
    if (p.clearsLineCommand)
        m.xchgblk[xchg::Command] = 0;
    if (p.reportsLanguage)
        m.lingresult = 0;
}

} // namespace marlune
