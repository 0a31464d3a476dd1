#pragma once
// The table P window: one grid row per stop, one column per cell of the
// row text and the P number in the last column, with the transcoding file
// above. The grid is shown and edited through the core's TablePForm
// (combinations/core/tablep.h); the model changes only at an accepted OK.

#include "combinations/core/tablep.h"
#include "ui/common/choosablelabel.h"
#include "ui/common/editorwindow.h"

class QFrame;
class QLabel;
class QPushButton;

namespace marlune {

class TextGrid;

class TablePWindow : public EditorWindow {
    Q_OBJECT
public:
    TablePWindow(Model &m, Platform &p, QWidget *parent = nullptr);

    const TablePForm &form() const { return form_; }
    TextGrid *grid() const { return grid_; }
    QLabel *pathLabel() const { return label1_; }
    QPushButton *clearButton() const { return cmdcant_; }

protected:
    bool commit() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillGrid();
    void showCell(int row, int column);
    void showPath();
    void layoutGrid();

    TablePForm form_;
    QFrame *frame1_ = nullptr;
    ChoosableLabel *label1_ = nullptr;
    QPushButton *cmdcant_ = nullptr;
    TextGrid *grid_ = nullptr;
};

// Shows the window modally (window code TableP).
void openTablePWindow(Model &m, Platform &p, QWidget *parent);

} // namespace marlune
