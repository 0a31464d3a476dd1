#pragma once
// A label the user chooses as a whole: a double-click, or Return, Enter or
// Space while it has the focus, reports `chosen`. It takes the focus by Tab
// and by a click and draws the focus mark around its text, so that a user
// without a mouse sees where he is (the line numbers of the combination
// lines, the transcoding file of table P).

#include <QLabel>

namespace marlune {

class ChoosableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ChoosableLabel(QWidget *parent = nullptr);

signals:
    void chosen();

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

} // namespace marlune
