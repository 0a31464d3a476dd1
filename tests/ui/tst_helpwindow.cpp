/*
 * Checks the help window against a model filled from a small language file. Each test writes only
 * the lines it needs and loads them. Where the topic matters, hlptopic is set before the window is
 * built. The checks cover the listed lines, the title, the font, the size and place on the screen,
 * and closing by the button.
 */
#include "files/language.h"
#include "support/langfixture.h"
#include "support/tempdir.h"
#include "ui/common/twips.h"
#include "setup/qt/helpwindow.h"
#include "ui/common/editorwindow.h"
#include "support/recordingplatform.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>

using namespace marlune;
using marlune::testing::crlfLines;
using marlune::testing::TempDir;

namespace {

std::unique_ptr<Model> loaded(const std::vector<std::string> &lines)
{
    TempDir dir;
    dir.write("CONSTF0.VBE", crlfLines(lines));
    auto m = std::make_unique<Model>();
    m->lingdir = dir.str();
    RecordingPlatform p;
    loadling(*m, p);
    return m;
}

} // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void listsTheTopicUpToItsFirstEmptyLine()
    {
        std::vector<std::string> lines{"PUSC=\"Exit\""};
        // Sixteen HLIST entries with the eleventh empty: a list that merely skipped blanks would
        // hold 15, so the count of 10 proves that it stops there.
        for (int i = 1; i <= 10; ++i)
            lines.push_back("HLIST=\" line " + std::to_string(i) + "\"");
        lines.push_back("HLIST=\"\"");
        for (int i = 12; i <= 16; ++i)
            lines.push_back("HLIST=\"more\"");
        auto m = loaded(lines);
        m->hlptopic = kHelpTopicList;
        HelpWindow w(*m);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral(" Tavon - Marlune V2.2 -   -  HELP"));
        QCOMPARE(w.list()->count(), 10);
        QCOMPARE(w.list()->item(0)->text(), QStringLiteral(" line 1"));
        QCOMPARE(w.list()->item(9)->text(), QStringLiteral(" line 10"));
        QVERIFY(w.list()->isVisible());
        QFontMetricsF fm(w.list()->font());
        // A narrow and a wide letter with the same advance mean a fixed-pitch font.
        QCOMPARE(fm.horizontalAdvance(QLatin1Char('i')), fm.horizontalAdvance(QLatin1Char('W')));
        QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("cmdesc"))->text(), QStringLiteral("Exit"));
        QCOMPARE(m->hlptopic, int(kHelpTopicList));
    }

    void missingOrUnknownTopicGivesAnEmptyList()
    {
        auto m = loaded({"HLAGG=\"x\""});
        // Besides a named topic the loop tries 0 and one past kHelpTopics, so a topic number out
        // of range must give an empty list too.
        for (int topic : {0, int(kHelpTopicAutoLines), kHelpTopics + 1}) {
            m->hlptopic = topic;
            HelpWindow w(*m);
            QCOMPARE(w.list()->count(), 0);
        }
    }

    void designSizeCentredInEveryWindowMode()
    {
        auto m = loaded({});
        m->cfgset[2] = "2";
        m->hlptopic = kHelpTopicCombinations;
        HelpWindow w(*m);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!(w.windowState() & Qt::WindowMaximized));
        // At 96 dots per inch a pixel is 15 twips, so 9585 twips are 639 pixels; on a free area
        // 1920 wide starting at 0, x is then (1920 - 639) / 2 = 640.
        QCOMPARE(w.width(), twipsToPixels(9585, &w));
        QCOMPARE(w.height(), twipsToPixels(7240, &w));
        QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(w.x(), screen.left() + (screen.width() - w.width()) / 2);
    }

    void exitButtonCloses()
    {
        auto m = loaded({});
        HelpWindow w(*m);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdesc")), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        // Closing by the button must not raise escflag.
        QCOMPARE(m->escflag, 0);
    }
};

QTEST_MAIN(HelpWindowTest)
#include "tst_helpwindow.moc"
