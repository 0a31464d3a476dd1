#pragma once
// What an input/output report builder works with while it adds the lines of
// one call: which header or section the call adds and for which organ body,
// the model's cells, the language texts, the header titles both reports
// share, and the list it appends to.

#include "model/textform.h"
#include "print/core/reportdriver.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

class ReportReader {
public:
    // part: the header or section the call adds; body: the organ body its
    // organ sections read.
    ReportReader(section::Code part, int body, const ReportEnv &e, std::vector<std::string> &lines);

    const Model &m;
    const ReportEnv &env;
    std::vector<std::string> &out;
    // The organ body the call's organ sections read: the one it is given,
    // held to the bodies the project has (and to the tables' room, whatever
    // ncorg holds).
    const int organBody;

    bool selects(section::Code s) const { return part_ == s || part_ == section::Everything; }
    // Whether the call adds a section: it selects it and the project uses
    // it (a count in range, a used switch), by the test both reports share.
    // The expression sections and the organ stop outputs, which each report
    // tests in its own way, are only checked for selection here.
    bool adds(section::Code s) const;
    // The call adds the header of an organ body the project has.
    bool addsBodyHeader() const;

    std::string t(std::string_view key) const { return env.text(key); }
    std::string up(std::string_view key) const { return toUpperCp1252(env.text(key)); }
    int f(int row, int p) const { return m.funztab[static_cast<std::size_t>(row)][static_cast<std::size_t>(p)]; }
    int reg(int i) const { return m.regtab[static_cast<std::size_t>(i)]; }
    int tast(int i) const { return m.tasttab[static_cast<std::size_t>(i)]; }
    // The kind of a function's command: "COMMOM" for a momentary one, else
    // the text of `otherwise`.
    std::string kindOf(int row, const char *otherwise) const;

    // The centred lines of the headers, 80 characters wide: the project's
    // title, its system mode and counts, and the title of the organ body
    // whose header the call adds.
    std::string projectTitle() const;
    std::string modeTitle() const;
    std::string bodyTitle() const;

private:
    section::Code part_;
};

} // namespace marlune
