/*
 * Tests the editor for one line of a combination, which trades data with its caller through the
 * model's xchgblk: modelWithLine puts a line there, the window works on it, and the command and
 * the line are read back, the line with LineExchange. Some tests hold the window themselves.
 * Others go through openLineEditor, which does not return until the window closes; they arm
 * whenEditorShown first, and it works the window from inside that call. RecordingPlatform supplies
 * the answers to questions and keeps the messages.
 */
#include "combinations/qt/lineeditorwindow.h"
#include "support/keydrive.h"
#include "support/keytexts.h"
#include "support/lineeditormodel.h"
#include "support/listclicks.h"
#include "support/recordingplatform.h"
#include "support/spoken.h"
#include "ui/common/numberpair.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

// makeLine takes the keyboard, the first and last key, the first output and the stops. Command
// starts as Applied, so a test can tell it from a command the window wrote.
std::unique_ptr<Model> modelWithLine(const EditorLine &line, int lineNumber = 5)
{
    auto m = lineEditorModel();
    handOverLine(*m, line, 1, lineNumber);
    m->xchgblk[xchg::Command] = linecmd::Applied;
    return m;
}

// In the graphic style a column is the key itself, 13 for key 13; in the numeric one it is a place
// in the strip, where column 2 reads 13.
void clickCell(PickerStrip *strip, int column)
{
    const QRect r = strip->cellRect(column);
    QVERIFY(!r.isEmpty());
    QTest::mouseClick(strip, Qt::LeftButton, {}, r.center());
}

// Runs `drive` on the line editor once it is shown modally.
void whenEditorShown(std::function<void(LineEditorWindow &)> drive)
{
    // The timer fires in the event loop that the modal window runs, so it has to be set before
    // openLineEditor is called. The callable is copied because this function has returned by then.
    QTimer::singleShot(0, [drive] {
        auto *w = qobject_cast<LineEditorWindow *>(QApplication::activeModalWidget());
        QVERIFY(w);
        drive(*w);
        // A window left open would keep openLineEditor from returning and hang the test.
        if (w->isVisible())
            w->close();
    });
}

} // namespace

class LineEditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void graphicPickerChangesTheKeyRangeAndOkReturnsTheLine()
    {
        auto m = modelWithLine(makeLine(1, 1, 8, 3, {5, 12}));
        RecordingPlatform p;
        p.busy = true;
        LineEditorWindow w(*m, p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!p.busy);
        QCOMPARE(w.windowTitle(), QStringLiteral("<COMPCTU> -  ORG.PRF"));
        QCOMPARE(w.lineStops()->count(), 2);
        QCOMPARE(w.stopBox(1)->text(), QStringLiteral("12"));

        // The last key is set first so that the range stays in order, from 1-8 over 1-20 to 13-20.
        clickCell(w.strip(Picker::LastKey), 20);
        clickCell(w.strip(Picker::FirstKey), 13);
        QCOMPARE(w.pickerPair(Picker::FirstKey)->bar()->value(), 13);
        QCOMPARE(w.pickerPair(Picker::LastKey)->box()->text(), QStringLiteral("20"));
        QCOMPARE(w.summaryLabel()->text(), QStringLiteral("t1(13-20) r5+r12"));

        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        LineExchange x(m->xchgblk);
        QCOMPARE(x.command(), linecmd::Replace);
        QVERIFY(x.line() == makeLine(1, 13, 20, 3, {5, 12}));
        // Output 3 serves key 13, so key 20 ends at 3 + (20 - 13) = 10.
        QCOMPARE(x.lastOutputWord(), 10);
    }

    void numericPickerThroughTheEntryFunction()
    {
        auto m = modelWithLine(makeLine(2, 1, 4, 1, {5}));
        RecordingPlatform p;
        whenEditorShown([](LineEditorWindow &w) {
            const QRect graphicBar = w.pickerPair(Picker::FirstKey)->bar()->geometry();
            QTest::mouseClick(w.styleButton(), Qt::LeftButton);
            QCOMPARE(w.strip(Picker::FirstKey)->strip().cells.size(), size_t(16));
            QVERIFY(w.pickerPair(Picker::FirstKey)->bar()->geometry() != graphicBar);
            clickCell(w.strip(Picker::LastKey), 5);  // "30"
            clickCell(w.strip(Picker::FirstKey), 2); // "13"
            QTest::mouseClick(w.okButton(), Qt::LeftButton);
        });
        QCOMPARE(openLineEditor(*m, p, nullptr), linecmd::Replace);
        LineExchange x(m->xchgblk);
        QCOMPARE(x.line().firstKey, 13);
        QCOMPARE(x.line().lastKey, 30);
        QCOMPARE(m->ctustyle, 1);

        // The style outlives the window; switching back restores the places.
        whenEditorShown([](LineEditorWindow &w) {
            QCOMPARE(w.strip(Picker::FirstKey)->strip().cells.size(), size_t(16));
            QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(w.strip(Picker::FirstKey)->strip().cells.size(), size_t(31));
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        // Escape drops the edit but not the style: ctustyle is back at 0 although the line reports
        // no change.
        QCOMPARE(openLineEditor(*m, p, nullptr), linecmd::NoChange);
        QCOMPARE(m->ctustyle, 0);
    }

    // Rows count from 0, so row 11 is stop 12, which lands in the second box. Closing must still
    // leave the block's first 15 entries equal to a copy taken before the window opened.
    void escapeAndTheCloseBoxRestoreTheBlock()
    {
        auto m = modelWithLine(makeLine(1, 2, 6, 3, {5}));
        const Xchgblk before = m->xchgblk;
        RecordingPlatform p;
        whenEditorShown([](LineEditorWindow &w) {
            w.allStops()->setCurrentRow(11);
            emit w.allStops()->itemDoubleClicked(w.allStops()->item(11));
            QCOMPARE(w.stopBox(1)->text(), QStringLiteral("12"));
            w.close();
        });
        QCOMPARE(openLineEditor(*m, p, nullptr), linecmd::NoChange);
        QVERIFY(std::equal(before.begin(), before.begin() + 15, m->xchgblk.begin()));
        QCOMPARE(m->escflag, 0);
    }

    // Three runs on one model: a delete, a refused insert and a series. The replies are used in
    // order, so after the refused keyboard 0 the Yes keeps the window open and the No that follows
    // closes it.
    void commandsAndARefusedField()
    {
        auto m = modelWithLine(makeLine(1, 2, 6, 3, {5}));
        RecordingPlatform p;
        p.replies = {MsgResult::Yes};
        whenEditorShown([](LineEditorWindow &w) { QTest::mouseClick(w.deleteButton(), Qt::LeftButton); });
        QCOMPARE(openLineEditor(*m, p, nullptr), linecmd::Delete);

        // The first run left Delete in the block, so the command is put back before the line is
        // opened again.
        m->xchgblk[xchg::Command] = linecmd::Applied;
        p.replies = {MsgResult::Yes, MsgResult::No};
        whenEditorShown([](LineEditorWindow &w) {
            w.keyboardBox()->setFocus();
            w.keyboardBox()->selectAll();
            QTest::keyClicks(w.keyboardBox(), QStringLiteral("0"));
            QTest::mouseClick(w.insertButton(), Qt::LeftButton); // refused, Yes: stays open
            QVERIFY(w.isVisible());
            QTest::mouseClick(w.insertButton(), Qt::LeftButton); // refused, No: closes
            QVERIFY(!w.isVisible());
        });
        // A refused insert writes no command of its own: the Applied from before comes back.
        QCOMPARE(openLineEditor(*m, p, nullptr), linecmd::Applied);
        // Texts in this model are their own keys in angle brackets, so the message shows which
        // ones were put together.
        QCOMPARE(QString::fromStdString(p.messages.back().text),
                 QStringLiteral("<msgergen><TASNUM>  <msgcorrez>"));

        p.replies = {MsgResult::Yes};
        whenEditorShown([](LineEditorWindow &w) {
            w.stopBox(1)->setFocus();
            QTest::keyClicks(w.stopBox(1), QStringLiteral("9"));
            QTest::mouseClick(w.seriesButton(), Qt::LeftButton);
        });
        QCOMPARE(openLineEditor(*m, p, nullptr), linecmd::Series);
        QCOMPARE(LineExchange(m->xchgblk).seriesLines().size(), size_t(5));
    }

    void theTwoHelpButtonsShowTheirTopics()
    {
        auto m = modelWithLine(makeLine(1, 5, 9, 1, {5}));
        RecordingPlatform p;
        std::vector<int> topics;
        // The shower is static and shared by the editor windows. It is taken out again before the
        // comparison, because a failed QCOMPARE would leave the test with a callback that refers
        // to the dead topics.
        EditorWindow::setHelpShower([&](const Model &mm, QWidget *) { topics.push_back(mm.hlptopic); });
        LineEditorWindow w(*m, p);
        QTest::mouseClick(w.helpButton(), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdhlp_1")), Qt::LeftButton);
        EditorWindow::setHelpShower({});
        QCOMPARE(topics, (std::vector<int>{kHelpTopicLines, kHelpTopicList}));
    }

    // What a screen reader says of each control: its name and its role.
    // The captions stay as they are ("x", two "Insert").
    void eachControlIsNamedByWhatItDoes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("caption");
        // Copied into int because a row's values must have the exact type of their column, and an
        // enum value would not match.
        const int button = QAccessible::Button, box = QAccessible::EditableText, list = QAccessible::List;
        QTest::addRow("insert a stop") << "Cmdins" << "PINSACC" << button << "PINS";
        QTest::addRow("insert the line") << "cmdok_3" << "COMEINSACC" << button << "COMEINS";
        QTest::addRow("series") << "cmdok_2" << "COMSEQACC" << button << "x";
        QTest::addRow("delete the line") << "cmdok_1" << "COMELIM" << button << "COMELIM";
        QTest::addRow("remove a stop") << "Cmdcan" << "PCAN" << button << "PCAN";
        QTest::addRow("keyboard box") << "Text5" << "TASNUM" << box << "";
        // The suffix of the control counts from 0, the spoken number from 1.
        QTest::addRow("third stop box") << "Text4_2" << "REGCAP - 3" << box << "";
        QTest::addRow("all keyboards") << "List4" << "TASCAP" << list << "";
        QTest::addRow("all stops") << "List1" << "REGEL" << list << "";
        QTest::addRow("the line's stops") << "List2" << "COMEL - REGCAP" << list << "";
    }

    void eachControlIsNamedByWhatItDoes()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, caption);
        auto m = modelWithLine(makeLine(1, 4, 9, 6, {5, 12}));
        // Has to come before the window, which takes its captions from the model when it is built.
        keysAsTexts(*m);
        RecordingPlatform p;
        LineEditorWindow w(*m, p);
        verifySpoken(w, control, name, role);
        // Boxes and lists are no QPushButton, so findChild gives null and their empty caption is
        // not compared.
        if (auto *b = w.findChild<QPushButton *>(control))
            QCOMPARE(b->text(), caption);
    }

    // The keyboards, the stops and the line's stops worked by keys alone:
    // the arrows choose, Return and Space act.
    void theListsAreWorkedByKeys()
    {
        auto m = modelWithLine(makeLine(1, 4, 9, 6, {5, 12}));
        RecordingPlatform p;
        LineEditorWindow w(*m, p);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));

        QVERIFY(tabTo(w.allKeyboards()));
        press(Qt::Key_Home);
        press(Qt::Key_Down);
        QCOMPARE(w.keyboardBox()->text(), QStringLiteral("1")); // the arrows only choose
        press(Qt::Key_Return);
        QCOMPARE(w.keyboardBox()->text(), QStringLiteral("2"));
        // Taking keyboard 2 in place of 1 drops stops 5 and 12 from the line.
        QCOMPARE(w.lineStops()->count(), 0);

        QVERIFY(tabTo(w.allStops()));
        press(Qt::Key_Home);
        press(Qt::Key_Down);
        QCOMPARE(w.lineStops()->count(), 0);
        press(Qt::Key_Space);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        // Down from the first row reached stop 2, which Space put in; Return then put stop 3 after
        // it.
        QCOMPARE(w.stopBox(0)->text(), QStringLiteral("2"));
        QCOMPARE(w.stopBox(1)->text(), QStringLiteral("3"));

        // Stop 4 goes before stop 3: chosen, armed, its place chosen, put.
        press(Qt::Key_Down);
        auto *insertStop = w.findChild<QPushButton *>(QStringLiteral("Cmdins"));
        QVERIFY(insertStop->isEnabled());
        QVERIFY(tabTo(insertStop));
        press(Qt::Key_Space);
        QVERIFY(tabTo(w.lineStops()));
        press(Qt::Key_End);
        // Choosing the place inserts nothing yet; Return does, and the line goes from 2, 3 to 2,
        // 4, 3.
        QCOMPARE(w.lineStops()->count(), 2);
        press(Qt::Key_Return);
        QCOMPARE(w.stopBox(1)->text(), QStringLiteral("4"));
        QCOMPARE(w.stopBox(2)->text(), QStringLiteral("3"));

        // Stop 2 taken out again.
        press(Qt::Key_Home);
        auto *removeStop = w.findChild<QPushButton *>(QStringLiteral("Cmdcan"));
        QVERIFY(removeStop->isEnabled());
        QVERIFY(tabTo(removeStop));
        press(Qt::Key_Space);
        QCOMPARE(w.stopBox(0)->text(), QStringLiteral("4"));
        QCOMPARE(w.lineStops()->count(), 2);
    }

    // Typing 1 gives back the keyboard the line had before it was cleared, so the six stops chosen
    // in between must stay.
    void typingTheSameKeyboardAfterClearingKeepsTheChosenStops()
    {
        auto m = modelWithLine(makeLine(1, 4, 9, 6, {5, 12}));
        RecordingPlatform p;
        p.replies = {MsgResult::Ok};
        LineEditorWindow w(*m, p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdcant")), Qt::LeftButton);
        QCOMPARE(w.keyboardBox()->text(), QString());
        for (int row = 1; row <= 6; ++row) { // a double-click begins with a click
            clickRow(w.allStops(), row);
            doubleClickRow(w.allStops(), row);
        }
        QCOMPARE(w.lineStops()->count(), 6);
        w.keyboardBox()->setFocus();
        QTest::keyClicks(w.keyboardBox(), QStringLiteral("1"));
        // Rows 1 to 6 are stops 2 to 7, so box 0 shows 2, box 1 shows 3 and so on.
        for (int box = 0; box < kStopBoxes; ++box)
            QCOMPARE(w.stopBox(box)->text(), QString::number(box + 2));
        QCOMPARE(w.lineStops()->count(), 6);
        QCOMPARE(w.lineKeyboard()->count(), 1);
        QCOMPARE(w.pickerPair(Picker::LastKey)->box()->text(), QStringLiteral("1"));
    }

    // The line's keys are 5 to 9. While 3 is being typed the bar stays at 9; leaving the box
    // applies the text, and as 3 lies below the first key it is raised to 5.
    void typingIntoTheEndKeyBoxAppliesWhenLeft()
    {
        auto m = modelWithLine(makeLine(1, 5, 9, 1, {5}));
        RecordingPlatform p;
        LineEditorWindow w(*m, p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QLineEdit *box = w.pickerPair(Picker::LastKey)->box();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("3"));
        QCOMPARE(w.pickerPair(Picker::LastKey)->bar()->value(), 9);
        QTest::keyClick(box, Qt::Key_Return); // Enter moves on to the output box
        QVERIFY(w.pickerPair(Picker::FirstOutput)->box()->hasFocus());
        QCOMPARE(box->text(), QStringLiteral("5"));
        QCOMPARE(w.pickerPair(Picker::LastKey)->bar()->value(), 5);

        w.pickerPair(Picker::LastKey)->bar()->setValue(40);
        QCOMPARE(w.pickerPair(Picker::FirstKey)->box()->text(), QStringLiteral("5"));
        QCOMPARE(w.pickerPair(Picker::LastKey)->box()->text(), QStringLiteral("40"));
    }
};

QTEST_MAIN(LineEditorWindowTest)
#include "tst_lineeditor.moc"
