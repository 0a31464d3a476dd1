// Settings element 0 as a settings file may hold it: any text reads as two
// pacing counts without fault, and the counts written back read the same.
#include "model/settingslist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace marlune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string element(reinterpret_cast<const char *>(data), size);
    const auto counts = parsePacingCounts(element);
    if (parsePacingCounts(formatPacingCounts(counts[0], counts[1])) != counts)
        std::abort();
    return 0;
}
