/*
 * Turns visible captions into accessible names for screen readers. The overloads funnel down:
 * labels give their present text, a number pair passes its caption to box and bar separately, and
 * the text ends in spokenCaption() before it is set. Names are copies, so a later caption change
 * does not reach them.
 */
#include "ui/common/accessiblenames.h"

#include "ui/common/numberpair.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace marlune {

QString spokenCaption(const QString &caption)
{
    QString out;
    // "&Stops" gives "Stops", "A && B" gives "A & B"; an ampersand at the very end has nothing to
    // mark and stays.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" shows one ampersand; a single one marks the mnemonic letter.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    out = out.simplified();
    while (out.endsWith(QLatin1Char(':')))
        out = out.chopped(1).trimmed();
    return out;
}

void nameAfter(QWidget *control, const QString &caption) { control->setAccessibleName(spokenCaption(caption)); }

void nameAfter(QWidget *control, const QLabel *label) { nameAfter(control, label->text()); }

void nameAfter(NumberPair *pair, const QString &caption)
{
    nameAfter(pair->box(), caption);
    nameAfter(pair->bar(), caption);
}

void nameAfter(NumberPair *pair, const QLabel *label) { nameAfter(pair, label->text()); }

void nameAfterRow(QWidget *control, const QString &row, const QString &column)
{
    const QString r = spokenCaption(row), c = spokenCaption(column);
    // With one part empty, the other stands alone without the dash.
    control->setAccessibleName(r.isEmpty() || c.isEmpty() ? r + c : r + QStringLiteral(" - ") + c);
}

void nameAfterRow(NumberPair *pair, const QString &row, const QString &column)
{
    nameAfterRow(pair->box(), row, column);
    nameAfterRow(pair->bar(), row, column);
}

void nameAfterState(QAbstractButton *box, const QString &function) { nameAfterRow(box, function, box->text()); }

} // namespace marlune
