#include "ui/common/listrows.h"

#include "platform/qt/qtplatform.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace marlune {

void showRows(QListWidget *list, const std::vector<std::string> &rows)
{
    QStringList want;
    for (const std::string &r : rows)
        want << qs(r);
    QStringList have;
    for (int i = 0; i < list->count(); ++i)
        have << list->item(i)->text();
    if (have == want)
        return;
    QSignalBlocker block(list);
    list->clear();
    list->addItems(want);
}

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

} // namespace marlune
