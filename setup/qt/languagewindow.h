#pragma once
// The language window: one flag per language file that opens, the current
// language marked; OK stores the choice and writes the settings at once.

#include "model/model.h"
#include "platform/core/platform.h"

#include <QAbstractButton>
#include <QDialog>

#include <array>
#include <functional>

class QPushButton;

namespace marlune {

// A flag drawn by the program itself, with the selection border: a
// checkable button, so that screen readers know it as a choice (named by
// its language, checked when marked). It answers the keyboard as a group
// of options does: Space chooses the flag that has the focus, the arrow
// keys choose the next or previous one, Enter chooses it and confirms.
class FlagPicture : public QAbstractButton {
public:
    FlagPicture(int language, QWidget *parent);
    int language() const { return language_; }
    bool marked() const { return isChecked(); }
    void setMarked(bool marked) { setChecked(marked); }
    std::function<void(int)> onClick;
    std::function<void(int language, int step)> onStep;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *) override;

private:
    int language_;
};

class LanguageWindow : public QDialog {
    Q_OBJECT
public:
    LanguageWindow(Model &model, Platform &platform, QWidget *parent = nullptr);

    int langsel() const { return langsel_; }
    FlagPicture *flag(int language) const { return flags_[static_cast<std::size_t>(language)]; }

protected:
    void done(int result) override;

private:
    void setflags();
    void markflag();
    void centerwin();
    void choose(int language);
    void step(int from, int direction);
    void confirm();

    Model &model_;
    Platform &platform_;
    int langsel_ = 0;
    std::array<FlagPicture *, 5> flags_{};
    QPushButton *cmdok_ = nullptr;
    QPushButton *cmdesc_ = nullptr;
};

// Shows the language window modally over `parent`. Returns lingresult: -2
// after OK (the caller reloads the language), 1 after ESC or the close box.
int showLanguageWindow(Model &model, Platform &platform, QWidget *parent);

} // namespace marlune
