#pragma once
// Project reset and the pieces it rebuilds: the coupler catalogue and the
// empty table P rows.

#include "model/model.h"
#include "model/tableprow.h"

#include <string>

namespace marlune {

inline constexpr const char *kCurrentVersionTag = "PLXCF_FILEVER_21";

// What initproject brings back to an empty project.
enum class ProjectReset {
    Everything,    // start-up, New/Open, a failed open or save
    KeepFileNames, // everything but the file names: the loader, before it reads
    FileNamesOnly, // a refused project path
};
void initproject(Model &m, ProjectReset what);

// The 184 coupler texts (13 characters each) and an empty entry 184.
std::array<std::string, 185> buildCouplerCatalogue();

// All 255 table P rows as the sizes of the fixed combinations, ripieni,
// crescendo, automatic pedal and cancellers give them, every mark cleared:
// a project reset puts them in the model, the table P window's clear all
// in its grid, which reaches the model only at OK.
TablePRows inittabprows(const Model &m);

// The number file of organ body `body` (index 1..4, the second to the
// fifth body): the project's base name and ".NU1" to ".NU4". Organ body 1's
// numbers are in the project's .NUM file.
std::string organBodyFileName(const Model &m, int body);

// "r", "t" or "g" followed by the slot number, padded to five characters.
std::string nameSlotPrefix(char letter, int slot);

} // namespace marlune
