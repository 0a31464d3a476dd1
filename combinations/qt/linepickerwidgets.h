#pragma once
// The widgets of the line editor's three pickers: a strip of clickable
// cells, a scroll bar and a small text box, with the picker's title. They
// show what combinations/core/linepickers.h decides and report clicks,
// typing and bar moves; they decide nothing themselves.

#include "combinations/core/linepickers.h"

#include <QWidget>

class QLabel;

namespace marlune {

class NumberPair;

// One row of cells, each as wide as the layout draws it in twips; when the
// cells need more room than the strip has they are narrowed alike, so the
// last cell stays in sight.
class PickerStrip : public QWidget {
    Q_OBJECT
public:
    explicit PickerStrip(QWidget *parent, const QString &name);

    void setStrip(const Strip &strip);
    const Strip &strip() const { return strip_; }
    // The cell of the current value is shown selected, as a grid shows its
    // current cell.
    void setCurrent(int column);
    // Where a column's cell stands, in the strip's pixels (empty when the
    // column is not drawn).
    QRect cellRect(int column) const;
    int columnAt(int x) const;

signals:
    void cellClicked(int column);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::vector<int> edges() const;

    Strip strip_;
    int current_ = -1;
};

// Title, strip, scroll bar and text box of one picker.
struct PickerControls {
    QLabel *title = nullptr;
    PickerStrip *strip = nullptr;
    NumberPair *pair = nullptr;
};

} // namespace marlune
