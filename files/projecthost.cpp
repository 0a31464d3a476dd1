// The address defaults of the file commands' host. They live apart from
// the file defaults because the address and project-file headers each
// define order-list names of their own.

#include "files/projectset.h"
#include "model/addresses.h"

namespace marlune {

void FileCommandHost::refreshlists(Model &m, int mode) { marlune::refreshlists(m, mode); }

void FileCommandHost::assignusccorg(Model &m, int body, bool) { marlune::assignusccorg(m, body); }

} // namespace marlune
