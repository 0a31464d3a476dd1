#pragma once
// The stops window (window code Stops of the dispatcher): stop count, stop
// control kind, console stop outputs, and beside the stop names either the
// stop outputs of the current organ body or the unison stops. Every
// decision is StopsEditor's (editors/core/stopseditor.h); this class
// forwards the user's gestures to it and shows its state.

#include "editors/core/stopseditor.h"
#include "ui/common/editorwindow.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace marlune {

class NumberPair;

class StopsWindow : public EditorWindow {
    Q_OBJECT
public:
    // How long the stop count must be still before the names follow it.
    static constexpr int kDebounceMs = 300;

    StopsWindow(Model &model, Platform &platform, QWidget *parent = nullptr);

    const StopsEditor &editor() const { return ed_; }
    // The debounce of the stop count (running while the names lag behind).
    QTimer *debounce() const { return timer1_; }

protected:
    bool commit() override;
    bool closeCleanup(bool closeBox) override;

private:
    void build();
    void countChanged();
    void sync();
    void showStopNames();
    void showRightList(QListWidget *list, const EntryList &entries);

    StopsEditor ed_;

    QGroupBox *frame1_ = nullptr, *frame2_ = nullptr;
    QLabel *lbl1reg_ = nullptr, *label1_ = nullptr, *label2_ = nullptr;
    NumberPair *count_ = nullptr;
    std::array<QRadioButton *, 3> kind_{}; // opt1reg, Opt2reg, Opt3reg
    QCheckBox *check1_ = nullptr;
    QListWidget *list1_ = nullptr;
    std::array<QRadioButton *, 2> optlist_{};
    std::array<QListWidget *, 2> list2_{}; // 0 unisons, 1 stop outputs
    QPushButton *cmdins_ = nullptr, *cmdcan_ = nullptr, *cmdcant_ = nullptr, *cmdonreg_ = nullptr;
    QTimer *timer1_ = nullptr;
};

// Shows the stops window modally.
void openStopsWindow(Model &model, Platform &platform, QWidget *parent);

} // namespace marlune
