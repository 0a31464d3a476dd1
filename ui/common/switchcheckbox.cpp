#include "ui/common/switchcheckbox.h"

#include "platform/qt/qtplatform.h"

#include <QSignalBlocker>

namespace marlune {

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

void SwitchCheckBox::retext() { setText(qs(m_.text(switchCaptionKey(keys_, isChecked())))); }

} // namespace marlune
