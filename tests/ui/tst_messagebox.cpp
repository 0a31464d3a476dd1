// Message boxes show their text exactly as written and wrap long texts,
// names and paths included, so that nothing is cut at the right edge; a
// name of any length out of a damaged file shows shortened. When a box
// closes, the keys go where they went before it.
#include "platform/core/messagetext.h"
#include "platform/qt/qtplatform.h"
#include "support/keydrive.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace marlune;

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void theFocusComesBackWhereItWas_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("expected");
        QTest::addRow("Yes/No answered No") << int(MsgButtons::YesNo) << int(QMessageBox::No) << int(MsgResult::No);
        QTest::addRow("Yes/No answered Yes") << int(MsgButtons::YesNo) << int(QMessageBox::Yes)
                                             << int(MsgResult::Yes);
        QTest::addRow("OK") << int(MsgButtons::Ok) << int(QMessageBox::Ok) << int(MsgResult::Ok);
    }

    // Every box of every window goes through message(): after the answer
    // the window that raised it is active again and the control that had
    // the focus has it again, so the next key is not lost.
    void theFocusComesBackWhereItWas()
    {
        QFETCH(int, buttons);
        QFETCH(int, answer);
        QFETCH(int, expected);
        QWidget window;
        auto *first = new QLineEdit(&window);
        auto *second = new QLineEdit(&window);
        second->move(0, 40);
        QVERIFY(marlune::testing::showActive(window));
        second->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), second);

        QWidget *owner = nullptr;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            owner = box->parentWidget();
            box->button(QMessageBox::StandardButton(answer))->click();
        });
        QtPlatform p;
        const MsgResult r = p.message("Delete the line?", MsgButtons(buttons), MsgIcon::Question, "");
        QCoreApplication::processEvents();
        QCOMPARE(int(r), expected);
        QCOMPARE(owner, &window);
        QVERIFY(window.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), second);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QCOMPARE(second->text(), QStringLiteral("7"));
        QVERIFY(first->text().isEmpty());
    }

    void longTextsWrapInsideTheBox_data()
    {
        QTest::addColumn<QString>("text");
        const QString name(250, QLatin1Char('N'));
        QTest::addRow("long project name") << QStringLiteral("File error: ") + name + QStringLiteral(".PRF  76");
        QTest::addRow("long path") << QStringLiteral("/tmp/") + QString(60, QLatin1Char('d')) +
                                          QStringLiteral("/projects/organs/cathedral_of_the_north/") + name +
                                          QStringLiteral(".NUM");
        QTest::addRow("long sentence") << QStringLiteral("word ").repeated(120);
    }

    void longTextsWrapInsideTheBox()
    {
        QFETCH(QString, text);
        QMessageBox box;
        prepareMessageBox(box, bytesOf(text), MsgButtons::YesNoCancel, MsgIcon::Error, "");
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.windowTitle(), QStringLiteral("Marlune"));
        // The text is the message, character for character, wherever it is
        // read: the box, the label shown and what a screen reader is told.
        QCOMPARE(box.text(), text);
        QList<QLabel *> texts;
        for (auto *label : box.findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label;
        QCOMPARE(texts.size(), 1);
        QLabel *shown = texts.first();
        QCOMPARE(shown->text(), text);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(shown);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), text);
        // All of it fits inside the label, and the box inside the screen.
        const QRect room = shown->contentsRect();
        const QRect need =
            shown->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWrapAnywhere, text);
        QVERIFY2(need.width() <= room.width(), qPrintable(QStringLiteral("%1 > %2").arg(need.width()).arg(room.width())));
        QVERIFY2(need.height() <= room.height(), qPrintable(QStringLiteral("%1 > %2").arg(need.height()).arg(room.height())));
        const QRect screen = box.screen()->availableGeometry();
        QVERIFY(box.width() <= screen.width());
        QVERIFY(box.height() <= screen.height());
    }

    // A project name read from a damaged settings file, 30 MB long: the box
    // shows its beginning and its end and is laid out like any other.
    void aNameOfAnyLengthShowsShortened()
    {
        const QString name = QStringLiteral("/organs/") + QString(30 << 20, QLatin1Char('n')) + QStringLiteral("/DUOMO.PRF");
        const std::string text = "Project does not exist:\n" + bytesOf(name) + "\nCreate it?";
        QMessageBox box;
        prepareMessageBox(box, text, MsgButtons::YesNo, MsgIcon::Question, "");
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *shown = box.findChild<QLabel *>(QStringLiteral("marlune_msgbox_text"));
        QVERIFY(shown);
        const QStringList lines = shown->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Project does not exist:"));
        QCOMPARE(lines[1].size(), qsizetype(kMaxShownLineChars));
        QVERIFY(lines[1].startsWith(QStringLiteral("/organs/nnn")));
        QVERIFY(lines[1].contains(QChar(0x2026)));
        QVERIFY(lines[1].endsWith(QStringLiteral("nnn/DUOMO.PRF")));
        QCOMPARE(lines[2], QStringLiteral("Create it?"));
        QCOMPARE(box.text(), shown->text());
        const QRect screen = box.screen()->availableGeometry();
        QVERIFY(box.width() <= screen.width());
        QVERIFY(box.height() <= screen.height());
    }

    // Lines broken with CR (as the messages built from several texts are)
    // show as lines of their own; the text keeps its CR.
    void carriageReturnsBreakLines()
    {
        const QString text = QStringLiteral("Write a series of lines?\rStops 10...14");
        QMessageBox box;
        prepareMessageBox(box, bytesOf(text), MsgButtons::YesNo, MsgIcon::Question, "");
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.text(), text);
        auto *shown = box.findChild<QLabel *>(QStringLiteral("marlune_msgbox_text"));
        QVERIFY(shown);
        const int line = shown->fontMetrics().lineSpacing();
        QVERIFY(shown->contentsRect().height() >= 2 * line);
        QVERIFY(shown->contentsRect().height() < 3 * line);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
