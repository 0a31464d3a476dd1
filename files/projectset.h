#pragma once
// Moving a whole project between memory and its file set, and turning a path
// chosen in a file dialog into the project folder and file names.
//
// A project is <base>.PRF, <base>.NUM, <base>.ASC and one <base>.NU<n> per
// further organ body, all in one folder. The file routines find each file
// there whatever the letter case of its name and write an existing file
// under the name it has.

#include "files/textio.h"
#include "model/addresses.h"
#include "model/model.h"
#include "model/textform.h"
#include "platform/core/platform.h"

#include <string>

namespace marlune {

// How the start-up picture leaves: at once, or wiped away from its edges.
enum class WipeMode { AtOnce, Animated };

// What the file commands need from the program around them. The defaults do
// what the core alone can do; the main window overrides the hooks that touch
// its widgets, tests override the file routines to make them fail.
class FileCommandHost {
public:
    virtual ~FileCommandHost() = default;

    // The project file routines; each returns 0 or the run-time error number
    // and reads or writes prjdir followed by the name. A save writes each
    // file into `staged`, which puts them all in place together.
    virtual int readprffile(Model &m, Platform &p, const std::string &name);
    virtual int readnumfile(Model &m, Platform &p, const std::string &name);
    virtual int readascfile(Model &m, Platform &p, const std::string &name);
    virtual int writeprffile(Model &m, Platform &p, const std::string &name, StagedWrites &staged);
    virtual int writenumfile(Model &m, Platform &p, const std::string &name, StagedWrites &staged);
    virtual int writeascfile(Model &m, Platform &p, const std::string &name, StagedWrites &staged);
    // The number files of organ bodies 2 to ncorg ("") or of one of them.
    virtual int readcorgfiles(Model &m, Platform &p, const std::string &name);
    virtual int writecorgfiles(Model &m, Platform &p, const std::string &name, StagedWrites &staged);
    // The settings file; 0 or the run-time error number.
    virtual int writesettings(Model &m, Platform &p);

    // Recomputes and shows the addresses, or empties the lists; the default
    // does the model's part.
    virtual void refreshlists(Model &m, ListRefresh refresh);
    // Recomputes the organ addresses of one organ body, showing them or not;
    // the default recomputes them.
    virtual void assignusccorg(Model &m, int body, bool display);

    // Shows the project-structure window modally through the dispatcher.
    virtual void openProjectStructure() {}
    virtual void setTitle(const NamedText & /*title*/) {}
    // Removes the start-up picture.
    virtual void wipestart(WipeMode /*mode*/) {}
    // Hides the tooltip box and forgets a pending tooltip.
    virtual void hideTooltip() {}
    // The open dialog is about to show (true: stop the menu timer, disable
    // the strip's pictures) or has closed (false: the timer runs again).
    virtual void fileDialogShown(bool /*shown*/) {}
    // Selects the option button of organ body 1.
    virtual void selectFirstBody() {}
    // Ends the program.
    virtual void quit() {}
};

// Result codes of checkprojpath.
enum ProjPathResult : int { PathAccepted = 0, PathFolderRefused = 1, PathNoFileName = 2, PathBadExtension = 3 };

// Turns a chosen path into prjdir (with a trailing "/"), prjbase, prffile,
// numfile and ascfile, asking before it creates missing folders. A refused
// path clears the file names only: the tables and modified flags stay.
int checkprojpath(Model &m, Platform &p, const std::string &path);

// Reads the project the file names name. When its project file does not
// exist, asks whether to start a new one and opens the structure window for
// it. A failed read is reported and leaves the empty project. Returns 0 or
// the error number of the read that failed.
int loadproject(Model &m, Platform &p, FileCommandHost &host);

// Writes the open project under its file names: every file to a temporary
// first, then all put in place together (StagedWrites). A failure is
// reported, naming the file that failed; the project stays open with its
// names and modified flags, and the files on disk are the previous ones
// (a file the save would have created is not there). After a successful
// save, number files the structure window gave up are deleted. Returns 0 or
// the error number of the write that failed.
int saveproject(Model &m, Platform &p, FileCommandHost &host);

// Whether project file `name` exists in prjdir, whatever its letter case.
bool projectFileExists(const Model &m, const std::string &name);

// The file error message: base name, the file's label (" .NUM"), the number.
void reportFileError(Model &m, Platform &p, const std::string &label, int err);

} // namespace marlune
