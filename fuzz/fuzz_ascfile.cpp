// Any table P file: parse it; the rows it leaves fit the table.
#include "files/ascfile.h"
#include "model/errors.h"
#include "projectfuzz.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    Model &m = fuzzing::fuzzModel();
    const int err = parseascfile(m, std::string_view(reinterpret_cast<const char *>(data), size));
    if (err != 0 && err != ErrSubscript)
        __builtin_trap();
    return 0;
}
