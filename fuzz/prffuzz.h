#pragma once
// Shared by the project file's two fuzz targets (the read alone, and the
// read, write and read-back): what a read of a project file can change.

#include "model/model.h"

#include <array>
#include <cstddef>
#include <string>

namespace marlune::fuzzing {

// Puts back the entries of a table that differ from `from`'s. Most inputs
// leave most entries as they found them, and a test costs less than a
// library copy.
template <std::size_t N>
void resetChangedStrings(std::array<std::string, N> &table, const std::array<std::string, N> &from)
{
    for (std::size_t i = 0; i < N; ++i) {
        std::string &entry = table[i];
        const std::string &was = from[i];
        const std::size_t n = entry.size();
        bool same = n == was.size();
        for (std::size_t k = 0; same && k < n; ++k)
            same = entry[k] == was[k];
        if (!same)
            entry = was;
    }
}

// A read that gets past the tag line sets every entry of the file from the
// file alone; the order lists are what it falls back to when the keys are
// of no use, so they are all a read finds of an earlier one.
[[gnu::noinline]] inline void resetPrfLists(Model &m, const Model &from)
{
    resetChangedStrings(m.ingrlist, from.ingrlist);
    resetChangedStrings(m.usclist, from.usclist);
}

// Everything the reader can change, for the rare refused file, which would
// otherwise leave the entries of the input before it in place.
[[gnu::noinline]] inline void resetPrfAll(Model &m, const Model &from)
{
    resetPrfLists(m, from);
    m.prfver = from.prfver;
    m.regname = from.regname;
    m.tastname = from.tastname;
    m.grpname = from.grpname;
    m.ingrkeys = from.ingrkeys;
    m.usckeys = from.usckeys;
    m.prjset = from.prjset;
}

// Gives back the heap blocks that long lines left in a table's strings,
// and empties those strings.
template <std::size_t N>
void resetLongStrings(std::array<std::string, N> &table)
{
    for (std::string &entry : table)
        if (entry.capacity() > std::string().capacity())
            std::string().swap(entry);
}

// Run after each input, once its checks are done. libFuzzer runs an input
// again to look for a leak whenever it took more heap blocks than it gave
// back, and a long line's block was only given back when a later input
// shortened that entry: most inputs with a long line ran twice. The next
// read sets every entry anew (or, refused, gets all of them back), so what
// is emptied here is never looked at.
[[gnu::noinline]] inline void resetLongEntries(Model &m)
{
    for (auto &body : m.grpname)
        resetLongStrings(body);
    resetLongStrings(m.regname);
    resetLongStrings(m.tastname);
    resetLongStrings(m.ingrlist);
    resetLongStrings(m.usclist);
    resetLongStrings(m.ingrkeys);
    resetLongStrings(m.usckeys);
    resetLongStrings(m.prjset);
}

} // namespace marlune::fuzzing
