#pragma once
// Shared by the project file fuzz targets: one scratch folder for the run,
// the input written as a file in it, and a model as a load leaves it.

#include "model/model.h"
#include "model/project.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace marlune::fuzzing {

inline const std::string &scratchFolder()
{
    static const std::string dir = [] {
        char tmpl[] = "/tmp/marlune-fuzz-XXXXXX";
        const char *d = ::mkdtemp(tmpl);
        if (!d)
            std::abort();
        return std::string(d) + "/";
    }();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return true;
    }();
    (void)cleanup;
    return dir;
}

inline void writeInput(const std::string &name, const std::uint8_t *data, std::size_t size)
{
    std::FILE *f = std::fopen((scratchFolder() + name).c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// The parts of `m` a project read can change, taken from `from`.
inline void restartProject(Model &m, const Model &from)
{
    static_cast<ProjectTables &>(m) = from;
    static_cast<ProjectFiles &>(m) = from;
    static_cast<RunningState &>(m) = from;
}

// A model as a fresh start leaves it, with a few kind texts (two of them
// shared). Copied from one prepared model: resetting a model anew for every
// input would cost more than the read.
inline Model &fuzzModel()
{
    static const std::unique_ptr<Model> pristine = [] {
        auto m = std::make_unique<Model>();
        m->ling.lingtext["INPOR01"] = "in 01";
        m->ling.lingtext["INPOR02"] = "in 01";
        m->ling.lingtext["INPOR14"] = "Reserve";
        m->ling.lingtext["OUTOR16"] = "Reserve";
        m->ling.lingtext["OUTOR03"] = "out 03";
        initproject(*m, 0);
        m->prjdir = scratchFolder();
        return m;
    }();
    // The readers change the project, its file names and the running state;
    // the settings and the language table stay as the first copy left them.
    static const std::unique_ptr<Model> work = std::make_unique<Model>(*pristine);
    restartProject(*work, *pristine);
    return *work;
}

// A second model for reading back what the first one wrote.
inline Model &fuzzModelAgain()
{
    static const std::unique_ptr<Model> again = std::make_unique<Model>(fuzzModel());
    restartProject(*again, fuzzModel());
    return *again;
}

// Writing flushes every file to disk, which costs far more than reading:
// only one input in eight (picked by its content) is written back.
inline bool writeBack(const std::uint8_t *data, std::size_t size)
{
    unsigned h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return (h & 7) == 0;
}

} // namespace marlune::fuzzing
