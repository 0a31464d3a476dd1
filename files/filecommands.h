#pragma once
// The file commands of the main window: New and Open (one command), Save,
// Save As, Exit, and the reopening of the last project at start-up.

#include "files/projectset.h"
#include "model/model.h"
#include "platform/core/platform.h"

#include <string>

namespace marlune {

enum FileCommand : int {
    FileReopen = -1,
    FileNew = 0,
    FileOpen = 1,
    FileSave = 2,
    FileSaveAs = 3,
    FileExit = 5,
};

// Runs one file command; a code outside the table does nothing. A save that
// fails stops the command that asked for it (Exit does not end the program,
// New and Open do not go on), and the project stays open and modified.
void runfilecmd(Model &m, Platform &p, FileCommandHost &host, FileCommand command);

// The main window's title after a file command: the prefix, the project's
// folder, a blank and the project file name. The folder shows as it is on
// disk: lower-cased it would name a folder that does not exist here.
NamedText fileTitle(const Model &m);

// The open dialog of New and Open, preset to the last project path. A path
// whose folder does not exist here (a path from a Windows machine, or the
// first start's default) opens the dialog in the user's home folder. The
// dialog carries the caption of the command that opened it (New or Open).
FileDialogRequest openProjectRequest(const Model &m, int command = FileOpen);
// The save dialog of Save As, in the project's folder.
FileDialogRequest saveAsRequest(const Model &m);

} // namespace marlune
