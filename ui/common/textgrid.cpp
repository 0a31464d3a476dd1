/*
 * Lays a grid whose row 0 and column 0 are headers over a table widget whose body counts from 0:
 * grid cell (r, c) is table item (r - 1, c - 1), and cell() turns row or column 0 into a header
 * item. setShape() has to run first, since it makes the header items and the alignment list that
 * setText() relies on. Keys pressed in a body cell become keyTyped() signals and change no text;
 * the window answers with setText().
 */
#include "ui/common/textgrid.h"

#include "ui/common/twips.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace marlune {

TextGrid::TextGrid(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    // Qt makes no section smaller than this minimum, so 0 lets narrow columns and low rows keep
    // the size set in twips.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    // Headers are captions, not buttons: no sorting, no selecting by them.
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);

    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::Window, kFaceColour);
    pal.setColor(QPalette::Button, kFaceColour);
    setPalette(pal);
    horizontalHeader()->setPalette(pal);
    verticalHeader()->setPalette(pal);

    // The base signal counts from 0. TextGrid's own signal of the same name is sent with grid
    // coordinates, so table cell (0, 0) is reported as (1, 1).
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { emit cellDoubleClicked(r + 1, c + 1); });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        // Row and column are -1 when no cell is current, which is not reported as a move.
        if (r >= 0 && c >= 0)
            emit selectionMoved(r + 1, c + 1);
    });
}

// setShape(5, 81) gives 4 body rows and 80 body columns, but 81 alignments, so that the list is
// indexed by the grid column itself. Earlier texts, spoken texts and alignments are dropped, so
// set them after this call.
void TextGrid::setShape(int rows, int columns)
{
    clear();
    setRowCount(std::max(0, rows - 1));
    setColumnCount(std::max(0, columns - 1));
    alignments_.assign(static_cast<std::size_t>(std::max(0, columns)), Qt::AlignCenter);
    // Header items are made here because setText() creates items for body cells only.
    for (int c = 1; c < columns; ++c)
        setHorizontalHeaderItem(c - 1, new QTableWidgetItem);
    for (int r = 1; r < rows; ++r)
        setVerticalHeaderItem(r - 1, new QTableWidgetItem);
}

// Null for the corner (0, 0) and for a body cell not written yet, whose item setText() makes on
// first use.
QTableWidgetItem *TextGrid::cell(int row, int column) const
{
    if (row == 0 && column >= 1)
        return horizontalHeaderItem(column - 1);
    if (column == 0 && row >= 1)
        return verticalHeaderItem(row - 1);
    if (row >= 1 && column >= 1)
        return item(row - 1, column - 1);
    return nullptr;
}

void TextGrid::setText(int row, int column, const QString &text)
{
    if (QTableWidgetItem *it = cell(row, column)) {
        it->setText(text);
        return;
    }
    if (row < 1 || column < 1 || row > rowCount() || column > columnCount())
        return;
    auto *it = new QTableWidgetItem(text);
    it->setTextAlignment(alignments_[static_cast<std::size_t>(column)]);
    setItem(row - 1, column - 1, it);
}

void TextGrid::setSpokenText(int row, int column, const QString &spoken)
{
    // The spoken text needs an item to hold it. Outside the grid setText() makes none, and the
    // second lookup then does nothing.
    if (!cell(row, column))
        setText(row, column, QString());
    if (QTableWidgetItem *it = cell(row, column))
        it->setData(Qt::AccessibleTextRole, spoken);
}

QString TextGrid::text(int row, int column) const
{
    const QTableWidgetItem *it = cell(row, column);
    return it ? it->text() : QString();
}

void TextGrid::setColumnWidthTwips(int column, float twips)
{
    const int px = twipsToPixels(twips, this);
    if (column == 0)
        verticalHeader()->setFixedWidth(px);
    else
        setColumnWidth(column - 1, px);
}

void TextGrid::setRowHeightTwips(int row, float twips)
{
    const int px = twipsToPixels(twips, this);
    if (row == 0)
        horizontalHeader()->setFixedHeight(px);
    else
        setRowHeight(row - 1, px);
}

void TextGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= static_cast<int>(alignments_.size()))
        return;
    // Remembered for cells still without an item, which setText() aligns when it makes them. For
    // column 0 no body item is found, so the row headers keep their alignment.
    alignments_[static_cast<std::size_t>(column)] = alignment;
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem *it = item(r, column - 1))
            it->setTextAlignment(alignment);
}

bool TextGrid::focusNextPrevChild(bool next)
{
    // From the last cell the table's own Tab handling would wrap round to the first, so at either
    // end QWidget's version moves on to the next control instead.
    const bool atEnd = next ? currentRow() == rowCount() - 1 && currentColumn() == columnCount() - 1
                            : currentRow() <= 0 && currentColumn() <= 0;
    if (atEnd)
        return QWidget::focusNextPrevChild(next);
    return QTableWidget::focusNextPrevChild(next);
}

void TextGrid::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab arrives as Tab, Ctrl+Shift+Tab as Backtab, with Ctrl held.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!back);
        return;
    }
    const int r = currentGridRow(), c = currentGridColumn();
    // Without a current cell the coordinates are 0 and every key goes to the table.
    if (r >= 1 && c >= 1) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            emit keyTyped(r, c, kKeyEnter);
            return;
        }
        if (event->key() == Qt::Key_Backspace) {
            emit keyTyped(r, c, kKeyBackspace);
            return;
        }
        // An "a" is sent as 65. A letter outside ASCII, or one such as "ß" that upper-cases to two
        // letters, goes to the table instead.
        const QString t = event->text().toUpper();
        if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() < 127) {
            emit keyTyped(r, c, t[0].unicode());
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace marlune
