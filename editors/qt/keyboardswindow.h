#pragma once
// The keyboards window (window code Keyboards of the dispatcher): keyboard
// count and key counts, contact or proportional keyboards with parallel
// groups, the proportional panel, functions 12 and 13 and the keyboard
// exchange. Every decision is KbdEditor's (editors/core/kbdeditor.h); this
// class forwards the user's actions to it and shows its state.

#include "editors/core/kbdeditor.h"
#include "ui/common/editorwindow.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace marlune {

class NumberPair;
class OptionButton;
class SwitchCheckBox;

class KeyboardsWindow : public EditorWindow {
    Q_OBJECT
public:
    KeyboardsWindow(Model &model, Platform &platform, QWidget *parent = nullptr);

    const KbdEditor &editor() const { return ed_; }

protected:
    bool commit() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildKeyboards();
    void buildPanel();
    void setCaptions();
    void sync();
    void focusKeys(int target);

    KbdEditor ed_;

    QGroupBox *frame1_ = nullptr, *frame2_ = nullptr;
    QLabel *labelnumtast_ = nullptr, *label1_ = nullptr, *label2_ = nullptr, *label14_ = nullptr;
    NumberPair *numtast_ = nullptr;
    OptionButton *opt1_ = nullptr, *opt2_ = nullptr;
    std::array<QLabel *, 8> labeltast_{};
    std::array<NumberPair *, 8> tast_{};
    std::array<QLineEdit *, 8> text1_{};
    std::array<SwitchCheckBox *, 3> check3_{};
    std::array<QLabel *, 8> label13_{};
    std::array<QLineEdit *, 16> text4_{};

    QLabel *label10_ = nullptr, *label3_ = nullptr, *label6_ = nullptr, *label8_ = nullptr;
    std::array<QLabel *, 3> percent_{}; // Label4, Label5, Label9
    std::array<NumberPair *, 2> main_{};
    NumberPair *offmain_ = nullptr;
    std::array<QScrollBar *, 8> hscdwn_{}, hscup_{}, hsoffs_{};
    std::array<QLabel *, 8> labdw_{}, labup_{}, label7_{};
    QLabel *label11_ = nullptr, *label12_ = nullptr;
    std::array<SwitchCheckBox *, 3> check1_{};
    std::array<SwitchCheckBox *, 2> check2_{};
};

// Shows the keyboards window modally.
void openKeyboardsWindow(Model &model, Platform &platform, QWidget *parent);

} // namespace marlune
