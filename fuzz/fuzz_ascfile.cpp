// Any table P file: parse it; more rows than the table holds are refused
// with the subscript error, nothing else fails.
#include "files/ascfile.h"
#include "model/errors.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    auto m = std::make_unique<Model>();
    const int err = parseascfile(*m, std::string_view(reinterpret_cast<const char *>(data), size));
    if (err != 0 && err != ErrSubscript)
        __builtin_trap();
    return 0;
}
