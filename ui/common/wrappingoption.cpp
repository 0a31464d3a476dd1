/*
 * Paints a radio button in two passes, first the style's indicator and then the caption as
 * word-wrapped text.
 */
#include "ui/common/wrappingoption.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace marlune {

WrappingRadioButton::WrappingRadioButton(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    // Measuring code (the caption-fit check) lays the caption out wrapped.
    setProperty("captionWraps", true);
}

void WrappingRadioButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The caption is saved before the clear, so drawControl paints only the indicator and the text
    // isn't drawn twice.
    const QString caption = opt.text;
    opt.text.clear();
    painter.drawControl(QStyle::CE_RadioButton, opt);
    const QRect room = style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, this);
    // TextShowMnemonic keeps an ampersand marking the shortcut letter.
    style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption, QPalette::WindowText);
}

} // namespace marlune
