// Any project file that reads: what was read saves as a file of the
// current version's 568 lines, and the saved file reads back to the same
// names and settings.
#include "files/prffile.h"
#include "files/textio.h"
#include "prffuzz.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const auto m = fuzzing::freshProject();
    if (parseprffile(*m, input) != 0)
        return 0;
    const std::string written = prffileBytes(*m);
    if (splitLineViews(written).size() != fuzzing::kPrfLines)
        __builtin_trap();
    const auto again = fuzzing::freshProject();
    if (parseprffile(*again, written) != 0 || again->prfver != kCurrentVersionTag ||
        again->regname != m->regname || again->tastname != m->tastname || again->grpname != m->grpname ||
        again->prjset != m->prjset)
        __builtin_trap();
    return 0;
}
