#pragma once
// What a screen reader hears of a control: its accessible name and role,
// read through Qt's accessibility interface as an assistive tool reads them.

#include <QAccessible>
#include <QWidget>
#include <QtTest>

namespace marlune::testing {

// The control with the object name `objectName` inside `window` is spoken
// as `name`, in the role `role` (a QAccessible::Role).
inline void verifySpoken(const QWidget &window, const QString &objectName, const QString &name, int role)
{
    auto *control = window.findChild<QWidget *>(objectName);
    QVERIFY2(control, qPrintable(objectName));
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control);
    QVERIFY2(spoken, qPrintable(objectName));
    QCOMPARE(spoken->text(QAccessible::Name), name);
    QCOMPARE(int(spoken->role()), role);
}

} // namespace marlune::testing
