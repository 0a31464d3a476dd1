#pragma once
// The reversibles window (window code Reversibles of the dispatcher): up to
// 16 stops with a reversible command on the console, numbered beside the
// list, and whether these commands have lamps. Every decision is
// ReversiblesEditor's (editors/core/reveditor.h); this class forwards the
// user's gestures to it and shows its state.

#include "editors/core/reveditor.h"
#include "ui/common/editorwindow.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace marlune {

class SwitchCheckBox;

class ReversiblesWindow : public EditorWindow {
    Q_OBJECT
public:
    ReversiblesWindow(Model &model, Platform &platform, QWidget *parent = nullptr);

    const ReversiblesEditor &editor() const { return ed_; }

protected:
    bool commit() override;

private:
    void build();
    void sync();

    ReversiblesEditor ed_;
    QLabel *label1_ = nullptr, *label2_ = nullptr;
    QListWidget *list1_ = nullptr, *list2_ = nullptr, *list3_ = nullptr;
    SwitchCheckBox *check1_ = nullptr;
    QPushButton *cmdins_ = nullptr, *cmdcan_ = nullptr, *cmdcant_ = nullptr;
};

// Shows the reversibles window modally.
void openReversiblesWindow(Model &model, Platform &platform, QWidget *parent);

} // namespace marlune
