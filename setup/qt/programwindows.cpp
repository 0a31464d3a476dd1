/*
 * Connects the main window to the rest of the program by filling its hooks with callables. Nothing
 * opens during registration: each lambda runs later, when its window code or service is called
 * for, and reads the model and platform from the main window at that moment. Each opener also
 * receives the main window as its parent.
 */
#include "combinations/qt/addressdetailwindow.h"
#include "combinations/qt/adjcombswindow.h"
#include "combinations/qt/ctuwindow.h"
#include "editors/qt/fauxwindow.h"
#include "combinations/qt/outputgroupswindow.h"
#include "combinations/qt/tablepwindow.h"
#include "editors/qt/exprwindow.h"
#include "editors/qt/keyboardswindow.h"
#include "editors/qt/reversibleswindow.h"
#include "editors/qt/stopswindow.h"
#include "files/language.h"
#include "files/settings.h"
#include "files/configtest.h"
#include "platform/qt/qtplatform.h"
#include "print/qt/printwindow.h"
#include "setup/core/windowcode.h"
#include "setup/qt/baseprofilewindow.h"
#include "setup/qt/filecommandhost.h"
#include "setup/qt/helpwindow.h"
#include "setup/qt/languagewindow.h"
#include "setup/qt/mainwindow.h"
#include "setup/qt/projectprofilewindow.h"
#include "ui/common/editorwindow.h"
#include "transmission/qt/transmissionwindow.h"
#include "model/settingslist.h"

namespace marlune {

// Every window of the program that the main window opens is registered here
// by its window code, one line each; the registry adds the preparation the
// core gives that code. The services the main window calls go through hooks.
// A code left empty keeps its menu item and strip button disabled.
void registerProgramWindows(MainWindow &w)
{
    // A reference, not a copy, so the entries land in the registry that the main window itself
    // holds.
    WindowRegistry &reg = w.hooks().windows;
    // The lambdas capture w by reference and are stored in its own hooks; a copy of them must not
    // outlive the window.
    reg.add(WindowCode::Keyboards, [&w] { openKeyboardsWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::Expressions, [&w] { openExprWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::AuxiliaryFunctions, [&w] { openFauxWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::Stops, [&w] { openStopsWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::Reversibles, [&w] { openReversiblesWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::AdjustableCombinations, [&w] { openAdjCombWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::OutputGroups, [&w] { openOutputGroupsWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::CombinationLines, [&w] { openCombinationLinesWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::TableP, [&w] { openTablePWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::AddressDetails, [&w] { openAddressDetailWindow(w.model(), &w); });
    reg.add(WindowCode::ProjectProfile, [&w] { openProjectProfileWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::BaseProfile, [&w] { openBaseProfileWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::Language, [&w] { showLanguageWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::Transmission, [&w] { openTransmissionWindow(w.model(), w.platform(), &w); });
    reg.add(WindowCode::Print, [&w] { openPrintWindow(w.model(), w.platform(), &w); });

    // The help shower is set on the class, not on one window, so it serves every EditorWindow.
    EditorWindow::setHelpShower(showHelpWindow);
    w.hooks().reloadLanguage = [&w] {
        // The order matters: the texts of the new language must be in the model before
        // convbasekeys turns the keys of the base orders into display texts, or these would stay
        // in the old language. Qt's own texts follow, by the language digit read from the model.
        loadling(w.model(), w.platform());
        convbasekeys(w.model(), KeyConversion::KeysToTexts);
        applyQtLanguage(languageDigit(w.model()));
    };
    // The result goes back unchanged, and the caller takes an empty string as a passed test.
    w.hooks().globalTest = [&w] { return testglobal(w.model(), w.platform()); };
    registerFileCommands(w);
}

} // namespace marlune
