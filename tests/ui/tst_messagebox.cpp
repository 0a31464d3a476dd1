// Message boxes wrap long texts, names and paths included, so that nothing
// is cut at the right edge.
#include "platform/qt/qtplatform.h"

#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

using namespace marlune;

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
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
        auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        const QRect room = label->contentsRect();
        const QRect need =
            label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text());
        QVERIFY2(need.width() <= room.width(), qPrintable(QStringLiteral("%1 > %2").arg(need.width()).arg(room.width())));
        QVERIFY(need.height() <= room.height());
        QVERIFY(box.width() <= box.screen()->availableGeometry().width());
        // The text reads the same; only invisible break points were added.
        QString shown = label->text();
        shown.remove(QChar(0x200B));
        QCOMPARE(shown, text);
        QCOMPARE(box.windowTitle(), QStringLiteral("Marlune"));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
