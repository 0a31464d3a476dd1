// The auxiliary-functions window opened from the main window: one value
// changed in each frame, OK, and the model holds them.
#include "editors/qt/fauxwindow.h"
#include "mainwindowfixture.h"
#include "model/cells.h"
#include "setup/core/windowcode.h"
#include "files/language.h"
#include "support/keydrive.h"
#include "support/keytexts.h"
#include "support/spoken.h"
#include "support/modaldrive.h"
#include "support/recordingplatform.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

// Fixes the window type, so that a plain lambda converts to the std::function. Each test calls it
// before openwindow, which returns once the window is closed, so the checks on the model can
// follow directly.
void whenShown(std::function<void(FauxWindow &)> act) { testing::whenShown<FauxWindow>(std::move(act)); }

} // namespace

// The rig supplies start(), stop(), the model m and the main window w. QObject stays the first
// base because moc requires it.
class FauxWindowTest : public QObject, private MainWindowRig {
    Q_OBJECT


private slots:
    void init()
    {
        QVERIFY(start([](Model &model) {
            smallProject(model);
            keysAsTexts(model);
            // The help button's expected spoken name ends in the first of these lines; without it
            // the "ripieni help" row could not match.
            model.ling.hlplines[static_cast<std::size_t>(helpTopicSlot(kHelpTopicRipieni))] = {
                " AUXILIARY FUNCTIONS", "line"};
        }));
        // A known starting value: OK must turn it into -1, while Esc must leave it at 0.
        m->modnum = 0;
    }
    void cleanup() { stop(); }

    void oneValuePerFrameThenOk()
    {
        whenShown([](FauxWindow &dlg) {
            QTest::mouseClick(child<QRadioButton>(dlg, "Option3"), Qt::LeftButton);
            typeInto(dlg, "Text1", QStringLiteral("20")); // ripieni: 16 at most
            // The field itself is corrected before OK is pressed, so 20 already reads 16 here and
            // 16 is what the model gets.
            QCOMPARE(child<QLineEdit>(dlg, "Text1")->text(), QStringLiteral("16"));
            typeInto(dlg, "Text2", QStringLiteral("12"));
            typeInto(dlg, "Text4", QStringLiteral("8"));
            tick(dlg, "Check7");
            typeInto(dlg, "Text3", QStringLiteral("10"));
            tick(dlg, "Check11");
            QVERIFY(child<QCheckBox>(dlg, "Check12")->isEnabled());
            tick(dlg, "Check16");
            tick(dlg, "Check6");
            // The caption follows the state: unticked, the box is announced with FUNZNO, as the
            // table of names below expects; ticked, it reads FUNZUS.
            QCOMPARE(child<QCheckBox>(dlg, "Check6")->text(), QStringLiteral("FUNZUS"));
            QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::AuxiliaryFunctions);
        const auto &F = m->funztab;
        // The cells are cast to int so that both sides of QCOMPARE have the same type. Option3
        // gives 3, the typed numbers arrive as corrected by their fields, and a ticked box gives a
        // Count of 1.
        QCOMPARE(int(F[FxFixedCombinations][fx::Count]), 3);
        QCOMPARE(int(F[FxRipieni][fx::Count]), 16);
        QCOMPARE(int(F[FxCrescendo][fx::Count]), 12);
        QCOMPARE(int(F[FxCrescendo][crescendo::LampCount]), 8);
        QCOMPARE(int(F[FxAutoPedal][fx::Count]), 1);
        QCOMPARE(int(F[FxCancellers][fx::Count]), 10);
        QCOMPARE(int(F[FxTransposer][fx::Count]), 1);
        QCOMPARE(int(F[FxRadio][fx::Count]), 1);
        QCOMPARE(int(F[FxMidi][midi::Channels]), 4); // two keyboards
        QCOMPARE(m->modnum, -1);
    }

    void escWritesNothing()
    {
        // Held by value and taken before the window opens, so a write by the window cannot change
        // both sides of the comparison below.
        const Funztab before = m->funztab;
        whenShown([](FauxWindow &dlg) {
            typeInto(dlg, "Text3", QStringLiteral("5"));
            QTest::mouseClick(dlg.escButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::AuxiliaryFunctions);
        QCOMPARE(m->funztab[FxCancellers][fx::Count], before[FxCancellers][fx::Count]);
        QCOMPARE(m->modnum, 0);
    }

    void namesAndRolesForScreenReaders_data()
    {
        // Each row gives a control's object name, the name a screen reader must get and its
        // accessible role. A box's name is its function, " - " and its caption; an option has its
        // caption alone.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        const int option = QAccessible::RadioButton, box = QAccessible::CheckBox;
        QTest::newRow("no fixed combinations") << "Option0" << "FUNZNO" << option;
        QTest::newRow("three fixed combinations") << "Option3" << "3" << option;
        QTest::newRow("crescendo by encoder") << "Option6" << "CREEAN" << option;
        QTest::newRow("fixed combinations' lamps") << "Check2" << "COMFIS - SEGNON" << box;
        QTest::newRow("ripieni's lamps") << "Check5" << "RIPIEN - SEGNOF" << box;
        QTest::newRow("automatic pedal used") << "Check7" << "PEDAUT - FUNZNO" << box;
        QTest::newRow("automatic pedal's command") << "Check8" << "PEDAUT - COMPER" << box;
        QTest::newRow("transposer used") << "Check11" << "TRASPO - FUNZNO" << box;
        QTest::newRow("general canceller") << "Check15" << "ANNULL - ANNGEN0" << box;
        QTest::newRow("radio used") << "Check16" << "RADFRM - FUNZNO" << box;
        QTest::newRow("crescendo pedal disable") << "Check17" << "ESCLCRES - FUNZNO" << box;
        QTest::newRow("MIDI used") << "Check6" << "MIDFUN - FUNZNO" << box;
        QTest::newRow("ripieni help") << "cmdhlpRIP" << "HLPBTN AUXILIARY FUNCTIONS" << int(QAccessible::Button);
    }

    // Many boxes read "Not used" or "No lamps" alike: each is named by its
    // function first. The options are reported as options.
    void namesAndRolesForScreenReaders()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        whenShown([&](FauxWindow &dlg) { verifySpoken(dlg, control, name, role); });
        w->openwindow(WindowCode::AuxiliaryFunctions);
    }

    // The fixed combinations' options stand in two rows, "none" above 1 to
    // 4: the arrows go through them as they are read, round from the last
    // to the first, and choose as they go.
    void fixedOptionsFollowTheArrowsAsSeen()
    {
        whenShown([](FauxWindow &dlg) {
            QVERIFY(tabTo(child<QWidget>(dlg, "Option1"))); // the one stored
            // Up and Left go back, Down and Right go forward, in the ring 0, 1, 2, 3, 4. From 1:
            // Up to 0, Up round to 4, Left to 3, Down to 4, Right round to 0, Down to 1, Right to
            // 2.
            const std::vector<std::pair<Qt::Key, const char *>> steps{
                {Qt::Key_Up, "Option0"},   {Qt::Key_Up, "Option4"},    {Qt::Key_Left, "Option3"},
                {Qt::Key_Down, "Option4"}, {Qt::Key_Right, "Option0"}, {Qt::Key_Down, "Option1"},
                {Qt::Key_Right, "Option2"}};
            for (const auto &[key, expected] : steps) {
                press(key);
                auto *chosen = child<QRadioButton>(dlg, expected);
                QCOMPARE(QApplication::focusWidget(), chosen);
                QVERIFY(chosen->isChecked());
                // The last character of the object name is the expected number: "Option4" gives 4.
                QCOMPARE(dlg.editor().fixed, QString::fromLatin1(expected).back().digitValue());
            }
            QVERIFY(tabTo(dlg.okButton()));
            press(Qt::Key_Return);
        });
        w->openwindow(WindowCode::AuxiliaryFunctions);
        // The project started with 1, so 2 shows that the last arrow step was carried over by OK.
        QCOMPARE(int(m->funztab[FxFixedCombinations][fx::Count]), 2);
    }
};

QTEST_MAIN(FauxWindowTest)
#include "tst_fauxwindow.moc"
