#include "ui/common/optionbutton.h"

#include "ui/common/keyboardrules.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace marlune {

OptionButton::OptionButton(QWidget *parent) : OptionButton(QString(), parent) {}

OptionButton::OptionButton(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    // Exclusive for Qt, so that it is reported as an option button and its
    // group is one Tab stop; setChosen() sets the states past that rule.
    setAutoExclusive(true);
}

void OptionButton::setChosen(bool on)
{
    {
        QSignalBlocker block(this);
        // An exclusive button refuses to be cleared by the program, and
        // choosing it would clear its neighbours behind the editor's back.
        setAutoExclusive(false);
        setChecked(on);
        setAutoExclusive(true);
    }
    if (!on || !parentWidget())
        return;
    for (OptionButton *o : parentWidget()->findChildren<OptionButton *>(Qt::FindDirectChildrenOnly))
        o->setFocusPolicy(o == this ? Qt::StrongFocus : Qt::ClickFocus);
}

QList<OptionButton *> OptionButton::group() const
{
    QList<QWidget *> seen;
    if (parentWidget()) {
        for (OptionButton *o : parentWidget()->findChildren<OptionButton *>(Qt::FindDirectChildrenOnly))
            if (o->isEnabled() && !o->isHidden())
                seen << o;
    }
    QList<OptionButton *> out;
    for (QWidget *w : inReadingOrder(seen))
        out << static_cast<OptionButton *>(w);
    return out;
}

void OptionButton::nextCheckState() {}

void OptionButton::keyPressEvent(QKeyEvent *event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: step = 1; break;
    case Qt::Key_Left:
    case Qt::Key_Up: step = -1; break;
    default: QRadioButton::keyPressEvent(event); return;
    }
    const QList<OptionButton *> options = group();
    const qsizetype at = options.indexOf(this);
    if (at < 0 || options.size() < 2) {
        event->accept();
        return;
    }
    OptionButton *next = options[(at + step + options.size()) % options.size()];
    next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    next->click();
    event->accept();
}

} // namespace marlune
