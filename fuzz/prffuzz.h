#pragma once
// Shared by the project file's two fuzz targets (the read alone, and the
// read, write and read-back): what a read of a project file can change.

#include "model/model.h"

namespace marlune::fuzzing {

// A read that gets past the tag line sets every entry of the file from the
// file alone; the order lists are what it falls back to when the keys are
// of no use, so they are all a read finds of an earlier one.
[[gnu::noinline]] inline void resetPrfLists(Model &m, const Model &from)
{
    m.ingrlist = from.ingrlist;
    m.usclist = from.usclist;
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

} // namespace marlune::fuzzing
