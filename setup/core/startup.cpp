/*
 * Works out the folder for settings and language files, then takes the model through its start-up
 * steps in a fixed order. The folder paths go into the model before the settings and the language
 * are loaded, and the project is reset before the screen metrics are worked out.
 */
#include "setup/core/startup.h"

#include "files/language.h"
#include "files/settings.h"
#include "files/textio.h"
#include "setup/core/layout.h"
#include "model/project.h"

namespace marlune {

namespace {

std::string withoutTrailingSlash(std::string dir)
{
    // The size test keeps a lone "/" whole: "/opt/app//" becomes "/opt/app", while "/" and an
    // empty string come back unchanged.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

bool holdsLanguageProbe(const std::string &dir)
{
    std::string found = findCaseInsensitive(dir, kLanguageProbeFile);
    return !found.empty() && fileExists(found);
}

} // namespace

std::string findSettingsFolder(const std::string &exeDir, const std::string &root)
{
    std::string appdir = withoutTrailingSlash(exeDir);
    if (holdsLanguageProbe(appdir))
        return appdir;
    std::string shared = findCaseInsensitive(withoutTrailingSlash(root), kSharedFolderName);
    if (!shared.empty() && dirExists(shared) && holdsLanguageProbe(shared))
        return shared;
    return appdir;
}

void setStartupFolders(Model &m, const std::string &exeDir, const std::string &root)
{
    m.apppath = withoutTrailingSlash(exeDir);
    // The root plays the part of the drive: the shared folder is appdrive + "/Marlune".
    m.appdrive = withoutTrailingSlash(root);
    // With "/" emptied, appdrive + "/Marlune" gives "/Marlune" instead of "//Marlune".
    if (m.appdrive == "/")
        m.appdrive.clear();
    m.cfgdir = findSettingsFolder(exeDir, root);
    m.lingdir = m.cfgdir;
}

void startup(Model &m, Platform &p, const std::string &exeDir, float screenWidth, float screenHeight,
             const std::string &root)
{
    // Set first, so that a title is already there while the later steps run.
    m.ling.lingtext.insert_or_assign("msgboxfile", kBuiltInMessageTitle);
    setStartupFolders(m, exeDir, root);
    readsettings(m, p);
    loadling(m, p);
    convbasekeys(m, KeyConversion::KeysToTexts);
    initproject(m, ProjectReset::Everything);
    calcscreen(m, screenWidth, screenHeight);
    m.linglock = 0;
}

} // namespace marlune
