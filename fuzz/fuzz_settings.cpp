// The settings file and the older file an import takes come from outside:
// reading either must never crash, and a failed read must leave defaults.
#include "files/settings.h"
#include "files/textio.h"
#include "fuzztempdir.h"
#include "tests/support/recordingplatform.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    const std::string &dir = fuzzing::scratchFolder();
    std::string bytes(reinterpret_cast<const char *>(data), size);
    std::string path = joinPath(dir, kSettingsFileName);
    if (writeFileAtomic(path, bytes) != 0)
        return 0;
    // One model for the whole run: allocating it dominates an iteration.
    static auto *m = new Model();
    m->cfgdir = dir;
    m->ling.lingtext["INPOR01"] = "keys";
    m->ling.lingtext["INPOR14"] = "reserve";
    m->ling.lingtext["OUTOR16"] = "reserve";
    RecordingPlatform p;
    int r = readsettings(*m, p);
    if (r != 0 && (m->cfgset[2] != "3" || m->baseingrkeys[0] != "INPOR01" || m->modcfg == 0))
        __builtin_trap();
    convbasekeys(*m, 0);
    convbasekeys(*m, 1);
    // The import only reads the file; it writes the settings only after a
    // whole read, so point it at a folder that cannot be written.
    m->cfgdir = joinPath(dir, "missing");
    std::string before = m->baseregname[0];
    int err = importbaseprof(*m, p, path);
    if (err != 0 && size < 2048 && m->baseregname[0] != before)
        __builtin_trap();
    if (p.busy)
        __builtin_trap();
    return 0;
}
