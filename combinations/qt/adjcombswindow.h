#pragma once
// The adjustable-combinations window: general combinations above, the
// particular piston groups with their stop lists below. Every decision is
// AdjCombEditor's; the window forwards gestures and shows its state.

#include "combinations/core/adjcombs.h"
#include "ui/common/editorwindow.h"

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace marlune {

class NumberPair;
class SwitchCheckBox;

class AdjCombWindow : public EditorWindow {
    Q_OBJECT
public:
    AdjCombWindow(Model &m, Platform &p, QWidget *parent = nullptr);
    ~AdjCombWindow() override;

    AdjCombEditor &editor() { return *editor_; }

protected:
    bool commit() override;

private:
    NumberPair *pair(QWidget *parent, AdjField f, int len, const char *bar, const char *box);
    AdjField fieldOf(const NumberPair *np) const;
    // Shows the editor's state.
    void sync();
    void refillGroupList();
    int chosenStop() const;

    std::unique_ptr<AdjCombEditor> editor_;
    QGroupBox *general_ = nullptr, *frame1_ = nullptr;
    NumberPair *pistons_ = nullptr, *levels_ = nullptr, *passwords_ = nullptr, *magnet_ = nullptr;
    NumberPair *perGroup_ = nullptr, *groups_ = nullptr, *ownLevels_ = nullptr;
    std::array<NumberPair *, kAdjFields> fields_{}; // by AdjField
    QLabel *levelsLabel_ = nullptr, *advanceLabel_ = nullptr, *ownLevelsLabel_ = nullptr;
    QRadioButton *byColumns_ = nullptr, *byLines_ = nullptr, *standard_ = nullptr, *extended_ = nullptr;
    std::array<QRadioButton *, kPistonGroups> groupOptions_{};
    QListWidget *stopList_ = nullptr, *groupList_ = nullptr;
    QPushButton *ins_ = nullptr, *can_ = nullptr, *cant_ = nullptr, *all_ = nullptr, *fill_ = nullptr,
                *help1_ = nullptr;
    QCheckBox *own_ = nullptr;
    SwitchCheckBox *selector_ = nullptr, *lamps_ = nullptr;
    bool syncing_ = false;
};

// Shows the window modally (window code AdjustableCombinations).
void openAdjCombWindow(Model &m, Platform &p, QWidget *parent);

} // namespace marlune
