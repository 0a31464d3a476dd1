// The expressions window opened from the main window: a slider pair set, a
// special command chosen in the matrix, OK, and the model holds them, the
// window shows them again and the address lists give them addresses; a
// refused OK keeps the window and the model; ESC writes nothing.
#include "editors/qt/exprwindow.h"
#include "mainwindowfixture.h"
#include "model/cells.h"
#include "setup/core/windowcode.h"
#include "setup/qt/mainwindowparts.h"
#include "support/installations.h"
#include "support/keytexts.h"
#include "support/spoken.h"
#include "support/modaldrive.h"
#include "support/recordingplatform.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <functional>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

namespace ex = expressions;

// Fixes the window type so the tests can pass a plain lambda. Call it before opening the window:
// the tests read what the lambda recorded as soon as the opening call returns.
void whenShown(std::function<void(ExprWindow &)> act) { testing::whenShown<ExprWindow>(std::move(act)); }

void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
// On the option's circle: an option takes clicks only on it and its caption.
void click(QRadioButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

QString labelText(QWidget &w, const char *name) { return child<QLabel>(w, name)->text(); }

// Returns a reference into the model, so writing through it changes the project itself.
// learningInputInTheProportionalSystem uses that to set up its row.
auto &row9(Model &m) { return m.funztab[FxExpressions]; }

} // namespace

class ExprWindowTest : public QObject, private MainWindowRig {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test and each data row, so one test's changes to the project
    // do not reach the next. The model is filled inside start.
    void init()
    {
        QVERIFY(start([](Model &model) {
            smallProjectWithKeyTexts(model);
            // The expressions' inputs after the fixed combination, their
            // organ outputs after the stops.
            model.ingrlist[3] = inputKind(12);
            model.usclist[4] = outputKind(12);
        }));
        // Starts from "not modified", so a kFlagTrue seen later must come from the window's OK,
        // and a 0 shows that nothing was stored.
        m->modnum = 0;
    }
    void cleanup() { stop(); }

    void menuItemAndStripButtonOpenIt()
    {
        w->tick();
        QVERIFY(w->menuAction(MenuItem::Expressions)->isEnabled());
        QVERIFY(w->stripButtonWidget(StripId::Expressions)->isEnabled());
        // The checks inside the lambda prove nothing if it is not run, so the flag makes a window
        // that failed to open a failure.
        bool shown = false;
        whenShown([&shown](ExprWindow &e) {
            shown = true;
            QCOMPARE(e.windowTitle(), QStringLiteral(" Tavon - Marlune V2.2 - ESPRES -  ORGAN.PRF"));
            QCOMPARE(child<QGroupBox>(e, "Frame1")->title(), QStringLiteral("ESPFRM1"));
            QCOMPARE(labelText(e, "Label5"), QStringLiteral("ESPOUT (Max. 64)"));
            QCOMPARE(labelText(e, "Label9"), QStringLiteral("ESPUSC Slider 1"));
            QCOMPARE(labelText(e, "Label1_2"), QStringLiteral("ESPSLID 3"));
            QCOMPARE(child<QCheckBox>(e, "Check1_0")->text(), QStringLiteral("COMMOM"));
            // Without steps on slider 1 nothing else is open yet.
            QVERIFY(!child<QLineEdit>(e, "Text2_1")->isEnabled());
            QVERIFY(!child<QLineEdit>(e, "Text3_0")->isEnabled());
            QVERIFY(!child<QLineEdit>(e, "Text4_0")->isEnabled());
            // The first of these options leaves the matrix closed, which is why its boxes are
            // disabled above.
            QVERIFY(child<QRadioButton>(e, "Opt4_0")->isChecked());
            // Learning input only in the proportional system.
            QVERIFY(!child<QLabel>(e, "Label4")->isEnabled());
            QCOMPARE(labelText(e, "Label17"), QStringLiteral("0"));
        });
        w->menuAction(MenuItem::Expressions)->trigger();
        QVERIFY(shown);
    }

    void sliderPairAndMatrixAreStoredSeenAgainAndAddressed()
    {
        whenShown([](ExprWindow &e) {
            typeInto(e, "Text1", QStringLiteral("3"));
            // Steps end at 127, and box and scroll bar must agree on the limited value.
            typeInto(e, "Text2_0", QStringLiteral("200"));
            QCOMPARE(child<QLineEdit>(e, "Text2_0")->text(), QStringLiteral("127"));
            QCOMPARE(child<QScrollBar>(e, "HScroll2_0")->value(), 127);
            // The scroll bar moved by the user rewrites the box.
            child<QScrollBar>(e, "HScroll2_0")->setValue(20);
            QCOMPARE(child<QLineEdit>(e, "Text2_0")->text(), QStringLiteral("20"));
            // With this option there is one output for each step, so 20 steps need 20. Opt1_0
            // codes them in binary, and 20 is 10100, five digits, so five outputs.
            click(child<QRadioButton>(e, "Opt1_1"));
            QCOMPARE(labelText(e, "Label14"), QStringLiteral(" 20 "));
            click(child<QRadioButton>(e, "Opt1_0"));
            QVERIFY(!child<QRadioButton>(e, "Opt1_1")->isChecked());
            QCOMPARE(labelText(e, "Label14"), QStringLiteral(" 5 "));
            // The total adds the 3 on/off outputs to the 5 of slider 1. It is the figure that OK
            // compares with the limit.
            QCOMPARE(labelText(e, "Label6"), QStringLiteral(" 8 "));
            QVERIFY(child<QLineEdit>(e, "Text2_1")->isEnabled());
            // The matrix opens with a parallel mode; one slider offers expression 1 only.
            click(child<QRadioButton>(e, "Opt4_1"));
            QVERIFY(child<QLineEdit>(e, "Text4_2")->isEnabled());
            // Expression 2 does not exist while only slider 1 has steps, so the box is emptied
            // instead of keeping the number. A valid one is shown padded to two places.
            typeInto(e, "Text4_2", QStringLiteral("2"));
            QCOMPARE(child<QLineEdit>(e, "Text4_2")->text(), QString());
            typeInto(e, "Text4_2", QStringLiteral("1"));
            QCOMPARE(child<QLineEdit>(e, "Text4_2")->text(), QStringLiteral(" 1"));
            // Each column has three boxes, so 6 is the first one of the third column, under
            // Text4_2. Its neighbour stays closed while slider 2 has no steps.
            QVERIFY(child<QCheckBox>(e, "Check2_6")->isEnabled());
            QVERIFY(!child<QCheckBox>(e, "Check2_7")->isEnabled());
            tick(e, "Check2_6");
            auto *selector = child<QCheckBox>(e, "Check1_0");
            selector->click();
            QCOMPARE(selector->text(), QStringLiteral("COMSLC"));
            click(e.okButton());
            QVERIFY(!e.isVisible());
        });
        w->openwindow(WindowCode::Expressions);
        const auto &r = row9(*m);
        QCOMPARE(r[ex::OnOff], 3);
        // Slider 1 as it was left in the window: 20 steps on 5 outputs, with coding 0 for the
        // binary option.
        QCOMPARE(r[ex::steps(0)], 20);
        QCOMPARE(r[ex::outputs(0)], 5);
        QCOMPARE(r[ex::coding(0)], 0);
        QCOMPARE(r[ex::SpecialCount], 1);
        QCOMPARE(r[ex::SpecialType], 1);
        QCOMPARE(r[ex::SpecialLamps], 0);
        QCOMPARE(r[ex::ParallelMode], 0);
        // The command was entered in the third column but is stored as the first, index 0. Index 1
        // holds 9999, as no second command exists.
        QCOMPARE(r[ex::specialWord(0, 0)], 1);
        QCOMPARE(r[ex::specialWord(0, 1)], 1);
        QCOMPARE(r[ex::specialWord(1, 0)], 9999);
        QCOMPARE(m->modnum, kFlagTrue);

        // The address lists: 3 on/off inputs and 1 command after in03
        // (103..108), 8 organ outputs after out02 (12..21).
        w->tick();
        // Lists 2 and 3 give the first and last input address. The kind before ends at 108, so the
        // four inputs take 109 to 112.
        QCOMPARE(rowText(w->list(2), 3), QStringLiteral("109"));
        QCOMPARE(rowText(w->list(3), 3), QStringLiteral("112"));
        // The same for the outputs: the stops end at 21, and the eight that follow take 22 to 29.
        QCOMPARE(rowText(w->list(8), 2), QStringLiteral("22"));
        QCOMPARE(rowText(w->list(9), 2), QStringLiteral("29"));

        // Reopened: the command stands packed in the first column.
        whenShown([](ExprWindow &e) {
            QCOMPARE(child<QLineEdit>(e, "Text1")->text(), QStringLiteral("3"));
            QCOMPARE(child<QLineEdit>(e, "Text2_0")->text(), QStringLiteral("20"));
            QVERIFY(child<QRadioButton>(e, "Opt1_0")->isChecked());
            QVERIFY(child<QRadioButton>(e, "Opt4_1")->isChecked());
            QCOMPARE(child<QLineEdit>(e, "Text4_0")->text(), QStringLiteral(" 1"));
            QCOMPARE(child<QLineEdit>(e, "Text4_2")->text(), QString());
            QVERIFY(child<QCheckBox>(e, "Check2_0")->isChecked());
            QVERIFY(!child<QCheckBox>(e, "Check2_6")->isEnabled());
            QCOMPARE(child<QCheckBox>(e, "Check1_0")->text(), QStringLiteral("COMSLC"));
            e.reject();
        });
        w->openwindow(WindowCode::Expressions);
    }

    void refusedOkKeepsTheWindowAndTheModel()
    {
        // A copy of the whole table, not only of the expressions row, so a write to any other row
        // would be noticed as well.
        const Funztab before = m->funztab;
        bool open = false;
        QString total;
        whenShown([&](ExprWindow &e) {
            // The box alone accepts at most 64, so it takes one slider step on top to pass the
            // limit: 64 + 1 = 65.
            typeInto(e, "Text1", QStringLiteral("99"));
            QCOMPARE(child<QLineEdit>(e, "Text1")->text(), QStringLiteral("64"));
            QCOMPARE(child<QScrollBar>(e, "HScroll1")->value(), 64);
            typeInto(e, "Text2_0", QStringLiteral("1"));
            total = labelText(e, "Label6");
            click(e.okButton());
            // Read before reject, which closes the window in any case and would hide whether OK
            // had left it open.
            open = e.isVisible();
            e.reject();
        });
        w->openwindow(WindowCode::Expressions);
        QVERIFY(open);
        QCOMPARE(total, QStringLiteral(" 65 "));
        QCOMPARE(p->messages.size(), std::size_t{1});
        QCOMPARE(p->messages.back().text, std::string("ESPERR 64"));
        QCOMPARE(p->messages.back().icon, MsgIcon::Error);
        QVERIFY(m->funztab == before);
        QCOMPARE(m->modnum, 0);
    }

    // Parallel expressions copy slider 1 into slider 2 at OK; with the copy
    // above the limit the window stays open showing it, the model unchanged.
    void refusedParallelCopyIsShownAndNothingStored()
    {
        const Funztab before = m->funztab;
        QString steps2;
        whenShown([&](ExprWindow &e) {
            // 40 steps with one output each and a single step on slider 2 make 41, still within
            // 64. At OK slider 2 becomes a copy of slider 1, so the total is 40 + 40 = 80 and is
            // refused.
            typeInto(e, "Text2_0", QStringLiteral("40"));
            click(child<QRadioButton>(e, "Opt1_1"));
            typeInto(e, "Text2_1", QStringLiteral("1"));
            click(child<QRadioButton>(e, "Opt4_2"));
            typeInto(e, "Text4_0", QStringLiteral("1"));
            tick(e, "Check2_0");
            typeInto(e, "Text4_1", QStringLiteral("1"));
            // The second column starts at box 3, so 4 is its box for slider 2. Each slider thus
            // has a command of its own before OK.
            tick(e, "Check2_4");
            QCOMPARE(labelText(e, "Label6"), QStringLiteral(" 41 "));
            click(e.okButton());
            QVERIFY(e.isVisible());
            steps2 = child<QLineEdit>(e, "Text2_1")->text();
            QCOMPARE(labelText(e, "Label6"), QStringLiteral(" 80 "));
        });
        w->openwindow(WindowCode::Expressions);
        QCOMPARE(steps2, QStringLiteral("40"));
        QCOMPARE(p->messages.back().text, std::string("ESPERR 64"));
        QVERIFY(m->funztab == before);
    }

    void learningInputInTheProportionalSystem()
    {
        m->sysmode = 2;
        // The stored number includes the learning input. The window shows it apart, as 4 in the
        // box and 1 beside it, and OK has to add them up to 5 again.
        row9(*m)[ex::OnOff] = 5;
        whenShown([](ExprWindow &e) {
            QVERIFY(child<QLabel>(e, "Label4")->isEnabled());
            QCOMPARE(labelText(e, "Label17"), QStringLiteral("1"));
            QCOMPARE(labelText(e, "Label12"), QStringLiteral("1"));
            QCOMPARE(child<QLineEdit>(e, "Text1")->text(), QStringLiteral("4"));
            QCOMPARE(labelText(e, "Label6"), QStringLiteral(" 5 "));
            click(e.okButton());
        });
        w->openwindow(WindowCode::Expressions);
        QCOMPARE(row9(*m)[ex::OnOff], 5);
    }

    void escWritesNothing()
    {
        const Funztab before = m->funztab;
        // Leaves once by the ESC button and once by the key. Both rounds use the same model and
        // are compared with one copy at the end, so a write in either would show.
        for (bool key : {false, true}) {
            whenShown([key](ExprWindow &e) {
                typeInto(e, "Text1", QStringLiteral("12"));
                typeInto(e, "Text2_0", QStringLiteral("7"));
                if (key)
                    QTest::keyClick(&e, Qt::Key_Escape);
                else
                    click(e.escButton());
                QVERIFY(!e.isVisible());
            });
            w->openwindow(WindowCode::Expressions);
        }
        QVERIFY(m->funztab == before);
        QCOMPARE(m->modnum, 0);
    }

    void namesAndRolesForScreenReaders_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        // The roles go through the data table as int, the type of its column.
        const int option = QAccessible::RadioButton, box = QAccessible::CheckBox;
        QTest::newRow("slider 1 binary") << "Opt1_0" << "ESPSLID 1 - ESPOP1" << option;
        QTest::newRow("slider 3 decimal") << "Opt3_1" << "ESPSLID 3 - ESPOP2" << option;
        QTest::newRow("parallel mode") << "Opt4_1" << "ESUNISLID" << option;
        // A switch is named by its group and then by the caption of its present state, so these
        // two rows also fix the state in which the window opens.
        QTest::newRow("matrix selector") << "Check1_0" << "ESSPF - COMMOM" << box;
        QTest::newRow("matrix lamps") << "Check1_1" << "ESSPF - SEGNOF" << box;
        // The test model has no help headings here, so the button's name is the general text
        // alone, without a topic after it.
        QTest::newRow("help") << "Cmdhlp" << "HLPBTN" << int(QAccessible::Button);
    }

    void namesAndRolesForScreenReaders()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        whenShown([&](ExprWindow &e) { verifySpoken(e, control, name, role); });
        w->openwindow(WindowCode::Expressions);
    }
};

QTEST_MAIN(ExprWindowTest)
#include "tst_exprwindow.moc"
