#pragma once
// A check box that stands for a switch: it shows the text of one of two
// language keys by its state (editors/core/editorkit.h), when the program
// sets it and on every click.
//
//   auto *lamps = new SwitchCheckBox(frame, model, kLampSwitch, "Check1_2");
//   lamps->setSwitch(switchFromCell(funz[FxProportionalMode][fx::Lamps]));
//   ...
//   funz[FxProportionalMode][fx::Lamps] = switchToCell(lamps->isChecked());
//
// Its caption is a state ("Not used", "Push button", "No lamps"), alike in
// every frame, so a screen reader is told the function it belongs to:
//
//   lamps->nameAfterFunction(frame->title());   // "Automatic pedal - No lamps"

#include "model/editorkit.h"

#include <QCheckBox>

namespace marlune {

class SwitchCheckBox : public QCheckBox {
    Q_OBJECT
public:
    SwitchCheckBox(QWidget *parent, const Model &model, SwitchKeys keys, const QString &name);

    // Sets the state from the program (no `switched` signal) and its caption.
    void setSwitch(bool on);
    // Caption by the current state in the current language, and the
    // screen readers' name with it.
    void retext();
    // Names the box, for screen readers, by the function it switches, then
    // the state its caption shows; the name follows every change of state.
    // Called again after a change of language.
    void nameAfterFunction(const QString &function);

signals:
    // The user clicked: the caption shows the new state already.
    void switched(bool on);

private:
    const Model &m_;
    SwitchKeys keys_;
    QString function_;
};

} // namespace marlune
