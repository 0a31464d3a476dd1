// Language files come from outside: the table must load from any bytes.
#include "files/language.h"
#include "tests/support/recordingplatform.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    // One model for the whole run: allocating it dominates an iteration.
    static auto *m = new Model();
    RecordingPlatform p;
    loadlingBytes(*m, p, std::string_view(reinterpret_cast<const char *>(data), size));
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
