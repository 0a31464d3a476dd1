#pragma once
// A small project that passes the configuration test, for transmissions:
// two keyboards, 20 tilting-tablet stops with their table P rows, one
// output group of 61 outputs with two combination lines.

#include "model/cells.h"
#include "model/project.h"
#include "support/emptyproject.h"

#include <algorithm>
#include <array>
#include <memory>

namespace marlune::testing {

inline std::unique_ptr<Model> transmissionProject()
{
    auto m = emptyProject();
    m->prjbase = "DEMO";
    m->prffile = "DEMO.PRF";
    m->numfile = "DEMO.NUM";
    m->ascfile = "DEMO.ASC";
    m->ncons = 1;
    m->ncorg = 1;
    m->tasttab[tast::Count] = 2;
    m->tasttab[tastrecBase(1)] = 61;
    m->tasttab[tastrecBase(2)] = 61;
    m->regtab[reg::Count] = 20;
    m->regtab[reg::ControlKind] = 1;
    m->tabprows = inittabprows(*m);
    m->regusc[0][0] = 1;
    m->grptab[0][grp::Count] = 1;
    const int g = grprecBase(1);
    m->grptab[0][g] = 2, m->grptab[0][g + 1] = 61, m->grptab[0][g + 2] = 0, m->grptab[0][g + 3] = 60;
    const std::array<std::array<Cell, kLineWords>, 2> lines{{{1, 1, 61, 1, 0, 12, 0, 5, 0, 0, 0, 0, 0, 0},
                                                            {2, 1, 61, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}}};
    for (int i = 0; i < 2; ++i)
        std::copy(lines[i].begin(), lines[i].end(), m->ctutab[0].data() + lineBase(i + 1));
    m->cfgset[0] = " 5000  2500";
    return m;
}

} // namespace marlune::testing
