#pragma once
// The stop names the tests of the stop lists give a console, and the
// insert gesture those lists share.

#include "model/cells.h"
#include "model/model.h"
#include "model/project.h"

#include <string>
#include <vector>

namespace marlune::testing {

// "r7   Stop 7": the entry the name lists hold for stop s.
inline std::string stopEntry(int s) { return nameSlotPrefix('r', s) + "Stop " + std::to_string(s); }

inline std::vector<std::string> stopEntries(const std::vector<int> &stops)
{
    std::vector<std::string> out;
    for (int s : stops)
        out.push_back(stopEntry(s));
    return out;
}

// The stops that have an output in organ body `body`, in their order: its
// row of regusc up to the first empty position.
inline std::vector<int> bodyRow(const Model &m, int body)
{
    std::vector<int> out;
    for (int p = 0; p <= regusc::StopsLast && m.regusc[body][p] != kUnset; ++p)
        out.push_back(m.regusc[body][p]);
    return out;
}

// Click on a stop, Insert, click on a row: the stop goes before that row.
template <class Editor>
void insertBefore(Editor &ed, int stop, int row)
{
    ed.clickStop(stop);
    ed.armInsert();
    ed.clickRow(row);
}

} // namespace marlune::testing
