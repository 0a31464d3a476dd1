#include "setup/qt/filecommandhost.h"

#include "files/filecommands.h"
#include "setup/qt/mainwindow.h"
#include "platform/qt/qtplatform.h"

namespace marlune {

// The file commands name the refresh 0 (recompute) and 1 (empty), the
// wipe 0 (at once) and 4 (animated).
void MainWindowFileHost::refreshlists(Model &, ListRefresh refresh)
{
    w_.refreshlists(refresh);
}

void MainWindowFileHost::assignusccorg(Model &m, int body, bool display)
{
    FileCommandHost::assignusccorg(m, body, display);
    // The lists show the current organ body, so a shown refresh redraws
    // them all rather than putting organ body 1's rows under its heading.
    if (display)
        w_.refreshlists(ListRefresh::Recompute);
}

void MainWindowFileHost::openProjectStructure() { w_.openwindow(WindowCode::ProjectStructure); }

void MainWindowFileHost::setTitle(const NamedText &title) { w_.setWindowTitle(shownText(title)); }

void MainWindowFileHost::wipestart(WipeMode mode) { w_.wipestart(mode); }

void MainWindowFileHost::hideTooltip() { w_.hideTooltip(); }

void MainWindowFileHost::fileDialogShown(bool shown)
{
    if (shown) {
        w_.stopMenuTimer();
        w_.disableStripForDialog();
    } else {
        w_.startMenuTimer();
    }
}

void MainWindowFileHost::selectFirstBody() { w_.selectFirstOrganBody(); }

void MainWindowFileHost::quit() { w_.endProgram(); }

} // namespace marlune
