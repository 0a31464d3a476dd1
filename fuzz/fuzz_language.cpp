// Language files come from outside: the table must load from any bytes.
#include "files/language.h"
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
    if (writeFileAtomic(joinPath(dir, "CONSTF0.VBE"), bytes) != 0)
        return 0;
    // One model for the whole run: allocating it dominates an iteration.
    static auto *m = new Model();
    m->lingdir = dir;
    RecordingPlatform p;
    loadling(*m, p);
    if (m->ling.linglast < -1 || m->ling.linglast >= kLingSlots)
        __builtin_trap();
    if (m->ling.lingtext.size() != kTextKeys.size())
        __builtin_trap();
    for (int topic = 1; topic <= kHelpTopics; ++topic)
        for (const std::string &line : helpWindowLines(*m, topic))
            if (line.empty())
                __builtin_trap();
    if (p.busy)
        __builtin_trap();
    return 0;
}
