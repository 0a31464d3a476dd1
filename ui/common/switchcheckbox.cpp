/*
 * Keeps a check box's caption, and its spoken name once a function is given, in step with its
 * state: clicks and setSwitch() both end in retext(), which reads isChecked() afresh.
 */
#include "ui/common/switchcheckbox.h"

#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"

#include <QSignalBlocker>

namespace marlune {

// The box keeps a reference to the model, so the model must outlive it.
SwitchCheckBox::SwitchCheckBox(QWidget *parent, const Model &model, SwitchKeys keys, const QString &name)
    : QCheckBox(parent), m_(model), keys_(keys)
{
    setObjectName(name);
    retext();
    connect(this, &QCheckBox::clicked, this, [this](bool on) {
        retext();
        emit switched(on);
    });
}

void SwitchCheckBox::setSwitch(bool on)
{
    {
        QSignalBlocker block(this);
        setChecked(on);
    }
    retext();
}

void SwitchCheckBox::retext()
{
    setText(qs(m_.text(switchCaptionKey(keys_, isChecked()))));
    if (!function_.isEmpty())
        nameAfterState(this, function_);
}

void SwitchCheckBox::nameAfterFunction(const QString &function)
{
    function_ = function;
    retext();
}

} // namespace marlune
