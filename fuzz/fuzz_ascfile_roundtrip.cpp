// Any table P file that reads: what was read saves, and the saved file
// reads back to the same row for every stop. The save itself turns the
// blanks after each row's label into "." in the rows it writes and in the
// project alike, so the rows are compared after it.
#include "files/ascfile.h"
#include "model/limits.h"
#include "model/model.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    const auto m = std::make_unique<Model>();
    if (parseascfile(*m, std::string_view(reinterpret_cast<const char *>(data), size)) != 0)
        return 0;
    const std::string written = ascfileBytes(*m);
    const auto again = std::make_unique<Model>();
    if (parseascfile(*again, written) != 0)
        __builtin_trap();
    for (int i = 0; i < kMaxStops; ++i)
        if (again->tabprows[static_cast<std::size_t>(i)] != m->tabprows[static_cast<std::size_t>(i)])
            __builtin_trap();
    return 0;
}
