// Line splitting underlies every text file the program reads.
#include "files/textio.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char *>(data), size);
    auto lines = marlune::splitLineViews(text);
    std::size_t total = 0;
    for (const auto &l : lines)
        total += l.size();
    if (total > size)
        __builtin_trap();
    return 0;
}
