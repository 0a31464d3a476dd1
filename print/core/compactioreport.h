#pragma once
// The compact input/output report: one line per function, keyboard, block of
// outputs or output group, with the first and last console input, the first
// and last output and a short text on the kind of command. Same section
// codes and the same walk as the extended report.

#include "print/core/reportdriver.h"

#include <string>
#include <vector>

namespace marlune {

// Appends the compact report's lines for one header or section to `lines`;
// the report driver calls it step by step. `body` is the 0-based organ body
// of the organ sections (20..22); an index beyond the project's bodies is
// read as the last one.
void buildcompactio(section::Code part, int body, const ReportEnv &env, std::vector<std::string> &lines);

} // namespace marlune
