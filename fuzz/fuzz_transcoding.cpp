// A transcoding file comes from another project and may be anything: the
// configuration test reads it and must end in a fault message, never a crash.
#include "model/project.h"
#include "files/transcoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

using namespace marlune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A file of its own per process, gone again after every input.
    static const std::string path = "/tmp/marlune-fuzz-transcoding-" + std::to_string(getpid());
    if (FILE *f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }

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
    TranscodingResult r = readTranscoding(m, path);
    std::remove(path.c_str());
    if (r < TranscodingOk || r > TranscodingIncomplete)
        __builtin_trap();
    if (r == TranscodingOk && (m.funztab[FxTableP][255] < 20 || m.funztab[FxTableP][256] < 3))
        __builtin_trap();
    return 0;
}
