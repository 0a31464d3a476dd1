// Any project file: the reader takes any bytes, and a file of a version it
// does not know changes nothing but the version it read. Writing what was
// read and reading it back is the round-trip target's job.
#include "files/prffile.h"
#include "model/errors.h"
#include "prffuzz.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const auto m = fuzzing::freshProject();
    const int err = parseprffile(*m, input);
    if (err != ErrNone && err != ErrOverflow && err != ErrInvalidFileFormat)
        __builtin_trap();
    if (err == ErrInvalidFileFormat) {
        auto untouched = fuzzing::freshProject();
        untouched->prfver = m->prfver;
        if (!(static_cast<const ProjectTables &>(*m) == *untouched))
            __builtin_trap();
    }
    return 0;
}
