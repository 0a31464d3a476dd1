/*
 * Drives the structure dialog with simulated mouse and key input, then compares what the widgets
 * show with what reaches the model. Each test makes its own model, a platform that records
 * messages, and a window working on both, which are declared before it and so outlive it. Widgets
 * are looked up by object name, so renaming one breaks the lookups here. Edits must reach the
 * model through OK and be dropped by cmdesc; the code typed into Text2 is checked in the model
 * before OK.
 */
#include "model/project.h"
#include "model/cells.h"
#include "platform/core/platform.h"
#include "setup/qt/structurewindow.h"
#include "support/keydrive.h"
#include "support/keytexts.h"
#include "support/recordingplatform.h"
#include "support/spoken.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace marlune;

class StructureWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Model> model()
    {
        auto m = std::make_unique<Model>();
        // The reset comes first so that it cannot overwrite the values set below.
        initproject(*m, ProjectReset::Everything);
        m->cfgset[6] = "0";
        // Short fixed texts let the tests recognise which entry a message, the title or the check
        // box is showing.
        m->ling.lingtext["msgnodati"] = "NODATI";
        m->ling.lingtext["PRONFIL"] = "Structure";
        m->ling.lingtext["COMPER"] = "Switch";
        m->ling.lingtext["COMMOM"] = "Push";
        m->prffile = "ORG.PRF";
        return m;
    }

private slots:
    void undefinedModeRefusesToCloseWithoutOk()
    {
        auto m = model();
        m->sysmode = -1;
        RecordingPlatform p;
        StructureWindow w(*m, p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral(" Tavon - Marlune V2.2 - Structure  -  ORG.PRF"));

        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        w.close();
        QVERIFY(w.isVisible());
        auto *ok = w.findChild<QPushButton *>(QStringLiteral("cmdok"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(w.isVisible());
        // One message for each of the three refused attempts: Escape, close() and OK.
        QCOMPARE(p.messages.size(), size_t(3));
        QCOMPARE(QString::fromStdString(p.messages[0].text), QStringLiteral("NODATI"));

        auto *proportional = w.findChild<QRadioButton *>(QStringLiteral("Option2_2"));
        proportional->click();
        QVERIFY(proportional->isChecked());
        auto *bodies = w.findChild<QLineEdit *>(QStringLiteral("textslave"));
        bodies->setFocus();
        // The 7 turns into 5 while typing, before OK, and the scroll bar holds the same number as
        // the box.
        QTest::keyClicks(bodies, QStringLiteral("7"));
        QCOMPARE(bodies->text(), QStringLiteral("5"));
        QCOMPARE(w.findChild<QScrollBar *>(QStringLiteral("hsnslave"))->value(), 5);
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The number at the end of the option's name is the mode stored: Option2_2 gives 2.
        QCOMPARE(m->sysmode, 2);
        QCOMPARE(m->ncorg, 5);
        QCOMPARE(m->modprf, kFlagTrue);
    }

    void escLeavesADefinedProjectUnchanged()
    {
        auto m = model();
        // Differs from the 3 set on the bar below, so a value written by mistake would show.
        m->ncorg = 2;
        RecordingPlatform p;
        StructureWindow w(*m, p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *bar = w.findChild<QScrollBar *>(QStringLiteral("hsnslave"));
        bar->setValue(3);
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("textslave"))->text(), QStringLiteral("3"));
        auto *multi = w.findChild<QRadioButton *>(QStringLiteral("Option2_1"));
        multi->click();
        QVERIFY(!bar->isVisible());
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdesc")), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        // The bar stood at 3 and mode 1 was chosen; the model must still hold 2 bodies and the
        // mode 0 it began with.
        QCOMPARE(m->ncorg, 2);
        QCOMPARE(m->sysmode, 0);
        QVERIFY(p.messages.empty());
    }

    void doubleClickRevealsTheCodeBox()
    {
        auto m = model();
        m->sysmode = 0;
        RecordingPlatform p;
        StructureWindow w(*m, p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *code = w.findChild<QLineEdit *>(QStringLiteral("Text2"));
        auto *frame1 = w.findChild<QWidget *>(QStringLiteral("Frame1"));
        QVERIFY(!code->isVisible());
        QVERIFY(!frame1->isVisible());
        QTest::mouseDClick(w.findChild<QWidget *>(QStringLiteral("Framain")), Qt::LeftButton);
        QVERIFY(code->isVisible());
        QCOMPARE(code->echoMode(), QLineEdit::Password);

        // keyClicks delivers to the widget it is given, focused or not, so only this check proves
        // that the window moved the focus here itself.
        QVERIFY(code->hasFocus());
        // The last letter completes the code without Enter or OK: the box hides, Frame1 appears
        // and the setting holds the letters in capitals.
        QTest::keyClicks(code, QStringLiteral("ktrb"));
        QVERIFY(!code->isVisible());
        QVERIFY(frame1->isVisible());
        QCOMPARE(m->cfgset[6], std::string("KTRB"));
        auto *variable = w.findChild<QRadioButton *>(QStringLiteral("Option1_1"));
        QVERIFY(variable->isChecked());
        auto *count = w.findChild<QLineEdit *>(QStringLiteral("Text1"));
        QCOMPARE(count->text(), QStringLiteral("1"));
        count->setFocus();
        // With the old 1 selected, the digits replace it; 40 is then cut to 32.
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("40"));
        QCOMPARE(count->text(), QStringLiteral("32"));
        auto *memorise = w.findChild<QCheckBox *>(QStringLiteral("Check1"));
        // The starting state is not assumed: the box is first brought to unchecked, so one more
        // click shows the other text and leaves it checked for OK.
        if (memorise->isChecked())
            memorise->click();
        QCOMPARE(memorise->text(), QStringLiteral("Push"));
        memorise->click();
        QCOMPARE(memorise->text(), QStringLiteral("Switch"));

        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdok")), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(int(m->funztab[FxMemorySelectors][memsel::Selectors]), 32);
        QCOMPARE(int(m->funztab[FxMemorySelectors][memsel::Memorise]), 1);
        QCOMPARE(m->modnum, kFlagTrue);
    }

    void namesAndRolesForScreenReaders_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        // QTest wants each value to have exactly its column's type, so the role enum is turned
        // into int.
        const int option = QAccessible::RadioButton;
        QTest::newRow("standard mode") << "Option2_0" << "PROSTD" << option;
        QTest::newRow("proportional mode") << "Option2_2" << "PROPRZ" << option;
        QTest::newRow("fixed structure") << "Option1_0" << "STRFIS" << option;
        QTest::newRow("variable structure") << "Option1_1" << "STRVAT" << option;
        // Two keys joined: the second is the one whose text the box shows when checked.
        QTest::newRow("memorise command") << "Check1" << "STRPUL - COMPER" << int(QAccessible::CheckBox);
        QTest::newRow("organ bodies") << "textslave" << "PRONSLA" << int(QAccessible::EditableText);
    }

    void namesAndRolesForScreenReaders()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        auto m = model();
        // Done before the window is built, so the names expected are language keys, such as COMPER
        // instead of the "Switch" set by model().
        testing::keysAsTexts(*m);
        m->sysmode = 0;
        RecordingPlatform p;
        StructureWindow w(*m, p);
        testing::verifySpoken(w, control, name, role);
    }

    // The modes are one Tab stop, the one chosen; the arrows choose
    // among them, as they are seen.
    void modesAreOneTabStopChosenByArrows()
    {
        using testing::press;
        auto m = model();
        m->sysmode = 0;
        m->ncorg = 2;
        RecordingPlatform p;
        StructureWindow w(*m, p);
        // QApplication reports a focus widget only while a window is active, so showing it is not
        // enough.
        QVERIFY(testing::showActive(w));
        auto *bodies = w.findChild<QLineEdit *>(QStringLiteral("textslave"));
        auto *standard = w.findChild<QRadioButton *>(QStringLiteral("Option2_0"));
        auto *multi = w.findChild<QRadioButton *>(QStringLiteral("Option2_1"));
        bodies->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), standard);
        // Tab passes over the unchosen modes straight to OK, and Backtab must return to the chosen
        // one.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.findChild<QWidget *>(QStringLiteral("cmdok")));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), standard);
        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), multi);
        QVERIFY(multi->isChecked());
        QVERIFY(!standard->isChecked());
        // The arrow changes the form at once, before OK, and mode 1 hides the bodies box.
        QCOMPARE(w.form().mode, 1);
        QVERIFY(!bodies->isVisible());
    }
};

QTEST_MAIN(StructureWindowTest)
#include "tst_structurewindow.moc"
