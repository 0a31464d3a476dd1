// Saving and then opening the largest project the files hold: five organ
// bodies, 255 stops, 8 keyboards, 32 output groups and 768 combination
// lines per body. One iteration writes and reads all eight files.

#include "files/ascfile.h"
#include "model/cells.h"
#include "files/numfile.h"
#include "files/prffile.h"
#include "model/project.h"
#include "platform/core/platform.h"
#include "tests/support/recordingplatform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

using namespace marlune;

namespace {

// Fills every table in memory and writes no file. The folder is stored as given, and the caller
// passes it with its closing slash.
std::unique_ptr<Model> largestProject(const std::string &dir)
{
    auto m = std::make_unique<Model>();
    // Each kind's text goes into the language table and into the matching base list, one index
    // lower: INPOR01 is entry 0 of baseingrlist.
    for (int k = 1; k <= 24; ++k) {
        char key[8];
        std::snprintf(key, sizeof key, "%02d", k);
        m->ling.lingtext[std::string("INPOR") + key] = std::string("Input kind ") + key;
        m->ling.lingtext[std::string("OUTOR") + key] = std::string("Output kind ") + key;
        m->baseingrlist[k - 1] = m->ling.lingtext[std::string("INPOR") + key];
        m->baseusclist[k - 1] = m->ling.lingtext[std::string("OUTOR") + key];
    }
    initproject(*m, ProjectReset::Everything);
    m->prjdir = dir;
    m->prjbase = "LARGEST";
    m->prffile = "LARGEST.PRF";
    m->numfile = "LARGEST.NUM";
    m->ascfile = "LARGEST.ASC";
    m->ncorg = kMaxBodies;
    for (int i = 0; i < 4; ++i)
        m->prjset[i] = std::to_string(i);

    m->regtab[reg::Count] = kMaxStops;
    for (int i = 1; i <= 20; ++i)
        m->regtab[i] = static_cast<Cell>(i * 10);
    m->tasttab[tast::Count] = kMaxKeyboards;
    // The remainder keeps these cells between 0 and 61, so cell 61 holds 61 and cell 62 starts
    // again at 0.
    for (int i = 1; i <= 100; ++i)
        m->tasttab[i] = static_cast<Cell>(i % 62);
    for (int f = 0; f < kFunzRows; ++f)
        for (int i = 0; i < 20; ++i)
            m->funztab[f][i] = static_cast<Cell>(f + i);
    // Must follow the loop over all rows, which has put other values into the first 20 cells. Cell
    // i ends up holding i + 1, a table P that maps each stop to itself.
    for (int i = 0; i < kMaxStops; ++i)
        m->funztab[FxTableP][i] = static_cast<Cell>(i + 1);
    for (int i = 0; i < 255; ++i)
        m->funztab[FxParticularCombinations][30 + i] = static_cast<Cell>(i % 9);
    for (int b = 0; b < kMaxBodies; ++b) {
        for (int i = 0; i < kMaxStops; ++i)
            m->regusc[b][i] = static_cast<Cell>(i + 1);
        m->grptab[b][grp::Count] = kMaxGroups;
        for (int g = 1; g <= kMaxGroups; ++g) {
            Cell *rec = m->grptab[b].data() + grprecBase(g);
            // The 768 lines spread evenly, 24 to each of the 32 groups. Every group gets 32
            // addresses that join on to the previous group's: group 1 has 0 to 31, group 2 has 32
            // to 63, and group 32 ends at 1023.
            const Cell words[kGrprecWords] = {kMaxLines / kMaxGroups, 32, Cell(32 * (g - 1)), Cell(32 * g - 1), 0, 0,
                                              0, 0};
            std::copy(words, words + kGrprecWords, rec);
        }
        m->ctutab[b][0] = 0;
        for (int l = 0; l < kMaxLines; ++l) {
            Cell *line = m->ctutab[b].data() + 1 + kLineWords * l;
            const Cell words[kLineWords] = {Cell(1 + l % 8), 1,  61, Cell(l % 1000), Cell(1 + l % 255), 0, 0, 0, 0, 0,
                                            0,               0, 0,  0};
            std::copy(words, words + kLineWords, line);
        }
        for (int g = 0; g < kMaxGroups; ++g)
            m->grpname[b][g] = nameSlotPrefix('g', g + 1) + "Gruppo " + std::to_string(g + 1);
    }
    for (int i = 0; i < kMaxStops; ++i)
        m->regname[i] = nameSlotPrefix('r', i + 1) + "Principale " + std::to_string(i + 1);
    for (int i = 0; i < kMaxKeyboards; ++i)
        m->tastname[i] = nameSlotPrefix('t', i + 1) + "Manuale " + std::to_string(i + 1);
    m->tabprows = inittabprows(*m);
    return m;
}

// Turns any non-zero result into an exception, so that a failed read or write stops the run and is
// not timed as if it were a fast one.
void check(int r, const char *what)
{
    if (r != 0)
        throw std::runtime_error(std::string(what) + " failed with " + std::to_string(r));
}

// Every file is flushed to disk before it replaces the old one, so the
// figure depends on the disk; the second run uses a memory-backed folder
// (when there is one) to show the program's own share.
void BM_WriteThenReadLargestProject(benchmark::State &state, const char *base)
{
    // mkdtemp writes the folder's final name over the six X characters, which is why it needs a
    // string it can change. It fails where the base folder does not exist, and the run is then
    // skipped.
    std::string tmpl = std::string(base) + "/marlune-bench-XXXXXX";
    if (!::mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = tmpl + "/";
    auto m = largestProject(dir);
    // The reading model starts as a copy, which gives it the file names and texts. The reset with
    // KeepFileNames in each iteration then clears the project, so the comparison at the end cannot
    // pass on copied data.
    auto r = std::make_unique<Model>(*m);
    RecordingPlatform p;
    for (auto _ : state) {
        check(writeprffile(*m, p, m->prffile), "project file");
        check(writeascfile(*m, p, m->ascfile), "table P file");
        check(writenumfile(*m, p, m->numfile), "number file");
        // Runs from 1 to 4, giving LARGEST.NU1 to LARGEST.NU4.
        for (int n = 1; n < kMaxBodies; ++n)
            check(writecorgfiles(*m, p, m->prjbase + ".NU" + std::to_string(n)), "organ body file");

        initproject(*r, ProjectReset::KeepFileNames);
        check(readprffile(*r, p, r->prffile), "reading the project file");
        r->ncorg = kMaxBodies;
        check(readnumfile(*r, p, r->numfile), "reading the number file");
        check(readascfile(*r, p, r->ascfile), "reading the table P file");
        check(readcorgfiles(*r, p, ""), "reading the organ body files");
        // The very last cell of the last body's line table: 768 lines of 14 words after the
        // leading cell end at index 10752.
        benchmark::DoNotOptimize(r->ctutab[4][10752]);
    }
    // Stands outside the timed loop, so the comparison adds nothing to the figure. It checks the
    // result of the last iteration.
    if (r->ctutab != m->ctutab || r->regname != m->regname)
        throw std::runtime_error("the project did not read back as written");
    std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_WriteThenReadLargestProject, disk, "/tmp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteThenReadLargestProject, memory, "/dev/shm")->Unit(benchmark::kMillisecond);

} // namespace
