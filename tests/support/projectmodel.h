#pragma once
// Models for the project file tests: a small language table with the kind
// texts, and a project that fills every table and name with distinct values.

#include "model/model.h"
#include "model/cells.h"
#include "model/project.h"
#include "kindkey.h"

#include <cstdio>
#include <memory>
#include <string>

namespace marlune::testing {

// Kind texts "in 01".."in 24" and "out 01".."out 24", the reserve kinds
// "Reserve"; base orders of all kinds in key order.
inline std::unique_ptr<Model> languageModel()
{
    auto m = std::make_unique<Model>();
    for (int k = 1; k <= 24; ++k) {
        char num[4];
        std::snprintf(num, sizeof num, "%02d", k);
        m->ling.lingtext[kindKey("INPOR", k)] = std::string("in ") + num;
        m->ling.lingtext[kindKey("OUTOR", k)] = std::string("out ") + num;
    }
    m->ling.lingtext["INPOR14"] = "Reserve";
    m->ling.lingtext["OUTOR16"] = "Reserve";
    for (int k = 1; k <= 24; ++k) {
        m->baseingrlist[k - 1] = m->text(kindKey("INPOR", k));
        m->baseusclist[k - 1] = m->text(kindKey("OUTOR", k));
    }
    initproject(*m, ProjectReset::Everything);
    return m;
}

// A project with every table, name and setting filled: values from -40 to
// 1000 with unset tails, names holding bytes above 127 and the table P
// separator, five organ bodies.
inline std::unique_ptr<Model> populatedModel(int bodies = 5)
{
    auto m = languageModel();
    unsigned seed = 12345;
    auto next = [&](int span) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(span));
    };
    auto fill = [&](Cell *cells, int size, int used) {
        for (int i = 0; i < size; ++i)
            cells[i] = i < used ? static_cast<Cell>(next(1041) - 40) : kUnset;
    };
    fill(m->regtab.data(), kRegtabSize, 21);
    m->regtab[reg::Count] = 200;
    fill(m->tasttab.data(), kTasttabSize, 90);
    m->tasttab[tast::Count] = 8;
    for (int f = 0; f < kFunzRows; ++f)
        fill(m->funztab[f].data(), kFunzParams, 10 + 17 * f);
    for (int b = 0; b < bodies; ++b) {
        fill(m->grptab[b].data(), kGrptabSize, 1 + 8 * 20);
        fill(m->ctutab[b].data(), kCtutabSize, 1 + 14 * (300 + 50 * b));
        fill(m->regusc[b].data(), kReguscSize, 200);
        m->regusc[b][300] = -7; // a negative value ends no section
        for (int g = 0; g < 32; ++g)
            m->grpname[b][g] = nameSlotPrefix('g', g + 1) + "Gr\xe9" + std::to_string(b) + "/" + std::to_string(g);
    }
    for (int i = 0; i < kMaxStops; ++i)
        m->regname[i] = nameSlotPrefix('r', i + 1) + "Bourdon \xb3" + std::to_string(i);
    for (int i = 0; i < kMaxKeyboards; ++i)
        m->tastname[i] = nameSlotPrefix('t', i + 1) + "Manual, \"" + std::to_string(i) + "\"";
    for (int i = 0; i < 48; ++i)
        m->prjset[i] = i < 4 ? std::to_string(i) : "set " + std::to_string(i);
    m->prjset[prj::OrganBodies] = std::to_string(bodies);
    m->ncorg = bodies;
    m->ingrlist[23] = "Reserve 5";
    m->prjbase = "DEMO";
    m->prffile = "DEMO.PRF";
    m->numfile = "DEMO.NUM";
    m->ascfile = "DEMO.ASC";
    m->tabprows = inittabprows(*m);
    m->tabprows[0][6] = 'A';
    m->tabprows[1][7] = 'E';
    return m;
}

} // namespace marlune::testing
