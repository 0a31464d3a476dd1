#include "setup/qt/filecommandhost.h"

#include "files/filecommands.h"
#include "setup/qt/mainwindow.h"
#include "setup/qt/structurewindow.h"

#include <memory>

namespace marlune {

void MainWindowFileHost::refreshlists(Model &, int mode) { w_.refreshlists(mode); }

void MainWindowFileHost::assignusccorg(Model &m, int body, bool display)
{
    FileCommandHost::assignusccorg(m, body, display);
    // The lists show the current organ body, so a shown refresh redraws
    // them all rather than putting organ body 1's rows under its heading.
    if (display)
        w_.refreshlists(0);
}

void MainWindowFileHost::openProjectStructure() { w_.openwindow(WindowCode::ProjectStructure); }

void MainWindowFileHost::setTitle(const std::string &) { w_.setProjectTitle(); }

void MainWindowFileHost::wipestart(int mode) { w_.wipestart(mode); }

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

void registerFileCommands(MainWindow &w)
{
    w.hooks().windows.add(WindowCode::ProjectStructure, [&w] {
        StructureWindow dlg(w.model(), w.platform(), &w);
        dlg.exec();
    });
    auto host = std::make_shared<MainWindowFileHost>(w);
    w.hooks().fileCommand = [&w, host](FileCommand code) { runfilecmd(w.model(), w.platform(), *host, code); };
}

} // namespace marlune
