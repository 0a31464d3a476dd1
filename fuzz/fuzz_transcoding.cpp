// A transcoding file comes from another project and may be anything: the
// configuration test reads it and must end in a fault message, never a crash.
#include "files/transcoding.h"
#include "model/project.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace marlune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Model *model = [] {
        auto *m = new Model;
        initproject(*m, 0);
        return m;
    }();
    Model &m = *model;
    m.funztab[FxTableP][255] = kUnset;
    m.funztab[FxTableP][256] = kUnset;
    m.regtab[0] = 20;
    m.funztab[FxExpressions][0] = 3;
    TranscodingResult r = parseTranscoding(m, std::string_view(reinterpret_cast<const char *>(data), size));
    if (r < TranscodingOk || r > TranscodingIncomplete) // bytes are never a missing file
        __builtin_trap();
    if (r == TranscodingOk && (m.funztab[FxTableP][255] < 20 || m.funztab[FxTableP][256] < 3))
        __builtin_trap();
    return 0;
}
