// Language files come from outside: the table must load from any bytes.
//
// One model takes every input: a load sets every text, every help line and
// both scan bounds and empties every slot, whatever the loads before it left
// (the tests hold that against looking each key up on its own), so each
// input starts from the same state. With MARLUNE_FUZZ_CHECK_RESET set in the
// environment every input also loads into a fresh model, and the run stops
// when the two tables or the results differ.
#include "files/language.h"
#include "tests/support/recordingplatform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "resetcheck.h"

namespace {

using namespace marlune;

struct Outcome {
    int result = 0;
    int beeps = 0;
    bool operator==(const Outcome &) const = default;
};

Outcome load(Model &m, std::string_view bytes)
{
    RecordingPlatform p;
    const int result = loadlingBytes(m, p, bytes);
    if (m.ling.linglast < -1 || m.ling.linglast >= kLingSlots)
        __builtin_trap();
    if (m.ling.lingtext.size() != kTextKeys.size())
        __builtin_trap();
    for (int topic = 1; topic <= kHelpTopics; ++topic) {
        const int slot = helpTopicSlot(topic);
        if (slot < 0 || m.ling.hlplines[static_cast<std::size_t>(slot)].size() !=
                            static_cast<std::size_t>(kHelpTopicKeys[static_cast<std::size_t>(slot)].lines))
            __builtin_trap();
        for (const std::string &line : helpWindowLines(m, topic))
            if (line.empty())
                __builtin_trap();
    }
    if (p.busy)
        __builtin_trap();
    return {result, p.beeps};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    // One model for the whole run: allocating it dominates an iteration.
    static auto *m = new Model();
    const Outcome outcome = load(*m, bytes);
    if (!fuzzing::checkingResets())
        return 0;
    auto fresh = std::make_unique<Model>();
    if (load(*fresh, bytes) != outcome || !(fresh->ling == m->ling))
        __builtin_trap();
    return 0;
}
