// A transcoding file comes from another project and may be anything: the
// configuration test reads it and must end in a fault message, never a crash.
#include "files/transcoding.h"
#include "model/cells.h"
#include "model/project.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

using namespace marlune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    auto model = std::make_unique<Model>();
    initproject(*model, ProjectReset::Everything);
    Model &m = *model;
    m.funztab[FxTableP][tablep::StopCount] = kUnset;
    m.funztab[FxTableP][tablep::ExpressionTotal] = kUnset;
    m.regtab[reg::Count] = 20;
    m.funztab[FxExpressions][expressions::OnOff] = 3;
    TranscodingResult r = parseTranscoding(m, std::string_view(reinterpret_cast<const char *>(data), size));
    if (r < TranscodingOk || r > TranscodingIncomplete) // bytes are never a missing file
        __builtin_trap();
    if (r == TranscodingOk && (m.funztab[FxTableP][tablep::StopCount] < 20 || m.funztab[FxTableP][tablep::ExpressionTotal] < 3))
        __builtin_trap();
    return 0;
}
