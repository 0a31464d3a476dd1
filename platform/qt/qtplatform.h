#pragma once
// The desktop services of the core, carried out with Qt widgets.

#include "model/textform.h"
#include "platform/core/platform.h"

#include <QString>

class QMessageBox;
class QWidget;

namespace marlune {

// Text of the model (single-byte code page) for a widget, and back.
QString qs(const std::string &bytes);
std::string bytesOf(const QString &text);

// A path kept as the file system's bytes, for showing, and a path the
// user chose, back to the file system's bytes. Paths never pass through
// the single-byte code page of the texts.
QString pathText(const std::string &fsBytes);
std::string pathBytes(const QString &path);
// A title ending in a file name, for a window: the words through the code
// page, the name as the file system has it, even where the code page has
// no place for one of its characters.
QString shownText(const NamedText &t);

// Builds the Qt name filters ("Projects (*.PRF *.prf)") from pairs of the
// "description|pattern" form; patterns are matched in both letter cases,
// and the patterns a description names in brackets show once.
QStringList qtNameFilters(const std::string &pairs);

// Qt's own texts (standard buttons, file dialogs) in the language of
// digit '0'..'4' (Italian, English, French, German, Spanish), from the Qt
// translations installed with the system; replaces the previous language.
// Returns false when no translation of that language is installed (Qt's
// own English texts then show).
bool applyQtLanguage(char digit);

// Title, text, icon and buttons of a message box, as message() shows it.
// The text is shown as given (shortened only beyond the limits of
// shownMessageText), its lines wrapped at blanks and, for names and paths
// longer than a line, inside them.
void prepareMessageBox(QMessageBox &box, const std::string &text, MsgButtons buttons, MsgIcon icon,
                       const std::string &title);

class QtPlatform : public Platform {
public:
    MsgResult message(const std::string &text, MsgButtons buttons, MsgIcon icon,
                      const std::string &title) override;
    void beep() override;
    void setBusy(bool busy) override;
    std::string openFile(const FileDialogRequest &req) override;
    std::string saveFile(const FileDialogRequest &req) override;

private:
    std::string runFileDialog(const FileDialogRequest &req, bool save);
    bool busy_ = false;
};

} // namespace marlune
