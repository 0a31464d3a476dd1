/*
 * Tests the window that chooses the program's language and what the choice changes elsewhere: the
 * texts of Qt's standard buttons and the names a screen reader speaks. The choice is a digit from
 * 0 to 4, held as text in cfgset[4] of the model; the window starts from it, keeps a new pick in
 * langsel(), and on OK stores it in the model and in PLXCF.VBE under cfgdir. The outcome is left
 * in lingresult, -2 for OK and 1 for cancel. Tests of the window alone build a Setup first, whose
 * temporary directory holds the language files.
 */
#include "files/language.h"
#include "files/settings.h"
#include "files/textio.h"
#include "support/langfixture.h"
#include "support/tempdir.h"
#include "support/textlines.h"
#include "ui/common/twips.h"
#include "setup/qt/languagewindow.h"
#include "setup/qt/mainwindow.h"
#include "platform/qt/qtplatform.h"
#include "setup/qt/mainwindowparts.h"
#include "support/modaldrive.h"
#include "support/recordingplatform.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace marlune;
using marlune::testing::splitLines;
using marlune::testing::crlfLines;
using marlune::testing::TempDir;
using marlune::testing::whenShown;

namespace {

struct Setup {
    TempDir dir;
    std::unique_ptr<Model> m = std::make_unique<Model>();
    RecordingPlatform p;

    // The digits decide which language files exist: {1, 3} writes CONSTF1.VBE and CONSTF3.VBE. The
    // captions the window needs are put into lingtext by hand, and cfgset[4] is set after the full
    // reset, which would otherwise replace it.
    explicit Setup(std::initializer_list<int> languages, const char *current = "3")
    {
        for (int d : languages)
            dir.write("CONSTF" + std::to_string(d) + ".VBE", crlfLines({"POK=\"OK\""}));
        m->cfgdir = m->lingdir = dir.str();
        initsettings(*m, SettingsReset::Everything);
        m->cfgset[4] = current;
        m->ling.lingtext["SELLING"] = "Language";
        m->ling.lingtext["POK"] = "OK";
        m->ling.lingtext["PANNULLA"] = "Cancel";
    }
};

QPushButton *button(QWidget &w, const char *name)
{
    auto *b = w.findChild<QPushButton *>(QString::fromLatin1(name));
    // Ends the whole run on a wrong name: QVERIFY returns without a value, so it cannot be used in
    // a function that returns a pointer.
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// The name a screen reader announces for the widget.
QString spokenName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// What a screen reader says about the widget after its name.
QString spokenDescription(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Description) : QString();
}

} // namespace

// Qt Test runs the private slots one after another, with rows from a _data twin where there is
// one. The models are local to each test, but the language of Qt's own texts belongs to the
// application and carries over.
class LanguageWindowTest : public QObject {
    Q_OBJECT
private slots:
    void qtOwnButtonsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("digit");
        QTest::addColumn<QString>("yes");
        QTest::addRow("Italian") << "0" << QString::fromUtf8("&S\u00ec");
        QTest::addRow("English") << "1" << "&Yes";
        QTest::addRow("French") << "2" << "&Oui";
        QTest::addRow("German") << "3" << "&Ja";
        QTest::addRow("Spanish") << "4" << QString::fromUtf8("&S\u00ed");
    }

    void qtOwnButtonsFollowTheLanguage()
    {
        QFETCH(QString, digit);
        QFETCH(QString, yes);
        // The language reload the main window runs after the language
        // window's OK switches Qt's own texts as well.
        auto m = std::make_unique<Model>();
        RecordingPlatform p;
        m->cfgdir = m->lingdir = MARLUNE_LANG_DIR;
        initsettings(*m, SettingsReset::Everything);
        m->cfgset[4] = digit.toStdString();
        MainWindow w(*m, p);
        w.hooks().reloadLanguage();
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
        // And back to the program's first language.
        m->cfgset[4] = "0";
        w.hooks().reloadLanguage();
        QMessageBox again;
        again.setStandardButtons(QMessageBox::Yes);
        QCOMPARE(again.button(QMessageBox::Yes)->text(), QString::fromUtf8("&S\u00ec"));
    }

    // The German Cancel says what German programs and Qt's own German
    // buttons say, on the buttons and in the questions that name it.
    void germanCancelIsTheUsualWord()
    {
        if (!applyQtLanguage('3'))
            QSKIP("Qt's German translation is not installed");
        auto m = std::make_unique<Model>();
        RecordingPlatform p;
        m->cfgdir = m->lingdir = MARLUNE_LANG_DIR;
        initsettings(*m, SettingsReset::Everything);
        m->cfgset[4] = "3";
        loadling(*m, p);
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Cancel);
        const QString cancel = box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&'));
        // Back to English before the first comparison, because a failed QCOMPARE leaves the test
        // at once and Qt would stay in German for the tests that follow.
        applyQtLanguage('1');
        QCOMPARE(cancel, QStringLiteral("Abbrechen"));
        QCOMPARE(qs(m->text("PANNULLA")), cancel);
        for (const char *question : {"msgannull", "msgsnounion", "msggrpdel1"})
            QVERIFY2(qs(m->text(question)).contains(cancel), question);
    }

    // Pictures and caption-less lists are named in the language in use: the
    // strip buttons by their tooltips, the lists by their frames, the flags
    // by their languages. English first, then Italian chosen in the
    // language window that the main window opens.
    void accessibleNamesFollowTheLanguage()
    {
        // OK in the language window writes the settings file, so cfgdir is a temporary directory
        // here, apart from lingdir with the language files.
        TempDir settings;
        auto m = std::make_unique<Model>();
        RecordingPlatform p;
        m->lingdir = MARLUNE_LANG_DIR;
        m->cfgdir = settings.str();
        initsettings(*m, SettingsReset::Everything);
        m->cfgset[4] = "1";
        loadling(*m, p);
        MainWindow w(*m, p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QStringList flags;
        // Arms a callback and returns; the callback runs when openwindow shows the language
        // window, so this has to be called first. The names are read before the flag is clicked
        // and are still in the old language. The digit is captured by value because the argument
        // is gone by then.
        auto readFlagsThenChoose = [&flags](int language) {
            whenShown<LanguageWindow>([&flags, language](LanguageWindow &lw) {
                flags.clear();
                for (int d = 0; d < 5; ++d)
                    flags << spokenName(lw.flag(d));
                QTest::mouseClick(lw.flag(language), Qt::LeftButton);
                QTest::mouseClick(button(lw, "cmdok"), Qt::LeftButton);
            });
        };
        auto checkNames = [&] {
            for (const StripButton &b : stripButtons())
                QCOMPARE(spokenName(w.stripButtonWidget(b.id)), qs(m->text(b.tooltipKey)));
            // The kinds' list by its frame, the address lists by the frame
            // and their column.
            for (int n = 1; n <= 9; ++n) {
                // The nine lists stand in three frames of three. List 5 gives frame (5 - 1) / 3 +
                // 1 = 2 and column LBDA, since (5 - 1) % 3 is 1; list 9 gives frame 3 and LBA.
                // Lists 1, 4 and 7 hold the kinds and are spoken by the frame's title alone.
                const QString frame = w.frame((n - 1) / 3 + 1)->title();
                const char *column = (n - 1) % 3 == 1 ? "LBDA" : "LBA";
                QCOMPARE(spokenName(w.list(n)), n % 3 == 1 ? frame : frame + " - " + qs(m->text(column)));
            }
        };

        checkNames();
        // Fixed words as well, since checkNames would also pass if window and model agreed on the
        // wrong language.
        QCOMPARE(spokenName(w.stripButtonWidget(StripId::Keyboards)), QStringLiteral("Keyboards"));
        QCOMPARE(spokenName(w.list(1)), QStringLiteral("Console inputs"));
        QCOMPARE(spokenName(w.list(7)), QStringLiteral("Organ outputs"));
        QCOMPARE(spokenName(w.list(9)), QStringLiteral("Organ outputs - To"));
        // The language button says which language is in use.
        QCOMPARE(spokenDescription(w.stripButtonWidget(StripId::Language)), QStringLiteral("English"));

        readFlagsThenChoose(0);
        w.openwindow(WindowCode::Language);
        QCOMPARE(flags, (QStringList{"Italian", "English", "French", "German", "Spanish"}));
        QCOMPARE(m->cfgset[4], std::string("0"));

        checkNames();
        QCOMPARE(spokenName(w.stripButtonWidget(StripId::Keyboards)), QStringLiteral("Tastiere"));
        QCOMPARE(spokenName(w.list(1)), QStringLiteral("Ingressi consolle"));
        QCOMPARE(spokenName(w.list(9)), QStringLiteral("Uscite organo - A"));
        QCOMPARE(spokenDescription(w.stripButtonWidget(StripId::Language)), QStringLiteral("Italiano"));

        readFlagsThenChoose(0);
        w.openwindow(WindowCode::Language);
        QCOMPARE(flags, (QStringList{"Italiano", "Inglese", "Francese", "Tedesco", "Spagnolo"}));
        QVERIFY(p.messages.empty());
    }

    // Flags without a language file are hidden and leave no gap: flag 1 takes the first place at
    // 120 twips and flag 3 the next one, 720 twips further at 840.
    void showsOnlyTheFlagsOfPresentFiles()
    {
        Setup s({1, 3});
        LanguageWindow w(*s.m, s.p);
        // isVisible() is false for a child of a window that is not shown, so the window has to be
        // up before the flags are asked.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Language"));
        QCOMPARE(button(w, "cmdok")->text(), QStringLiteral("OK"));
        QCOMPARE(button(w, "cmdesc")->text(), QStringLiteral("Cancel"));
        for (int d : {0, 2, 4})
            QVERIFY(!w.flag(d)->isVisible());
        QVERIFY(w.flag(1)->isVisible());
        QVERIFY(w.flag(3)->isVisible());
        QCOMPARE(w.flag(1)->x(), twipsToPixels(120, &w));
        QCOMPARE(w.flag(3)->x(), twipsToPixels(840, &w));
        QCOMPARE(w.langsel(), 3);
        QVERIFY(w.flag(3)->marked());
        QVERIFY(!w.flag(1)->marked());
    }

    // Flags run from 0 to 4, so a stored 7 names none of them and the window falls back to 0.
    void startsWithZeroForAnUnusableSetting()
    {
        Setup s({0, 1}, "7");
        LanguageWindow w(*s.m, s.p);
        QCOMPARE(w.langsel(), 0);
        QVERIFY(w.flag(0)->marked());
    }

    void okStoresTheChoiceAndWritesTheSettings()
    {
        Setup s({0, 1, 3});
        s.m->lingresult = 0;
        LanguageWindow w(*s.m, s.p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.flag(1), Qt::LeftButton);
        QCOMPARE(w.langsel(), 1);
        QVERIFY(w.flag(1)->marked());
        QVERIFY(!w.flag(3)->marked());
        QTest::mouseClick(button(w, "cmdok"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(s.m->cfgset[4], std::string("1"));
        QCOMPARE(s.m->lingresult, -2);
        auto lines = splitLines(s.dir.read("PLXCF.VBE"));
        QCOMPARE(int(lines.size()), kSettingsLines);
        // The settings file has one value per line and cfgset starts at index 2096, so cfgset[4]
        // is at index 2100, the 2101st line.
        QCOMPARE(lines[2096 + 4], std::string("1"));
        QVERIFY(s.p.messages.empty());
    }

    // The stored language has no file and its flag is hidden, yet it stays the choice: OK writes 3
    // again instead of taking a flag that is shown.
    void okWithoutAClickWritesTheSameDigitAgain()
    {
        Setup s({0, 1}, "3");
        LanguageWindow w(*s.m, s.p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.flag(3)->isVisible());
        QTest::mouseClick(button(w, "cmdok"), Qt::LeftButton);
        QCOMPARE(s.m->cfgset[4], std::string("3"));
        QCOMPARE(s.m->lingresult, -2);
        QVERIFY(fileExists(s.dir.file("PLXCF.VBE")));
    }

    // The arrows choose and move the focus along the flags shown, here the ring 0, 1, 3. From 1
    // the test goes Right to 3, Right to 0, Up to 3 and Left to 1, so Up steps backwards as Left
    // does and both ends wrap.
    void keyboardChoosesAndConfirms()
    {
        Setup s({0, 1, 3}, "1");
        LanguageWindow w(*s.m, s.p);
        w.show();
        // Waits for activation, not just exposure: focusWidget() is null while no window of the
        // program is active, and the key would have nowhere to go.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        QCOMPARE(QApplication::focusWidget(), w.flag(1));
        press(Qt::Key_Right); // the next flag shown: German, English's neighbour is missing
        QCOMPARE(w.langsel(), 3);
        QCOMPARE(QApplication::focusWidget(), w.flag(3));
        press(Qt::Key_Right); // round to the first
        QCOMPARE(w.langsel(), 0);
        press(Qt::Key_Up);
        QCOMPARE(w.langsel(), 3);
        QVERIFY(w.flag(3)->marked());
        QVERIFY(!w.flag(0)->marked());
        press(Qt::Key_Left);
        QCOMPARE(w.langsel(), 1);
        // Tab walks the flags without choosing; Space chooses.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.flag(3));
        QCOMPARE(w.langsel(), 1);
        press(Qt::Key_Space);
        QCOMPARE(w.langsel(), 3);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(w, "cmdok"));
        // Takes the focus from OK back to flag 3, so that Return is tried on a flag and not on the
        // button.
        press(Qt::Key_Backtab);
        press(Qt::Key_Return);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(s.m->cfgset[4], std::string("3"));
    }

    // Tab moves the focus to flag 3 while langsel() stays at 1. Return then chooses the focused
    // flag and accepts in one step, so 3 is stored and not 1.
    void enterChoosesTheFlagWithTheFocus()
    {
        Setup s({0, 1, 3}, "1");
        LanguageWindow w(*s.m, s.p);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Each flag is a choice a screen reader can tell checked or not.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w.flag(1));
        QVERIFY(a);
        QVERIFY(a->state().checkable);
        QVERIFY(a->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(w.flag(3))->state().checked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.flag(3));
        QCOMPARE(w.langsel(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(s.m->cfgset[4], std::string("3"));
    }

    // Focus and choice part here: flag 3 is chosen but hidden, so the focus goes to flag 0 while
    // langsel() remains 3.
    void keyboardStartsOnTheFirstFlagWhenTheMarkedOneIsMissing()
    {
        Setup s({0, 1}, "3");
        LanguageWindow w(*s.m, s.p);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.flag(0));
        QCOMPARE(w.langsel(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(s.m->cfgset[4], std::string("3"));
    }

    // Leaves by the Cancel button after a click on another flag: the pick is dropped and cfgset[4]
    // keeps its 3.
    void escapeLeavesEverything()
    {
        Setup s({0, 1, 3});
        LanguageWindow w(*s.m, s.p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.flag(0), Qt::LeftButton);
        QTest::mouseClick(button(w, "cmdesc"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(s.m->cfgset[4], std::string("3"));
        QCOMPARE(s.m->lingresult, 1);
        QCOMPARE(s.m->escflag, 0);
        QVERIFY(!fileExists(s.dir.file("PLXCF.VBE")));
    }

    void closeBoxAndEscapeKeyCountAsCancel()
    {
        Setup s({0});
        {
            LanguageWindow w(*s.m, s.p);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Cleared once the window is up, so the 1 is known to come from closing and not from
            // opening.
            s.m->lingresult = 0;
            w.close();
            QCOMPARE(s.m->lingresult, 1);
        }
        {
            LanguageWindow w(*s.m, s.p);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            s.m->lingresult = 0;
            QTest::keyClick(&w, Qt::Key_Escape);
            QCOMPARE(s.m->lingresult, 1);
        }
        QVERIFY(!fileExists(s.dir.file("PLXCF.VBE")));
    }

    // cfgdir is moved to a subdirectory that was not created, so writing PLXCF.VBE fails. One
    // message appears, but the choice still counts: lingresult is -2, and modcfg marks the
    // settings as still to be saved.
    void failedWriteIsRetriedAtExit()
    {
        Setup s({0});
        s.m->cfgdir = s.dir.file("gone");
        s.m->ling.lingtext["msgfileerrg"] = "File error";
        LanguageWindow w(*s.m, s.p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(button(w, "cmdok"), Qt::LeftButton);
        QCOMPARE(int(s.p.messages.size()), 1);
        QCOMPARE(s.m->cfgset[4], std::string("3"));
        QCOMPARE(s.m->modcfg, kFlagTrue);
        QCOMPARE(s.m->lingresult, -2);
    }

    // The window is not shown, so its constructor sets the position and the parent's geometry must
    // be fixed before. A window 400 wide would get x = 100 + (800 - 400) / 2 = 300.
    void centredOverItsParent()
    {
        Setup s({0});
        QWidget main;
        main.setGeometry(100, 80, 800, 600);
        LanguageWindow w(*s.m, s.p, &main);
        QCOMPARE(w.x(), 100 + (800 - w.width()) / 2);
        QCOMPARE(w.y(), 80 + (600 - w.height()) / 2);
    }
};

// Makes the QApplication and runs the slots. The moc output is included below because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_MAIN(LanguageWindowTest)
#include "tst_languagewindow.moc"
