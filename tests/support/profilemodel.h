#pragma once
// A model with the language texts the profile editors read and a base
// profile that names every kind once, reset to an empty project.

#include "model/model.h"
#include "model/project.h"
#include "kindkey.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace marlune::testing {

inline std::string inputKind(int n) { return n == 14 ? "Reserve" : "in " + kindKey("", n); }
inline std::string outputKind(int n) { return n == 16 ? "Reserve" : "out " + kindKey("", n); }

// The rows of an order list up to its first empty row.
inline std::vector<std::string> orderRows(const std::array<std::string, 49> &list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < kOrderEntries && !list[i].empty(); ++i)
        rows.push_back(list[i]);
    return rows;
}

inline std::unique_ptr<Model> profileModel()
{
    auto m = std::make_unique<Model>();
    auto &t = m->ling.lingtext;
    for (int n = 1; n <= 24; ++n) {
        t[kindKey("INPOR", n)] = inputKind(n);
        t[kindKey("OUTOR", n)] = outputKind(n);
    }
    t["RISERS"] = "Reserve";
    for (int n : {1, 2, 3, 5, 10, 20, 40})
        t["RISER" + std::to_string(n)] = "Reserve " + std::to_string(n);
    t["msgannull"] = "Drop the changes?";
    t["maxlab"] = "max";
    t["PRORDI"] = "Input order";
    t["PRORDO"] = "Output order";
    t["PROFMOD"] = "Project profile";
    t["PROBASE"] = "Base profile";
    t["PROMOD"] = "Names: ";
    t["REGCAP"] = "Stops";
    t["TASCAP"] = "Keyboards";
    t["GRPUSC"] = "Output groups";
    t["PROPRD"] = "Spare";
    t["PROIMP"] = "Import the names";
    t["CORG"] = "Organ body "; // with its blank, as the shipped files have it
    int in = 0, out = 0;
    for (int n = 1; n <= 24; ++n) {
        if (n != 14)
            m->baseingrlist[in++] = inputKind(n);
        if (n != 16)
            m->baseusclist[out++] = outputKind(n);
    }
    initproject(*m, ProjectReset::Everything);
    m->prffile = "ORGAN.PRF";
    return m;
}

} // namespace marlune::testing
