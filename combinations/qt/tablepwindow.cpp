/*
 * Shows the table P form as a grid, with a strip above it for the buttons and the transcoding
 * file. Keys, double-clicks and selection moves in the grid go to the core's functions, which work
 * on form_, and then just the cell concerned is shown again; clearing the table refills the whole
 * grid. The strip has a fixed height, and layoutGrid() gives the grid the remaining room at each
 * resize.
 */
#include "combinations/qt/tablepwindow.h"

#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/textgrid.h"
#include "ui/common/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace marlune {

namespace {

constexpr float kFrameHeight = 560, kGap = 10;

// Header texts stack their characters with carriage returns; a widget
// breaks lines at line feeds.
QString headerText(const std::string &bytes) { return qs(bytes).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

} // namespace

TablePWindow::TablePWindow(Model &m, Platform &p, QWidget *parent)
    : EditorWindow(m, p, {"frmTP", "TABP", kHelpTopicTableP, false, false}, parent)
{
    form_ = loadTableP(m, p);

    frame1_ = new QFrame(mainFrame());
    frame1_->setObjectName(QStringLiteral("Frame1"));
    // The base window's buttons move into the strip. setParent() hides a widget, hence the show(),
    // and the positions given below count from the strip's corner.
    for (QPushButton *b : {okButton(), escButton(), helpButton()}) {
        b->setParent(frame1_);
        b->show();
    }
    helpButton()->setText(QStringLiteral("&?"));
    cmdcant_ = addButton(frame1_, "cmdcant", "PCANT", rect(2880, 80, 1500, 400));
    okButton()->setGeometry(rect(120, 80, 1300, 400));
    escButton()->setGeometry(rect(1500, 80, 1300, 400));
    helpButton()->setGeometry(rect(4460, 80, 420, 400));
    // Leaving by the exit button is barred while the table is being cleared; afterwards the form
    // decides whether it is offered again.
    connect(cmdcant_, &QPushButton::clicked, this, [this] {
        escButton()->setEnabled(false);
        clearTableP(model(), platform(), form_);
        escButton()->setEnabled(form_.exitEnabled);
        fillGrid();
    });

    // The transcoding file is chosen by a double-click on its box, or by
    // Return or Space once Tab has brought the focus to it.
    label1_ = new ChoosableLabel(frame1_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setTextFormat(Qt::PlainText);
    label1_->setFrameShape(QFrame::Box);
    label1_->setAutoFillBackground(true);
    connect(label1_, &ChoosableLabel::chosen, this, [this] {
        picktransfile(model(), platform(), form_);
        showPath();
    });

    grid_ = new TextGrid(mainFrame());
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    nameAfter(grid_, text("TABP"));
    connect(grid_, &TextGrid::keyTyped, this, [this](int r, int c, int key) {
        tpKey(form_, r, c, key);
        showCell(r, c);
    });
    connect(grid_, &TextGrid::cellDoubleClicked, this, [this](int r, int c) {
        tpCycle(form_, r, c);
        showCell(r, c);
    });
    connect(grid_, &TextGrid::selectionMoved, this, [this](int r, int c) {
        // The position being left is read before tpSelect() receives the new one. Its cell is
        // shown again because the core may settle its text on leaving.
        const int leftRow = form_.tprow, leftColumn = form_.tpcol;
        tpSelect(form_, r, c);
        showCell(leftRow, leftColumn);
        escButton()->setEnabled(form_.exitEnabled);
    });

    fillGrid();
    finishLoad();
    // The path keeps its white box over the face colour.
    QPalette pal = label1_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    label1_->setPalette(pal);
    showPath();
    layoutGrid();
}

// The grid's shape, headers and column names are set only when the number of stops does not match:
// 40 stops need 41 rows, row 0 being the header. Later calls refresh just the cells. Updates are
// off meanwhile so that the grid is painted once, not cell by cell.
void TablePWindow::fillGrid()
{
    grid_->setUpdatesEnabled(false);
    if (grid_->gridRows() != form_.stops + 1) {
        grid_->setShape(form_.stops + 1, kTpColumns);
        for (int c = 0; c < kTpColumns; ++c)
            grid_->setColumnWidthTwips(c, static_cast<float>(tpColumnWidth(c)));
        grid_->setRowHeightTwips(0, static_cast<float>(tpRowHeight(0)));
        for (int r = 1; r <= form_.stops; ++r)
            grid_->setRowHeightTwips(r, static_cast<float>(tpRowHeight(r)));
        grid_->setColumnAlignment(kTpNumberColumn, Qt::AlignRight | Qt::AlignVCenter);
        // Column 0 holds the stop numbers and gets neither a header text nor a spoken name.
        for (int c = 1; c < kTpColumns; ++c) {
            grid_->setText(0, c, headerText(form_.cells[0][c]));
            grid_->setSpokenText(0, c, qs(tpColumnName(model(), form_, c)));
        }
    }
    for (int r = 1; r <= form_.stops; ++r)
        for (int c = 0; c < kTpColumns; ++c)
            showCell(r, c);
    grid_->setUpdatesEnabled(true);
}

// Positions outside the stops' rows are ignored, so callers may pass on whatever the grid or the
// form reports, the header row included.
void TablePWindow::showCell(int row, int column)
{
    if (row < 1 || row > form_.stops || column < 0 || column >= kTpColumns)
        return;
    grid_->setText(row, column, qs(form_.cells[row][column]));
    if (column >= 1)
        grid_->setSpokenText(row, column, qs(tpCellName(model(), form_, row, column)));
}

void TablePWindow::showPath()
{
    label1_->setText(qs(transcodingLabelText(model(), form_)));
    // A path sizes the box to itself; the text that no file is chosen
    // wraps in the room beside the buttons.
    label1_->setWordWrap(form_.label1.empty());
    if (form_.label1.empty())
        label1_->setGeometry(twipsRect(5000, 40, 4400, 480, this));
    else {
        // adjustSize() measures the current text, so the text and the word wrap have to be set
        // before it; with wrapping still on, a long path could be broken over several lines.
        label1_->adjustSize();
        label1_->move(twipsToPixels(5000, this), twipsToPixels(130, this));
    }
    label1_->setVisible(true);
}

// In twips the grid starts 560 + 10 = 570 below the top and 10 from the left, and reaches the
// right and bottom edges.
void TablePWindow::layoutGrid()
{
    const int frameHeight = twipsToPixels(kFrameHeight, this), gap = twipsToPixels(kGap, this);
    mainFrame()->setGeometry(0, 0, width(), height());
    frame1_->setGeometry(0, 0, width(), frameHeight);
    grid_->setGeometry(gap, frameHeight + gap, width() - gap, height() - frameHeight - gap);
}

void TablePWindow::resizeEvent(QResizeEvent *event)
{
    // The base goes first so that the sizes set here for the main frame and the grid are the ones
    // that stay.
    EditorWindow::resizeEvent(event);
    layoutGrid();
}

// The only place where the window asks for the edited form to be accepted; the result tells the
// base whether it was.
bool TablePWindow::commit() { return acceptTableP(model(), platform(), form_); }

void openTablePWindow(Model &m, Platform &p, QWidget *parent)
{
    TablePWindow w(m, p, parent);
    w.exec();
}

} // namespace marlune
