#pragma once
// The auxiliary-functions window: one frame per function. Every decision
// is FauxEditor's (editors/core/fauxeditor.h); the check boxes are built
// from its cell table and the window only shows the editor's state.

#include "editors/core/fauxeditor.h"
#include "ui/common/editorwindow.h"

#include <array>

class QGroupBox;
class QLabel;

namespace marlune {

class NumberPair;
class OptionButton;
class SwitchCheckBox;

class FauxWindow : public EditorWindow {
    Q_OBJECT
public:
    FauxWindow(Model &m, Platform &p, QWidget *parent = nullptr);

    const FauxEditor &editor() const { return ed_; }

protected:
    bool commit() override;

private:
    QGroupBox *frame(const char *name, const char *key, int blanks, const QRect &r);
    QLabel *label(QWidget *parent, const char *name, const QRect &r);
    NumberPair *pair(QWidget *parent, const PairRule &rule, int len, const char *bar, const char *box,
                     void (FauxEditor::*set)(int));
    // A switch of `function`, named by it for screen readers.
    void check(FauxCheck id, QWidget *parent, const QRect &r, const QString &function);
    void sync();

    FauxEditor ed_;
    std::array<QGroupBox *, 8> frames_{};
    std::array<OptionButton *, 5> fixed_{};
    OptionButton *contacts_ = nullptr, *encoder_ = nullptr;
    NumberPair *ripieni_ = nullptr, *tutti_ = nullptr, *steps_ = nullptr, *lamps_ = nullptr,
               *cancellers_ = nullptr;
    QLabel *tuttiLabel_ = nullptr, *lampsLabel_ = nullptr;
    std::array<SwitchCheckBox *, kFauxCheckCount> checks_{};
};

// Shows the window modally (window code AuxiliaryFunctions).
void openFauxWindow(Model &m, Platform &p, QWidget *parent);

} // namespace marlune
