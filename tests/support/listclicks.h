/*
 * Finds rows by their text and sends them left clicks through QTest, aimed at the centre a row has
 * after scrolling.
 */
#pragma once
// Mouse gestures on the rows of a list widget, as the user makes them.

#include <QListWidget>
#include <QStringList>
#include <QtTest>

namespace marlune::testing {

inline QPoint rowCentre(QListWidget *list, int row)
{
    // Must precede visualItemRect, which gives the row's present place in viewport coordinates;
    // for a row scrolled out of sight that lies outside the clickable area.
    list->scrollToItem(list->item(row));
    return list->visualItemRect(list->item(row)).center();
}

inline void clickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, row));
}

inline void doubleClickRow(QListWidget *list, int row)
{
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, row));
}

inline QStringList rowsOf(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

inline int rowWithText(const QListWidget *list, const QString &text)
{
    // The match is exact, and among equal texts the topmost row wins.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

} // namespace marlune::testing
