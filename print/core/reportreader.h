#pragma once
// What an input/output report builder works with while it adds the lines of
// one call: the model's cells, the language texts and the list it appends to.

#include "model/textform.h"
#include "print/core/reportdriver.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

class ReportReader {
public:
    ReportReader(const ReportEnv &e, std::vector<std::string> &lines) : m(e.model), env(e), out(lines) {}

    const Model &m;
    const ReportEnv &env;
    std::vector<std::string> &out;

    std::string t(std::string_view key) const { return env.text(key); }
    std::string up(std::string_view key) const { return toUpperCp1252(env.text(key)); }
    int f(int row, int p) const { return m.funztab[static_cast<std::size_t>(row)][static_cast<std::size_t>(p)]; }
    int reg(int i) const { return m.regtab[static_cast<std::size_t>(i)]; }
    int tast(int i) const { return m.tasttab[static_cast<std::size_t>(i)]; }
};

} // namespace marlune
