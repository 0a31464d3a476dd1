#pragma once
// A grid of text cells over QTableWidget, addressed as the layouts draw
// grids: row 0 and column 0 are the fixed header row and column, cells of
// the body from (1, 1). The grid edits nothing by itself: a window hears
// the keys typed in a cell, double-clicks and moves of the selection, and
// writes the texts its core decided.
//
// Tab walks the cells, but the grid never keeps the keyboard: Ctrl+Tab and
// Ctrl+Shift+Tab leave it for the window's other controls, and so do Tab
// from its last cell and Shift+Tab from its first.
//
//   auto *grid = new TextGrid(frame);
//   grid->setShape(stops + 1, 81);
//   grid->setColumnWidthTwips(0, 2760);
//   grid->setText(0, 5, QStringLiteral("F\nI\nX"));   // a header, one line per row
//   grid->setSpokenText(0, 5, QStringLiteral("Fixed combination 1"));
//   connect(grid, &TextGrid::keyTyped, this, [](int row, int col, int key) { ... });

#include <QTableWidget>

namespace marlune {

class TextGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TextGrid(QWidget *parent = nullptr);

    // Rows and columns including the fixed header row and column.
    void setShape(int rows, int columns);
    int gridRows() const { return rowCount() + 1; }

    void setText(int row, int column, const QString &text);
    QString text(int row, int column) const;
    // What a screen reader says of a cell or header instead of its text
    // (a header of stacked letters, a mark without its row and column).
    void setSpokenText(int row, int column, const QString &spoken);

    void setColumnWidthTwips(int column, float twips);
    void setRowHeightTwips(int row, float twips);
    // Alignment of the body cells of a column.
    void setColumnAlignment(int column, Qt::Alignment alignment);

    // The cell the selection stands on, in grid coordinates (0 when none).
    int currentGridRow() const { return currentRow() + 1; }
    int currentGridColumn() const { return currentColumn() + 1; }
    void selectCell(int row, int column) { setCurrentCell(row - 1, column - 1); }

    // Key codes besides characters.
    static constexpr int kKeyEnter = 13;
    static constexpr int kKeyBackspace = 8;

signals:
    // A character key (upper-cased), Enter or Backspace in the current cell.
    void keyTyped(int row, int column, int key);
    void cellDoubleClicked(int row, int column);
    // The selection moved to another cell.
    void selectionMoved(int row, int column);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QTableWidgetItem *cell(int row, int column) const;
    std::vector<Qt::Alignment> alignments_;
};

} // namespace marlune
