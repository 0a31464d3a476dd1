/*
 * Turns a chosen path into the project's folder and file names, then loads or saves the whole set
 * of files. checkprojpath fills the name fields that loadproject and saveproject work from, so it
 * runs before them when the path is new. Both go through the FileCommandHost routines file by
 * file, stop at the first error and keep a label in step, so that the message names the right
 * file. A failed load ends in a full reset; a save puts its staged files in place only after the
 * last one is written.
 */
#include "files/projectset.h"

#include "files/ascfile.h"
#include "files/numfile.h"
#include "files/prffile.h"
#include "files/projectio.h"
#include "files/settings.h"
#include "files/textio.h"
#include "model/addresses.h"
#include "model/errors.h"
#include "model/project.h"
#include "model/textform.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include <sys/stat.h>

namespace marlune {

// ---- defaults of the host ----------------------------------------------

int FileCommandHost::readprffile(Model &m, Platform &p, const std::string &name)
{
    // The namespace must be spelled out: inside the class the plain name finds this member, which
    // hides the free function.
    return marlune::readprffile(m, p, name);
}
int FileCommandHost::readnumfile(Model &m, Platform &p, const std::string &name)
{
    return marlune::readnumfile(m, p, name);
}
int FileCommandHost::readascfile(Model &m, Platform &p, const std::string &name)
{
    return marlune::readascfile(m, p, name);
}
int FileCommandHost::writeprffile(Model &m, Platform &p, const std::string &name, StagedWrites &staged)
{
    // Handing on the staging object makes the file wait for saveproject's commit instead of
    // replacing the old one now.
    return marlune::writeprffile(m, p, name, &staged);
}
int FileCommandHost::writenumfile(Model &m, Platform &p, const std::string &name, StagedWrites &staged)
{
    return marlune::writenumfile(m, p, name, &staged);
}
int FileCommandHost::writeascfile(Model &m, Platform &p, const std::string &name, StagedWrites &staged)
{
    return marlune::writeascfile(m, p, name, &staged);
}
int FileCommandHost::readcorgfiles(Model &m, Platform &p, const std::string &name)
{
    return marlune::readcorgfiles(m, p, name);
}
int FileCommandHost::writecorgfiles(Model &m, Platform &p, const std::string &name, StagedWrites &staged)
{
    return marlune::writecorgfiles(m, p, name, &staged);
}
int FileCommandHost::writesettings(Model &m, Platform &p) { return marlune::writesettings(m, p); }

void FileCommandHost::refreshlists(Model &m, ListRefresh refresh) { marlune::refreshlists(m, refresh); }

void FileCommandHost::assignusccorg(Model &m, int body, bool) { marlune::assignusccorg(m, body); }

// ---- names --------------------------------------------------------------

bool projectFileExists(const Model &m, const std::string &name)
{
    // An empty name counts as a missing file, so loadproject then asks about a new project.
    return !name.empty() && fileExists(projectFilePath(m, name));
}

void reportFileError(Model &m, Platform &p, const std::string &label, int err)
{
    p.message(m.text("msgfileerrg") + "  " + displayPath(m.prjbase) + label + ": " + printForm(err), MsgButtons::Ok,
              MsgIcon::Warning, m.text("msgboxfile"));
}

// ---- checkprojpath ------------------------------------------------------

int checkprojpath(Model &m, Platform &p, const std::string &chosen)
{
    std::string path = chosen;
    const size_t f = path.find_last_of('/');
    const size_t d = path.find_last_of('.');
    const bool hasSlash = f != std::string::npos;

    if (hasSlash) {
        const std::string folder = path.substr(0, f); // without its last "/"
        // The folder levels: the path up to each "/" of the folder part.
        std::vector<std::string> levels;
        // Runs up to and including the last "/", so the full folder is the last level:
        // "/a/b/x.PRF" gives "/a" and "/a/b". The "/" at index 0 is skipped, so a file directly in
        // the root gives no levels and no question.
        for (size_t i = 0; i <= f; ++i)
            if (path[i] == '/' && i > 0)
                levels.push_back(path.substr(0, i));
        size_t missing = levels.size();
        for (size_t i = 0; i < levels.size(); ++i)
            if (!dirExists(levels[i])) {
                missing = i;
                break;
            }
        // missing still equals the number of levels when no level was found absent.
        if (missing == levels.size()) {
            m.prjdir = folder;
        } else {
            std::string q = m.text("msgnodir") + displayPath(path.substr(0, f + 1)) + " ?";
            if (p.message(q, MsgButtons::YesNo, MsgIcon::Question, m.text("msgboxfile")) != MsgResult::Yes) {
                initproject(m, ProjectReset::FileNamesOnly);
                return PathFolderRefused;
            }
            // Goes from the outermost missing level inwards, since mkdir needs the parent to
            // exist. With only "/a" present, "/a/b/c/x.PRF" starts at index 1 and makes "/a/b",
            // then "/a/b/c".
            for (size_t i = missing; i < levels.size(); ++i) {
                // A failed mkdir is accepted if the folder is there after all, for example because
                // another program made it meanwhile. Levels made before a real failure stay on
                // disk.
                if (::mkdir(levels[i].c_str(), 0777) != 0 && !dirExists(levels[i])) {
                    int err = errorFromErrno(errno);
                    p.message(m.text("msgfileerrg") + "  " + displayPath(levels[i]) + ": " + printForm(err), MsgButtons::Ok,
                              MsgIcon::Warning, m.text("msgboxfile"));
                    initproject(m, ProjectReset::FileNamesOnly);
                    return PathFolderRefused;
                }
            }
            m.prjdir = folder;
        }
    }
    m.prjdir += "/";

    if (path.empty() || path.back() == '/') {
        initproject(m, ProjectReset::FileNamesOnly);
        return PathNoFileName;
    }
    // A dot before the last "/" belongs to a folder name: "/a.b/x" has no extension and becomes
    // "/a.b/x.PRF".
    const bool dotInFilePart = d != std::string::npos && (!hasSlash || d > f);
    if (dotInFilePart) {
        if (toUpperAscii(path.substr(d)) != ".PRF") {
            p.message(m.text("msgfileername") + ".PRF", MsgButtons::Ok, MsgIcon::Information, m.text("msgboxfile"));
            initproject(m, ProjectReset::FileNamesOnly);
            return PathBadExtension;
        }
    } else {
        path += ".PRF";
    }
    if (!hasSlash)
        return PathAccepted;

    std::string file = path.substr(f + 1);
    // Cuts at the last dot, so "a.b.PRF" keeps the base "a.b". The dot is certain to be there,
    // because the extension was checked or added above.
    m.prjbase = file.substr(0, file.find_last_of('.'));
    m.prffile = file;
    m.numfile = m.prjbase + ".NUM";
    m.ascfile = m.prjbase + ".ASC";
    return PathAccepted;
}

// ---- loadproject --------------------------------------------------------

int loadproject(Model &m, Platform &p, FileCommandHost &host)
{
    initproject(m, ProjectReset::KeepFileNames);
    // A deletion still pending belongs to the structure that was in memory; it must not carry over
    // to the project read now.
    m.surplusBodyFilesFrom = 0;
    m.surplusBodyFilesBase.clear();

    if (!projectFileExists(m, m.prffile)) {
        std::string q = m.text("msgnuovofile") + " " + displayPath(m.prffile);
        if (p.message(q, MsgButtons::YesNo, MsgIcon::Question, m.text("msgboxfile")) == MsgResult::Yes) {
            m.sysmode = -1;
            host.openProjectStructure();
        } else {
            initproject(m, ProjectReset::Everything);
        }
        // Both answers return 0: a missing project file is not a read error.
        return 0;
    }

    std::string label = " .PRF";
    int r = host.readprffile(m, p, m.prffile);

    // A value that does not fit becomes -1, which the checks below turn into 1 for ncons and
    // ncorg. They run even after a failed read, so the counts are in range either way.
    auto setting = [&](int i) {
        long long v = numericValue(m.prjset[i]);
        return fitsCell(v) ? static_cast<int>(v) : -1;
    };
    m.ncons = setting(0);
    m.ncorg = setting(1);
    m.sysmode = setting(2);
    if (m.ncons != 1)
        m.ncons = 1;
    if (m.ncorg < 1 || m.ncorg > kMaxBodies)
        m.ncorg = 1;

    if (r == 0) {
        label = " .NUM";
        r = host.readnumfile(m, p, m.numfile);
    }
    if (r == 0) {
        label = " .ASC";
        r = host.readascfile(m, p, m.ascfile);
    }
    // ncorg must be settled by now, because it tells how many body files belong to the project.
    if (r == 0) {
        label = " .NUx";
        r = host.readcorgfiles(m, p, "");
    }

    // Compares the stored text exactly, so "1" passes but " 1" does not. A project saved with
    // sysmode -1 stores "-1" and, read back so, opens the structure window again.
    const std::string &mode = m.prjset[prj::SystemMode];
    if (mode != "0" && mode != "1" && mode != "2") {
        m.sysmode = -1;
        // The structure window describes a project that was read; over the
        // remains of a failed read it would only invite saving them.
        if (r == 0)
            host.openProjectStructure();
    }

    // The reset comes before the refresh below, so the lists are rebuilt from the empty project
    // and not from a partly read one.
    if (r != 0) {
        reportFileError(m, p, label, r);
        initproject(m, ProjectReset::Everything);
    }

    m.corgsel = 0;
    host.selectFirstBody();
    host.refreshlists(m, ListRefresh::Recompute);
    return r;
}

// ---- saveproject --------------------------------------------------------

namespace {

// Deletes the number files that a smaller structure gave up, now that the
// smaller project is on disk. A file that cannot go is reported and stays
// marked, so the next save tries again.
void deleteSurplusBodyFiles(Model &m, Platform &p)
{
    // The mark counts only for the project it was set for; under another folder or base name the
    // same numbers would hit files of a different project.
    if (m.surplusBodyFilesFrom < 1 || m.surplusBodyFilesBase != m.prjdir + m.prjbase)
        return;
    // The structure may have grown again since the mark was set. With the mark at 2 and ncorg 3,
    // .NU1 and .NU2 are in use, so deletion starts at 3.
    int from = std::max(m.surplusBodyFilesFrom, m.ncorg);
    int failedFrom = 0;
    for (int k = from; k <= 4; ++k) {
        std::string path = findCaseInsensitive(m.prjdir, organBodyFileName(m, k));
        if (path.empty())
            continue;
        if (std::remove(path.c_str()) != 0) {
            reportFileError(m, p, " .NU" + std::to_string(k), errorFromErrno(errno));
            // Keeps the lowest number that failed. If .NU2 stays and .NU3 goes, the next save
            // starts at 2 again and passes over the absent .NU3.
            if (failedFrom == 0)
                failedFrom = k;
        }
    }
    m.surplusBodyFilesFrom = failedFrom;
    if (failedFrom == 0)
        m.surplusBodyFilesBase.clear();
}

// How the file error message names one file of the project: " ." and its
// extension (" .NUM", " .NU2").
std::string fileLabel(const std::string &path)
{
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot in a folder name is no extension: "/a.b/x" gives " .", while "/a/x.num" gives " .NUM".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return " .";
    return " ." + toUpperAscii(path.substr(dot + 1));
}

} // namespace

int saveproject(Model &m, Platform &p, FileCommandHost &host)
{
    // loadproject takes the three values back from these texts, so they must match the fields
    // before the .PRF file is written.
    m.prjset[prj::Consoles] = std::to_string(m.ncons);
    m.prjset[prj::OrganBodies] = std::to_string(m.ncorg);
    m.prjset[prj::SystemMode] = std::to_string(m.sysmode);

    std::string label = " .PRF";
    // Every file of the project goes to its temporary first; only when all
    // are written do they replace the old ones together.
    StagedWrites staged;
    // Without a project name there is no file to write.
    int r = m.prjbase.empty() ? ErrPathNotFound : host.writeprffile(m, p, m.prffile, staged);
    if (r == 0) {
        label = " .ASC";
        if (!m.ascfile.empty())
            r = host.writeascfile(m, p, m.ascfile, staged);
    }
    if (r == 0) {
        label = " .NUM";
        if (!m.numfile.empty())
            r = host.writenumfile(m, p, m.numfile, staged);
    }
    if (r == 0 && m.ncorg >= 2 && m.ncorg <= kMaxBodies) {
        // Bodies count from 0 and body 0 has no .NU file: ncorg 3 writes .NU1 and .NU2.
        for (int n = 1; n <= m.ncorg - 1; ++n) {
            label = " .NU" + std::to_string(n);
            // Each body's addresses are recomputed just before its file is written, without
            // showing them.
            host.assignusccorg(m, n, false);
            r = host.writecorgfiles(m, p, organBodyFileName(m, n), staged);
            if (r != 0)
                break;
        }
        // Also reached after a break, so a failed write does not leave the model with the
        // addresses of a further body.
        host.assignusccorg(m, 0, true);
    }

    if (r == 0) {
        r = staged.commit();
        // The label still names the last file written, but the commit can fail on another one, so
        // it is taken from the failed path.
        if (r != 0)
            label = fileLabel(staged.failedPath());
    }
    if (r == 0) {
        // Runs only after the commit: a failed save leaves the old, larger project on disk, which
        // still needs these files.
        deleteSurplusBodyFiles(m, p);
        return 0;
    }
    reportFileError(m, p, label, r);
    return r;
}

} // namespace marlune
