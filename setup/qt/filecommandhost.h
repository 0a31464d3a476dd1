#pragma once
// The file commands as the main window runs them: their window-side steps
// (lists, title, timer, strip, wipe, dispatcher, end of the program) go to
// the main window.

#include "files/projectset.h"

namespace marlune {

class MainWindow;

class MainWindowFileHost : public FileCommandHost {
public:
    explicit MainWindowFileHost(MainWindow &w) : w_(w) {}

    void refreshlists(Model &m, ListRefresh refresh) override;
    void assignusccorg(Model &m, int body, bool display) override;
    void openProjectStructure() override;
    void setTitle(const NamedText &title) override;
    void wipestart(WipeMode mode) override;
    void hideTooltip() override;
    void fileDialogShown(bool shown) override;
    void selectFirstBody() override;
    void quit() override;

private:
    MainWindow &w_;
};

} // namespace marlune
