#pragma once
// The output-groups window of the current organ body: the group count and,
// per group, its number of outputs and its SP and GP switches, in two
// columns of sixteen rows with one column of scroll bars serving the page
// shown. Every decision is the core's (combinations/core/outputgroups.h);
// the window forwards gestures and shows the form.

#include "combinations/core/outputgroups.h"
#include "ui/common/editorwindow.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace marlune {

class NumberPair;

class OutputGroupsWindow : public EditorWindow {
    Q_OBJECT
public:
    OutputGroupsWindow(Model &m, Platform &p, QWidget *parent = nullptr);

    const OutputGroupsForm &form() const { return form_; }

protected:
    bool commit() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sync();
    void typedOutputs(int row, const QString &text);
    void barMoved(int bar, int value);
    void showHint(int index);

    OutputGroupsForm form_;
    NumberPair *count_ = nullptr;
    std::array<QLabel *, kGroupRows> names_{};
    std::array<QLineEdit *, kGroupRows> boxes_{};
    std::array<QCheckBox *, kGroupRows> sp_{}, gp_{};
    std::array<QScrollBar *, kGroupRowsPerColumn> bars_{};
    std::array<QLabel *, 2> spHeads_{}, gpHeads_{};
    std::array<QLabel *, 4> hints_{};
    std::array<QPushButton *, 2> pages_{};
    QLabel *countLabel_ = nullptr, *pageLabel_ = nullptr;
    bool syncing_ = false;
};

// Shows the window modally (window code OutputGroups).
void openOutputGroupsWindow(Model &m, Platform &p, QWidget *parent);

} // namespace marlune
