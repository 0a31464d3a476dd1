#pragma once
// The project-profile window: the project's orders of input and output
// kinds with their reserve rows, and the names of its stops (couplers
// included), keyboards and the output groups of the current organ body.

#include "setup/qt/profiledialog.h"

namespace marlune {

class ProjectProfileWindow : public ProfileDialog {
    Q_OBJECT
public:
    ProjectProfileWindow(Model &m, Platform &p, QWidget *parent = nullptr);

    ProjectProfileEditor &editor() { return editor_; }

    QLabel *label3 = nullptr;
    ProfileList *list3 = nullptr;

private:
    void refresh();

    ProjectProfileEditor editor_;
};

// Shows the window modally (window code 13).
void openProjectProfileWindow(Model &m, Platform &p, QWidget *parent);

} // namespace marlune
