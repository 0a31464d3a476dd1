// The line editor meets two kinds of outside data: the marker layout of the
// settings file and combination lines read from a number file, handed over
// in the exchange block. Whatever they hold, the editor must open, build its
// strips and write a line back without leaving its tables.
#include "combinations/core/lineeditor.h"
#include "model/project.h"
#include "tests/support/recordingplatform.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

using namespace marlune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static std::unique_ptr<Model> base = [] {
        auto m = std::make_unique<Model>();
        initproject(*m, ProjectReset::Everything);
        return m;
    }();
    constexpr std::size_t words = 24;
    if (size < words * 2)
        return 0;
    // One working model, reset from the base in the parts the editor and
    // this target write: copying the whole model, language table included,
    // would cost more than the editor.
    static const std::unique_ptr<Model> work = std::make_unique<Model>(*base);
    Model *const m = work.get();
    static_cast<ProjectTables &>(*m) = *base;
    static_cast<ProjectFiles &>(*m) = *base;
    static_cast<RunningState &>(*m) = *base;
    m->cfgset = base->cfgset;
    Cell cells[words];
    std::memcpy(cells, data, sizeof cells);
    for (int i = 0; i < 17; ++i)
        m->xchgblk[i] = cells[i];
    m->tasttab[tast::Count] = cells[17];
    m->tasttab[tastrecBase(1) + tastrec::Keys] = cells[18];
    m->regtab[reg::Count] = cells[19];
    m->grptab[0][grprecBase(1) + grprec::Outputs] = cells[20];
    m->funztab[FxMemorySelectors][memsel::Selectors] = cells[21];
    m->couplertab[coupler::Stop][0] = cells[22];
    m->ctustyle = cells[23] & 1;
    m->cfgset[6] = (cells[23] & 2) ? m->serviceCode : "0";
    m->cfgset[1] = std::string(reinterpret_cast<const char *>(data) + sizeof cells, size - sizeof cells);

    for (int g = 0; g <= 8; ++g)
        parsemarkers(m->cfgset[1], g);

    LineEditor ed(*m);
    for (Picker p : {Picker::FirstKey, Picker::LastKey, Picker::FirstOutput})
        ed.clickStrip(p, static_cast<int>(cells[0] & 0x7f));
    ed.typePicker(Picker::FirstOutput, m->cfgset[1]);
    ed.switchStyle();
    RecordingPlatform p;
    p.defaultReply = MsgResult::Yes;
    ed.series(p);
    ed.accept(p);
    return 0;
}
