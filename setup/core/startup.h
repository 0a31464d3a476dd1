#pragma once
// What the program does once, before its main window shows: find the
// settings folder, read the settings, load the language and start from an
// empty project.

#include "model/model.h"
#include "platform/core/platform.h"

#include <string>

namespace marlune {

// The message-box title used until a language is loaded.
inline constexpr const char *kBuiltInMessageTitle = "Marlune Gestione file  -- File manager";
inline constexpr const char *kLanguageProbeFile = "CONSTF0.VBE";
inline constexpr const char *kSharedFolderName = "Marlune";

// The settings and language folder: the executable's folder when it holds
// CONSTF0.VBE; else the folder Marlune at the file system root `root` when
// that holds one (folder and file found whatever their letter case); else
// the executable's folder.
std::string findSettingsFolder(const std::string &exeDir, const std::string &root = "/");

// Sets apppath, appdrive, cfgdir and lingdir from the executable's folder.
void setStartupFolders(Model &m, const std::string &exeDir, const std::string &root = "/");

// Start-up up to the main window: built-in message title, folders, settings,
// language, base order texts, empty project, screen metrics (screen size in
// twips) and the language lock.
void startup(Model &m, Platform &p, const std::string &exeDir, float screenWidth, float screenHeight,
             const std::string &root = "/");

} // namespace marlune
