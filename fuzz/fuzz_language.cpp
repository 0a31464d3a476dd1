// Language files come from outside: the table must load from any bytes,
// with every text key looked up and every help topic at its size.
#include "files/language.h"
#include "tests/support/recordingplatform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto m = std::make_unique<Model>();
    RecordingPlatform p;
    loadlingBytes(*m, p, bytes);
    if (m->ling.linglast < -1 || m->ling.linglast >= kLingSlots)
        __builtin_trap();
    if (m->ling.lingtext.size() != kTextKeys.size())
        __builtin_trap();
    for (int topic = 1; topic <= kHelpTopics; ++topic) {
        const int slot = helpTopicSlot(topic);
        if (slot < 0 || m->ling.hlplines[static_cast<std::size_t>(slot)].size() !=
                            static_cast<std::size_t>(kHelpTopicKeys[static_cast<std::size_t>(slot)].lines))
            __builtin_trap();
        for (const std::string &line : helpWindowLines(*m, topic))
            if (line.empty())
                __builtin_trap();
    }
    if (p.busy)
        __builtin_trap();
    return 0;
}
