#pragma once
// The expressions window (window code Expressions of the dispatcher): on/off
// inputs, the learning input, three sliders and the special-command matrix.
// Every decision is ExprEditor's (editors/core/expreditor.h); this class
// forwards the user's actions to it and shows its state.

#include "editors/core/expreditor.h"
#include "ui/common/editorwindow.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace marlune {

class NumberPair;
class OptionButton;
class SwitchCheckBox;

class ExprWindow : public EditorWindow {
    Q_OBJECT
public:
    ExprWindow(Model &model, Platform &platform, QWidget *parent = nullptr);

    const ExprEditor &editor() const { return ed_; }

protected:
    bool commit() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label(QWidget *parent, const QString &name, const QRect &r);
    NumberPair *pair(QWidget *parent, const PairRule &rule, int maxLength, int pageStep, const QString &barName,
                     const QString &boxName);
    void build();
    void buildMatrix();
    void placeColumns();
    void setCaptions();
    void sync();

    ExprEditor ed_;

    QGroupBox *top_ = nullptr;
    QLabel *label3_ = nullptr, *label4_ = nullptr, *label17_ = nullptr;
    NumberPair *onOff_ = nullptr;
    QLabel *label5_ = nullptr, *label6_ = nullptr;
    std::array<QLabel *, 5> outCaption_{}; // Label7 .. Label11
    std::array<QLabel *, 5> outCount_{};   // Label12 .. Label16
    std::array<QGroupBox *, 3> sliderFrame_{};
    std::array<QLabel *, 3> label1_{}, label2_{};
    std::array<NumberPair *, 3> steps_{}, signalling_{};
    std::array<OptionButton *, 3> binary_{}, decimal_{};

    QGroupBox *frame2_ = nullptr;
    std::array<OptionButton *, 3> opt4_{};
    QLabel *label20_ = nullptr, *label21_ = nullptr, *label18_ = nullptr;
    std::array<QLabel *, 3> label19_{};
    std::array<QLineEdit *, 6> text4_{};
    std::array<QCheckBox *, 18> check2_{};
    SwitchCheckBox *selector_ = nullptr, *lamps_ = nullptr;
};

// Shows the expressions window modally.
void openExprWindow(Model &model, Platform &platform, QWidget *parent);

} // namespace marlune
