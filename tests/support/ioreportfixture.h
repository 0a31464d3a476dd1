#pragma once
// The one set-up of the extended and the compact report tests: the small
// project of hand-picked addresses, and a builder's lines for one header or
// section with the print window's texts fixed (the date 1/2/26, the
// star and dash lines, a system mode's text).

#include "print/core/reportdriver.h"
#include "support/ioreportproject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace marlune::testing {

// The print window's texts as the report tests fix them.
inline ReportEnv fixedReportEnv(const Model &m, std::string modetext = "ORGMON")
{
    return ReportEnv{m, modelTexts(m), "  (1/2/26)", std::string(78, '*'), std::string(78, '-'), std::move(modetext)};
}

// `Builder` is the report's builder (buildextio, buildcompactio).
template <void (*Builder)(section::Code, int, const ReportEnv &, std::vector<std::string> &)>
class IoReportTest : public ::testing::Test {
protected:
    std::unique_ptr<Model> m = std::make_unique<Model>();
    void SetUp() override { ioReportProject(*m); }

    // code: a header or section code as the section list holds it.
    std::vector<std::string> build(int code, int body = 0, std::string modetext = "ORGMON")
    {
        const ReportEnv env = fixedReportEnv(*m, std::move(modetext));
        std::vector<std::string> out;
        Builder(static_cast<section::Code>(code), body, env, out);
        return out;
    }
};

} // namespace marlune::testing
