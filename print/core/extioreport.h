#pragma once
// The extended input/output report: every input and output of the console,
// element by element, with the address the assignment gave it, and per organ
// body its stop outputs, expression outputs and output groups. One call adds
// the lines of one header or section (the driver walks the section list);
// section::Everything adds the project header and every section in the
// builder's own order, the organ sections for `body`.

#include "print/core/reportdriver.h"

#include <string>
#include <vector>

namespace marlune {

// Appends the extended report's lines for one header or section to `lines`;
// the report driver calls it step by step. `body` is the 0-based organ body
// of the organ sections (20..22); an index beyond the project's bodies is
// read as the last one.
void buildextio(section::Code part, int body, const ReportEnv &env, std::vector<std::string> &lines);

} // namespace marlune
