/*
 * Fills a list widget, sets its row from the program without reporting it, and reports the user's
 * moves and picks by mouse or keyboard. showRows() and chooseRow() block the list's signals, so
 * handlers connected to them do not run. pickFromRows() joins both input ways: a click or a moved
 * focus row calls one callback, a double-click or Return, Enter or Space calls the other.
 */
#include "ui/common/listrows.h"

#include "platform/qt/qtplatform.h"

#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QSignalBlocker>

namespace marlune {

namespace {

// Stands between a list and its keys: the list moves its focus row as it
// always does, and the move or the pick is then reported.
class ListKeys : public QObject {
public:
    // The list is the parent and deletes this object with itself, so list_ stays valid for the
    // filter's whole life.
    ListKeys(QListWidget *list, std::function<void(int)> moved, std::function<void(int)> picked)
        : QObject(list), list_(list), moved_(std::move(moved)), picked_(std::move(picked))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != list_ || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Combinations with these modifiers keep the list's own meaning.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // The current row is -1 when there is none; the key is then swallowed without a pick.
            if (list_->currentRow() >= 0)
                picked_(list_->currentRow());
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: {
            // Comparing the rows before and after keeps a key without effect silent: Down on the
            // last row reports nothing.
            const int before = list_->currentRow();
            // The list handles the key itself first; QObject::event is
            // public where the widget's own override is not.
            static_cast<QObject *>(list_)->event(event);
            const int after = list_->currentRow();
            if (after >= 0 && after != before)
                moved_(after);
            // The list has already had the key through the direct call, which bypasses event
            // filters; passing it on would move the row twice.
            return true;
        }
        default:
            return false;
        }
    }

private:
    QListWidget *list_;
    std::function<void(int)> moved_;
    std::function<void(int)> picked_;
};

} // namespace

void showRows(QListWidget *list, const std::vector<std::string> &rows)
{
    QStringList want;
    for (const std::string &r : rows)
        want << qs(r);
    QStringList have;
    for (int i = 0; i < list->count(); ++i)
        have << list->item(i)->text();
    // Refilling would lose the current row, the selection and the scroll position, so unchanged
    // rows are left untouched.
    if (have == want)
        return;
    QSignalBlocker block(list);
    list->clear();
    list->addItems(want);
}

// A row outside the list, such as -1, clears both the selection and the current row.
void chooseRow(QListWidget *list, int row)
{
    QSignalBlocker block(list);
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
    } else {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
}

// Separates what is selected from where the keys start. With row -1 and keysRow 3 nothing is
// selected, yet row 3 is current, so Down goes to row 4 and reports it. A valid row makes keysRow
// irrelevant.
void chooseRow(QListWidget *list, int row, int keysRow)
{
    chooseRow(list, row);
    if (row < 0 && keysRow >= 0 && keysRow < list->count()) {
        QSignalBlocker block(list);
        // NoUpdate moves the current row without selecting it.
        list->setCurrentRow(keysRow, QItemSelectionModel::NoUpdate);
    }
}

void reactToKeys(QListWidget *list, std::function<void(int row)> moved, std::function<void(int row)> picked)
{
    new ListKeys(list, std::move(moved), std::move(picked));
}

// A double-click begins with an ordinary click, so choose runs before act. The lambdas copy both
// callbacks, which is why they may be moved only in the last step.
void pickFromRows(QListWidget *list, std::function<void(int row)> choose, std::function<void(int row)> act)
{
    QObject::connect(list, &QListWidget::itemClicked, list,
                     [list, choose](QListWidgetItem *item) { choose(list->row(item)); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [list, act](QListWidgetItem *item) { act(list->row(item)); });
    reactToKeys(list, std::move(choose), std::move(act));
}

} // namespace marlune
