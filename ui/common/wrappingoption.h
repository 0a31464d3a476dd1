#pragma once
// An option button whose caption wraps onto further lines when the button
// is tall enough, as the layouts were drawn: a two-word caption in a
// two-line button shows both words instead of losing the second.

#include <QRadioButton>

namespace marlune {

class WrappingRadioButton : public QRadioButton {
public:
    explicit WrappingRadioButton(const QString &text = {}, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace marlune
