#include "files/filecommands.h"

#include "files/textio.h"
#include "model/project.h"
#include "model/textform.h"
#include "model/settingslist.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace marlune {

namespace {

bool anyModified(const Model &m) { return m.modnum != 0 || m.modtabp != 0 || m.modprf != 0; }

void clearModified(Model &m) { m.modnum = m.modtabp = m.modprf = 0; }

MsgResult askSave(Model &m, Platform &p)
{
    return p.message(m.text("msgregfile"), MsgButtons::YesNoCancel, MsgIcon::Question, m.text("msgboxfile"));
}

std::string homeFolder()
{
    if (const char *h = std::getenv("HOME"); h && *h)
        return h;
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

// Splits a stored path at its last separator. A path of this machine
// begins with "/" and only "/" separates its folders: a backslash there is
// a character of a name. A path stored on a Windows machine uses backslashes.
void splitStoredPath(const std::string &path, std::string &folder, std::string &name)
{
    const bool ownPath = !path.empty() && path[0] == '/';
    size_t cut = path.find_last_of(ownPath ? "/" : "/\\");
    if (cut == std::string::npos) {
        folder.clear();
        name = path;
    } else {
        folder = cut == 0 ? std::string("/") : path.substr(0, cut);
        name = path.substr(cut + 1);
    }
}

// A folder of this machine: absolute and present.
bool usableFolder(const std::string &folder) { return !folder.empty() && folder[0] == '/' && dirExists(folder); }

// A name with wildcards is a filter, not a file: the dialog's filter lists
// the projects already.
std::string presetName(const std::string &name)
{
    return name.find_first_of("*?") == std::string::npos ? name : std::string();
}

struct KeptNames {
    std::string prjdir, prjbase, prffile, numfile, ascfile;
    explicit KeptNames(const Model &m)
        : prjdir(m.prjdir), prjbase(m.prjbase), prffile(m.prffile), numfile(m.numfile), ascfile(m.ascfile)
    {
    }
    void restore(Model &m) const
    {
        m.prjdir = prjdir;
        m.prjbase = prjbase;
        m.prffile = prffile;
        m.numfile = numfile;
        m.ascfile = ascfile;
    }
};

void newOrOpen(Model &m, Platform &p, FileCommandHost &host, int command)
{
    if (anyModified(m)) {
        MsgResult a = askSave(m, p);
        if (a == MsgResult::Cancel)
            return;
        if (a == MsgResult::Yes) {
            // Saved while the lists still hold the output order, so the
            // further organ bodies are written with their addresses.
            if (saveproject(m, p, host) != 0)
                return;
            clearModified(m);
        }
    }

    host.refreshlists(m, ListRefresh::Empty);
    initproject(m, ProjectReset::Everything);
    m.surplusBodyFilesFrom = 0;
    m.surplusBodyFilesBase.clear();
    host.setTitle(fileTitle(m));

    // Emptied, so that the next reset takes both orders from the base profile.
    for (int i = 0; i < kOrderEntries; ++i) {
        m.ingrlist[i].clear();
        m.usclist[i].clear();
    }

    host.fileDialogShown(true);
    std::string chosen = p.openFile(openProjectRequest(m, command));
    host.fileDialogShown(false);
    if (chosen.empty())
        return;
    m.openpath = chosen;

    checkprojpath(m, p, m.openpath);
    initproject(m, ProjectReset::KeepFileNames);

    if (!m.prjbase.empty()) {
        loadproject(m, p, host);
        host.refreshlists(m, ListRefresh::Recompute);
        // The chosen path, even when the loader's reset has cleared openpath.
        if (chosen != lastProjectSetting(m)) {
            setLastProjectSetting(m, chosen);
            m.modcfg = kFlagTrue;
        }
    }
    host.setTitle(fileTitle(m));
    host.wipestart(WipeMode::Animated);
}

void saveAs(Model &m, Platform &p, FileCommandHost &host)
{
    const KeptNames kept(m);
    std::string chosen = p.saveFile(saveAsRequest(m));
    if (chosen.empty())
        return;
    m.openpath = chosen;
    int r = checkprojpath(m, p, m.openpath);

    bool write = false;
    if (r == PathAccepted) {
        write = true;
        if (projectFileExists(m, m.prffile)) {
            std::string q = displayPath(m.prjdir + m.prffile) + "\n" + m.text("msgfilesis");
            write = p.message(q, MsgButtons::YesNo, MsgIcon::Question, m.text("msgboxfile")) == MsgResult::Yes;
        }
    }
    if (write && saveproject(m, p, host) == 0)
        clearModified(m);
    else
        kept.restore(m); // the project still belongs to the files it came from
    host.setTitle(fileTitle(m));
}

void reopen(Model &m, Platform &p, FileCommandHost &host)
{
    m.openpath = lastProjectSetting(m);
    std::string folder, name;
    splitStoredPath(m.openpath, folder, name);
    // A last project of another machine (or none yet) is not looked for:
    // its folders would otherwise be offered for creation at every start.
    if (usableFolder(folder)) {
        checkprojpath(m, p, m.openpath);
        initproject(m, ProjectReset::KeepFileNames);
        if (!m.prjbase.empty()) {
            loadproject(m, p, host);
            host.refreshlists(m, ListRefresh::Recompute);
        }
    }
    host.setTitle(fileTitle(m));
    host.wipestart(WipeMode::AtOnce);
}

void exitProgram(Model &m, Platform &p, FileCommandHost &host)
{
    if (!m.prjbase.empty() && anyModified(m)) {
        MsgResult a = askSave(m, p);
        if (a == MsgResult::Cancel)
            return;
        if (a == MsgResult::Yes && saveproject(m, p, host) != 0)
            return; // the project stays open; nothing is lost
    }
    if (m.modcfg != 0)
        host.writesettings(m, p);
    host.quit();
}

} // namespace

NamedText fileTitle(const Model &m) { return {kTitlePrefix, m.prjdir + " " + m.prffile}; }

void runfilecmd(Model &m, Platform &p, FileCommandHost &host, FileCommand command)
{
    switch (command) {
    case FileReopen:
    case FileNew:
    case FileOpen:
    case FileSave:
    case FileSaveAs:
    case FileExit: break;
    default: return;
    }
    host.hideTooltip();
    switch (command) {
    case FileNew:
    case FileOpen: newOrOpen(m, p, host, command); break;
    case FileSave:
        if (saveproject(m, p, host) == 0)
            clearModified(m);
        host.setTitle(fileTitle(m));
        break;
    case FileSaveAs: saveAs(m, p, host); break;
    case FileExit: exitProgram(m, p, host); break;
    case FileReopen: reopen(m, p, host); break;
    default: break;
    }
}

namespace {
// A menu text as a caption: without its mnemonic mark and trailing dots.
std::string commandCaption(std::string text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    while (!out.empty() && (out.back() == '.' || out.back() == ' '))
        out.pop_back();
    return out;
}
} // namespace

FileDialogRequest openProjectRequest(const Model &m, int command)
{
    FileDialogRequest req;
    // New and Open share the dialog; each shows its own caption, so that
    // New does not look like an Open.
    if (command == FileNew) {
        req.title = m.text("MTBFIL1");
        req.acceptLabel = commandCaption(m.text("MENFIL1"));
    } else {
        req.title = m.text("MTBFIL2");
    }
    req.filter = m.text("LOADFILE");
    req.filterIndex = 2;
    std::string folder, name;
    splitStoredPath(lastProjectSetting(m), folder, name);
    req.initialDir = usableFolder(folder) ? folder : homeFolder();
    req.initialName = presetName(name);
    return req;
}

FileDialogRequest saveAsRequest(const Model &m)
{
    FileDialogRequest req;
    req.filter = m.text("SAVEASFILE");
    req.filterIndex = 1;
    std::string folder = m.prjdir;
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    req.initialDir = usableFolder(folder) ? folder : homeFolder();
    return req;
}

} // namespace marlune
