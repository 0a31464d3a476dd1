#pragma once
// A small installation for the line editor's tests: two keyboards of 61 and
// 30 keys, twenty stops (stop 7 a coupler), two output groups of 61 and 10
// outputs, and every text key the editor uses showing as "<KEY>".

#include "combinations/core/lineexchange.h"
#include "model/cells.h"
#include "model/model.h"
#include "model/project.h"

#include <memory>

namespace marlune::testing {

inline constexpr int kCouplerStop = 7;

inline std::unique_ptr<Model> lineEditorModel()
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    m->cfgset[6] = "0";
    m->prffile = "ORG.PRF";
    m->tasttab[tast::Count] = 2;
    m->tasttab[tastrecBase(1) + tastrec::Keys] = 61;
    m->tasttab[tastrecBase(2) + tastrec::Keys] = 30;
    m->tastname[0] = "t1   Great";
    m->tastname[1] = "t2   Swell";
    m->regtab[reg::Count] = 20;
    m->regname[4] = "r5   Octave";
    m->regname[11] = "r12  Flute";
    m->couplertab[coupler::Stop][0] = kCouplerStop;
    m->grptab[0][grp::Count] = 2;
    m->grptab[0][grprecBase(1) + grprec::Outputs] = 61;
    m->grptab[0][grprecBase(2) + grprec::Outputs] = 10;
    for (const char *k : {"COMPCTU", "CORG", "COMSEL", "COMBP", "TASNUM", "GRPUSC", "REGCAP", "msgergen",
                          "msgcorrez", "msgcom1", "msgcom2", "msgcom3", "msgcom3a", "msgelcom", "msgannull",
                          "STRVNSEL", "STRVPSEL"})
        m->ling.lingtext[k] = std::string("<") + k + ">";
    return m;
}

// Hands a line to the editor as the combination-lines window does.
inline void handOverLine(Model &m, const EditorLine &line, int group, int lineNumber)
{
    LineExchange(m.xchgblk).handOver(line, group, lineNumber);
}

inline EditorLine makeLine(int keyboard, int first, int last, int output, std::array<int, 6> stops,
                           int selector = 0, int kind = LineOrdinary)
{
    EditorLine l;
    l.keyboard = keyboard;
    l.firstKey = first;
    l.lastKey = last;
    l.firstOutput = output;
    l.stops = stops;
    l.selector = selector;
    l.kind = kind;
    return l;
}

} // namespace marlune::testing
