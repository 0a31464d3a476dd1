#pragma once
// Driving a modal window from a test: the dispatcher's exec() blocks, so the
// test's actions run from the window's own event loop once it is shown.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace marlune::testing {

// Runs `act` on the modal window of type W once it is shown. A failed check
// inside `act` ends it early; the window is then closed so the test goes on.
template <class W>
void whenShown(std::function<void(W &)> act)
{
    QTimer::singleShot(0, [act] {
        auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
        QVERIFY(w);
        act(*w);
        if (w->isVisible())
            w->reject();
    });
}

// A window made with `args` and shown without an event loop of its own,
// for a test that drives it directly.
template <class W, class... Args>
std::unique_ptr<W> shownWindow(Args &...args)
{
    auto w = std::make_unique<W>(args...);
    w->show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(w.get())); }();
    return w;
}

// The named child of a window; a missing one ends the test run loudly.
template <class T>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// Replaces a box's text by typing, as the user does.
inline void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

inline void typeInto(QWidget &w, const char *box, const QString &text) { typeInto(child<QLineEdit>(w, box), text); }

// A click on the box itself: a check box takes clicks only on its box and caption.
inline void tick(QWidget &w, const char *name)
{
    auto *b = child<QCheckBox>(w, name);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// A click on a row, scrolled into view first.
inline void clickAsUser(QListWidget *list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// A double-click on a row as the user makes it: the first click, then the
// second (the list takes a double-click only on the row the press chose).
inline void doubleClickAsUser(QListWidget *list, int row)
{
    clickAsUser(list, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace marlune::testing
