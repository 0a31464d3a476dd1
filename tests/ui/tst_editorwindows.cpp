// Every editor window on the shared shell, opened as the builder opens it:
// it opens on its first field, so that an early Return cannot confirm it,
// and each of its help buttons shows its own topic and is named by it.
#include "combinations/qt/lineeditorwindow.h"
#include "files/language.h"
#include "mainwindowfixture.h"
#include "setup/core/windowcode.h"
#include "setup/qt/helpwindow.h"
#include "support/keydrive.h"
#include "support/lineeditormodel.h"
#include "support/modaldrive.h"
#include "ui/common/editorwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

// The line editor is opened by the combination-lines window, not by the
// dispatcher: the tests open it on a model of its own.
constexpr int kLineEditor = 0;

// Each topic's first line, its heading, names the buttons that show it.
void helpHeadings(Model &m)
{
    for (const HelpTopicKey &topic : kHelpTopicKeys)
        m.ling.hlplines[static_cast<std::size_t>(&topic - kHelpTopicKeys.data())] = {std::string(topic.key) +
                                                                                     " HEADING"};
}

// Runs `act` on the editor window with `code`, shown and active.
void inWindow(MainWindow &main, int code, const std::function<void(EditorWindow &)> &act)
{
    auto activeThen = [act](EditorWindow &w) {
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
        act(w);
    };
    if (code != kLineEditor) {
        whenShown<EditorWindow>(activeThen);
        main.openwindow(WindowCode(code));
        return;
    }
    auto m = lineEditorModel();
    keysAsTexts(*m);
    helpHeadings(*m);
    RecordingPlatform p;
    LineEditorWindow w(*m, p);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    activeThen(w);
}

} // namespace

class EditorWindowsTest : public QObject, private MainWindowRig {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(start([](Model &model) {
            smallProjectWithKeyTexts(model);
            helpHeadings(model);
        }));
    }
    void cleanup()
    {
        EditorWindow::setHelpShower(showHelpWindow);
        stop();
    }

    void opensOnItsFirstField_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("ringStart"); // the control seen first, after help in the round of Tab
        QTest::newRow("keyboards") << codeIndex(WindowCode::Keyboards) << "Textnumtast" << "Textnumtast";
        QTest::newRow("stops") << codeIndex(WindowCode::Stops) << "txtregis" << "txtregis";
        QTest::newRow("output groups") << codeIndex(WindowCode::OutputGroups) << "Text3" << "Text3";
        QTest::newRow("combination lines") << codeIndex(WindowCode::CombinationLines) << "Text1" << "Text1";
        QTest::newRow("auxiliary functions") << codeIndex(WindowCode::AuxiliaryFunctions) << "Option1" << "Option1";
        QTest::newRow("adjustable combinations") << codeIndex(WindowCode::AdjustableCombinations) << "Text1" << "Text1";
        QTest::newRow("reversibles") << codeIndex(WindowCode::Reversibles) << "List1" << "List1";
        QTest::newRow("expressions") << codeIndex(WindowCode::Expressions) << "Text1" << "Text1";
        QTest::newRow("table P") << codeIndex(WindowCode::TableP) << "Label1" << "cmdcant";
        QTest::newRow("line editor") << kLineEditor << "Text5" << "Text5";
    }

    // The first field has the focus, not OK: a Return pressed at once
    // leaves the window open. The round of Tab goes through the controls
    // as they are seen, then OK, ESC and help.
    void opensOnItsFirstField()
    {
        QFETCH(int, code);
        QFETCH(QString, first);
        QFETCH(QString, ringStart);
        bool ran = false;
        inWindow(*w, code, [&](EditorWindow &e) {
            ran = true;
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QCOMPARE(focus->objectName(), first);
            QCOMPARE(focus->window(), &e);
            QVERIFY(tabTo(e.okButton(), true));
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), e.escButton());
            if (e.helpButton()->isVisible()) {
                press(Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), e.helpButton());
            }
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), ringStart);
            QVERIFY(tabTo(focus));
            press(Qt::Key_Return);
            QVERIFY(e.isVisible());
        });
        QVERIFY(ran);
    }

    void helpButtonsShowTheirTopics_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("name");
        // A "?" of a part of the window that is not in use is disabled.
        QTest::addColumn<bool>("inUse");
        QTest::newRow("keyboards") << codeIndex(WindowCode::Keyboards) << "Cmdhlp" << int(kHelpTopicKeyboards)
                                   << "HLPBTN HTAS HEADING" << true;
        QTest::newRow("stops") << codeIndex(WindowCode::Stops) << "Cmdhlp" << int(kHelpTopicList)
                               << "HLPBTN HLIST HEADING" << true;
        QTest::newRow("combination lines") << codeIndex(WindowCode::CombinationLines) << "Cmdhlp"
                                           << int(kHelpTopicAutoLines) << "HLPBTN HLAUTLINE HEADING" << true;
        QTest::newRow("auxiliary functions, ripieni") << codeIndex(WindowCode::AuxiliaryFunctions) << "cmdhlpRIP"
                                                      << int(kHelpTopicRipieni) << "HLPBTN HLRIPI HEADING" << true;
        QTest::newRow("adjustable combinations") << codeIndex(WindowCode::AdjustableCombinations) << "Cmdhlp"
                                                 << int(kHelpTopicList) << "HLPBTN HLIST HEADING" << true;
        QTest::newRow("reversibles") << codeIndex(WindowCode::Reversibles) << "Cmdhlp" << int(kHelpTopicList)
                                     << "HLPBTN HLIST HEADING" << true;
        QTest::newRow("expressions") << codeIndex(WindowCode::Expressions) << "Cmdhlp"
                                     << int(kHelpTopicExpressions) << "HLPBTN HLESP HEADING" << true;
        QTest::newRow("table P") << codeIndex(WindowCode::TableP) << "Cmdhlp" << int(kHelpTopicTableP)
                                 << "HLPBTN HLTP HEADING" << true;
        QTest::newRow("line editor") << kLineEditor << "Cmdhlp" << int(kHelpTopicLines) << "HLPBTN HCTU HEADING" << true;
        QTest::newRow("line editor, lists") << kLineEditor << "cmdhlp_1" << int(kHelpTopicList)
                                            << "HLPBTN HLIST HEADING" << true;
        QTest::newRow("adjustable combinations, general") << codeIndex(WindowCode::AdjustableCombinations)
                                                          << "Cmdhlp1" << int(kHelpTopicCombinations)
                                                          << "HLPBTN HLAGG HEADING" << false;
    }

    // Each "?" stores its topic for the help window and is named by it
    // for screen readers, also the second ones a window makes itself.
    void helpButtonsShowTheirTopics()
    {
        QFETCH(int, code);
        QFETCH(QString, button);
        QFETCH(int, topic);
        QFETCH(QString, name);
        QFETCH(bool, inUse);
        QList<int> shown;
        EditorWindow::setHelpShower([&](const Model &mm, QWidget *) { shown << mm.hlptopic; });
        inWindow(*w, code, [&](EditorWindow &e) {
            auto *b = e.findChild<QPushButton *>(button);
            QVERIFY(b);
            QCOMPARE(b->text().remove(QLatin1Char('&')), QStringLiteral("?"));
            QCOMPARE(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name), name);
            QCOMPARE(b->isEnabled(), inUse);
            b->click();
        });
        QCOMPARE(shown, inUse ? QList<int>{topic} : QList<int>{});
    }
};

QTEST_MAIN(EditorWindowsTest)
#include "tst_editorwindows.moc"
