#pragma once
// The rules of the project-structure window: the number of consoles (always
// one) and of organ bodies, the system mode, the memory-selector structure of
// the service mode and the hidden code box that switches the service mode.
// The window keeps its edited values in a StructureForm and asks these
// routines what to show; the model changes only when OK is accepted, apart
// from the service-mode setting, which follows the code box at once.

#include "model/model.h"
#include "model/textform.h"
#include "platform/core/platform.h"

#include <memory>
#include <string>

namespace marlune {

inline constexpr int kModeNone = -1;
enum SelectorStructure : int { StructureNone = -1, StructureFixed = 0, StructureVariable = 1 };

struct StructureForm {
    // Taken when the window loads.
    int oldncons = 1, oldncorg = 1, oldsysmode = 0;
    int modeundef = 0;
    int selinuse = 0;
    std::unique_ptr<Funztab> funzcopy = std::make_unique<Funztab>();

    // What the window shows and edits.
    int consoles = 1;
    int bodies = 1;              // the organ-body scroll bar
    std::string bodiesText;      // the organ-body box
    int mode = kModeNone;        // the selected system-mode option
    int structure = StructureVariable;
    std::string selectorText = "1";
    bool selectorTextForced = false; // the next character replaces a forced "1"
    bool memorise = false;       // ticked: the memorise command is a switch
    bool selectorFrameVisible = false;
    bool selectorControlsVisible = true;
    bool bodyRowVisible = true;
    bool codeBoxVisible = false;
    std::string codeText;
};

// Fills the form from the model as the window loads.
StructureForm loadStructure(Model &m);

// The code box rule, run on every change of the box's text.
void applyServiceCode(Model &m, StructureForm &f, const std::string &text);

// A double-click on the window or its frame reveals the code box.
inline void revealCodeBox(StructureForm &f) { f.codeBoxVisible = true; }

// The consoles count is always 1: returns the text the box then shows.
std::string typedConsoles(StructureForm &f, const std::string &text);

// The organ-body scroll bar moved.
void setBodiesFromBar(StructureForm &f, int value);
// The organ-body box was edited to `text`; updates the count and the text.
void typedBodies(StructureForm &f, const std::string &text);
// The organ-body box lost the focus.
void leftBodies(StructureForm &f);

// The selector count box was edited to `text`; updates the text.
void typedSelectors(StructureForm &f, const std::string &text);

// Clicks on the mode options, the structure options and the memorise box.
void selectMode(StructureForm &f, int mode);
void selectStructure(const Model &m, StructureForm &f, int structure);

// The caption key of the memorise check box in its state.
inline const char *memoriseCaptionKey(const StructureForm &f) { return f.memorise ? "COMPER" : "COMMOM"; }

// OK. Returns true when the input was accepted and the window closes; false
// leaves the window open with the model unchanged.
bool acceptStructure(Model &m, Platform &p, StructureForm &f);

// A close request by ESC or the close box. Returns true when it is granted;
// a project whose system mode is still undefined cannot be closed this way.
bool mayCloseStructure(Model &m, Platform &p, const StructureForm &f);

// The window title.
NamedText structureTitle(const Model &m);

// Number files of organ bodies that a smaller structure no longer needs are
// only marked here; they go after the next save of the smaller project
// succeeds (see deleteSurplusBodyFiles in files/projectset.h).
void markSurplusBodyFiles(Model &m, int fromDigit);

} // namespace marlune
