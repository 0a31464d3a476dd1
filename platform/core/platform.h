#pragma once
// What the core routines need of the desktop: message boxes, the beep, the
// busy pointer and the file dialogs. The program implements it over Qt;
// tests use a recording fake (tests/support/recordingplatform.h), so every
// routine that talks to the user runs headless.

#include <string>

namespace marlune {

enum class MsgIcon { None, Error, Warning, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    std::string title;
    // Pairs "description|pattern|description|pattern..." as the language
    // files give them; patterns may hold several globs separated by ';'.
    std::string filter;
    int filterIndex = 1;      // 1-based pair shown first
    std::string initialDir;   // folder the dialog opens in
    std::string initialName;  // file name preset in the name box
    bool mustExist = false;   // open: refuse names of missing files
    bool confirmOverwrite = false;
    std::string acceptLabel;  // caption of the accept button; "" for the usual one
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box; the title is the program name unless given.
    virtual MsgResult message(const std::string &text, MsgButtons buttons, MsgIcon icon,
                              const std::string &title) = 0;
    // The system beep; never blocks.
    virtual void beep() = 0;
    // That many beeps in a row (a language load beeps once or four times for
    // each of hundreds of missing texts).
    virtual void beepTimes(int times)
    {
        for (int i = 0; i < times; ++i)
            beep();
    }
    // The hourglass pointer on or off; it does not nest.
    virtual void setBusy(bool busy) = 0;
    // Returns the chosen path, or "" when the user cancelled.
    virtual std::string openFile(const FileDialogRequest &req) = 0;
    virtual std::string saveFile(const FileDialogRequest &req) = 0;
};

// Keeps the hourglass up for as long as a routine runs.
class BusyPointer {
public:
    explicit BusyPointer(Platform &p) : p_(p) { p_.setBusy(true); }
    ~BusyPointer() { p_.setBusy(false); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    Platform &p_;
};

inline constexpr const char *kProgramName = "Marlune";
// Every window title starts with this.
inline constexpr const char *kTitlePrefix = " Tavon - Marlune V2.2 - ";

} // namespace marlune
