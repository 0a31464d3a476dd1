#pragma once
// A check box that stands for a switch: it shows the text of one of two
// language keys by its state (editors/core/editorkit.h), when the program
// sets it and on every click.
//
//   auto *lamps = new SwitchCheckBox(frame, model, kLampSwitch, "Check1_2");
//   lamps->setSwitch(switchFromCell(funz[FxProportionalMode][fx::Lamps]));
//   ...
//   funz[FxProportionalMode][fx::Lamps] = switchToCell(lamps->isChecked());

#include "model/editorkit.h"

#include <QCheckBox>

namespace marlune {

class SwitchCheckBox : public QCheckBox {
    Q_OBJECT
public:
    SwitchCheckBox(QWidget *parent, const Model &model, SwitchKeys keys, const QString &name);

    // Sets the state from the program (no `switched` signal) and its caption.
    void setSwitch(bool on);
    // Caption by the current state in the current language.
    void retext();

signals:
    // The user clicked: the caption shows the new state already.
    void switched(bool on);

private:
    const Model &m_;
    SwitchKeys keys_;
};

} // namespace marlune
