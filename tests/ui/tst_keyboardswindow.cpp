// The keyboards window: opened by the dispatcher, edited through its
// widgets, written back only by OK.
#include "editors/qt/keyboardswindow.h"
#include "mainwindowfixture.h"
#include "model/cells.h"
#include "setup/core/windowcode.h"
#include "support/modalwatch.h"
#include "setup/qt/mainwindowparts.h"
#include "support/keydrive.h"
#include "support/recordingplatform.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

// The captions that several tests compare with. They go into the model while the rig starts,
// before a keyboards window is built; a test that needs more texts adds them itself before opening
// the window.
void setTexts(Model &m)
{
    m.ling.lingtext["TASCAP"] = "Keyboards";
    m.ling.lingtext["POK"] = "OK";
    m.ling.lingtext["PANNULLA"] = "Cancel";
    m.ling.lingtext["TASPARON"] = "Join:";
    m.ling.lingtext["TASCONF"] = "Go ahead?";
    m.ling.lingtext["FUNZUS"] = "Used";
    m.ling.lingtext["FUNZNO"] = "Not used";
}

// Runs `act` on the keyboards window once the dispatcher has shown it.
void whenShown(std::function<void(KeyboardsWindow &)> act)
{
    // Must be called before openwindow, which blocks while the modal window is up: the timer fires
    // inside that window's event loop. The action is captured by copy, so a temporary passed by
    // the caller is still alive when it runs. A failed QVERIFY only returns from the lambda it
    // stands in, hence the reject at the end, without which openwindow would not return.
    QTimer::singleShot(0, [act] {
        auto *w = qobject_cast<KeyboardsWindow *>(QApplication::activeModalWidget());
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        act(*w);
        if (w->isVisible()) // a failed check above ends the action early
            w->reject();
    });
}

template <class T>
T *child(QWidget &w, const QString &name)
{
    // Gives null when no child has both this name and this type. Most callers use the result
    // unchecked, so a renamed control ends the test program instead of failing one check.
    return w.findChild<T *>(name);
}

// The box loses the focus to another box of the window.
void leave(QWidget *box)
{
    // Sends the event directly, so the box's handlers have run by the time this returns, while the
    // application's real focus stays where it was.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

void typeInto(QLineEdit *box, const QString &text)
{
    // The old text is selected so that the first key replaces it. The keys arrive one at a time,
    // so the window reacts to each text on the way: 44 is seen as 4 and then as 44.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

// Each test works on a fresh rig with the main window w, the model m and the platform p. The usual
// course is to prepare the model, queue the user's actions with whenShown, call openwindow, which
// returns once the window is closed, and then check what has reached the model and the main
// window's lists.
class KeyboardsWindowTest : public QObject, private MainWindowRig {
    Q_OBJECT


private slots:
    void init()
    {
        // The model is filled in the callback, so the project and its texts are in place when
        // start returns. QVERIFY here keeps a test from running on a rig that failed to start.
        QVERIFY(start([](Model &model) {
            smallProject(model);
            setTexts(model);
        }));
    }
    void cleanup() { stop(); }

    void menuItemIsEnabled()
    {
        // The menu item and the strip button are two ways to the same window, so both have to be
        // enabled after the tick.
        w->tick();
        QVERIFY(w->menuAction(MenuItem::Keyboards)->isEnabled());
        QVERIFY(w->stripButtonWidget(StripId::Keyboards)->isEnabled());
    }

    void okWritesTheCountsAndTheAddressesFollow()
    {
        QString title;
        // The title is captured by reference although the action runs later. That holds because
        // openwindow below does not return before the action is done.
        whenShown([&title](KeyboardsWindow &k) {
            title = k.windowTitle();
            typeInto(child<QLineEdit>(k, QStringLiteral("Textnumtast")), QStringLiteral("3"));
            // Control names count from 0 and the model's records from 1: Texttast2 is the third
            // keyboard, stored at tastrecBase(3). Raising the count to 3 gives it 61 keys and
            // enables its bar, while the bar of a fourth keyboard stays disabled.
            QCOMPARE(child<QLineEdit>(k, QStringLiteral("Texttast2"))->text(), QStringLiteral("61"));
            QVERIFY(child<QScrollBar>(k, QStringLiteral("hstast2"))->isEnabled());
            QVERIFY(!child<QScrollBar>(k, QStringLiteral("hstast3"))->isEnabled());
            typeInto(child<QLineEdit>(k, QStringLiteral("Texttast2")), QStringLiteral("44"));
            // Moving the bar has to update the box beside it, just as typing into the box would
            // set the number of keys.
            child<QScrollBar>(k, QStringLiteral("hstast1"))->setValue(30);
            QCOMPARE(child<QLineEdit>(k, QStringLiteral("Texttast1"))->text(), QStringLiteral("30"));
            QTest::mouseClick(k.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::Keyboards);
        QCOMPARE(title, QStringLiteral(" Tavon - Marlune V2.2 - Keyboards -  ORGAN.PRF"));
        QCOMPARE(m->tasttab[tast::Count], 3);
        QCOMPARE(m->tasttab[tastrecBase(2) + tastrec::Keys], 30);
        QCOMPARE(m->tasttab[tastrecBase(3) + tastrec::Keys], 44);
        // OK marks the project as changed; the Esc test expects modnum to stay 0.
        QCOMPARE(m->modnum, kFlagTrue);
        // Keyboard keys 61 + 30 + 44 on the inputs list.
        QCOMPARE(rowText(w->list(2), 0), QStringLiteral("0"));
        // The three keyboards take 135 inputs, addresses 0 to 134, so the next row of the list
        // starts at 135.
        QCOMPARE(rowText(w->list(3), 0), QStringLiteral("134"));
        QCOMPARE(rowText(w->list(2), 1), QStringLiteral("135"));
    }

    void escWritesNothing()
    {
        // Whole tables are copied, not single cells, so a stray write anywhere in them fails the
        // test.
        const Tasttab before = m->tasttab;
        const Funztab funzBefore = m->funztab;
        // The first pass leaves by the Esc button, the second by closing the window. Both change
        // the keyboard count and the keyboard type first, so there is something to throw away.
        for (int way = 0; way < 2; ++way) {
            whenShown([way](KeyboardsWindow &k) {
                typeInto(child<QLineEdit>(k, QStringLiteral("Textnumtast")), QStringLiteral("5"));
                child<QRadioButton>(k, QStringLiteral("Opt2"))->click();
                if (way == 0)
                    QTest::mouseClick(k.escButton(), Qt::LeftButton);
                else
                    k.close();
            });
            w->openwindow(WindowCode::Keyboards);
            QCOMPARE(m->tasttab, before);
            QCOMPARE(m->funztab, funzBefore);
            QCOMPARE(m->modnum, 0);
        }
        // The last keyboard address is still that of the project as loaded; five keyboards would
        // have moved it.
        QCOMPARE(rowText(w->list(3), 0), QStringLiteral("92"));
    }

    void groupBoxesPairByDoubleClick()
    {
        // With 61 keys on both keyboards, separate inputs would end at address 121 and shared ones
        // at 60, so the list shows clearly whether the pairing took effect.
        m->tasttab[tastrecBase(2) + tastrec::Keys] = 61;
        // Pairing asks for confirmation. The reply has to be set before the window opens, because
        // the question comes up while openwindow is still running.
        p->defaultReply = MsgResult::Yes;
        whenShown([](KeyboardsWindow &k) {
            auto *box0 = child<QLineEdit>(k, QStringLiteral("Text1_0"));
            auto *box1 = child<QLineEdit>(k, QStringLiteral("Text1_1"));
            QTest::mouseDClick(box0, Qt::LeftButton);
            // The first double click only marks the box as waiting for a partner. The second, on
            // another box, asks the question and on Yes gives both boxes the same group number.
            QCOMPARE(box0->text(), QStringLiteral("***"));
            QTest::mouseDClick(box1, Qt::LeftButton);
            QCOMPARE(box0->text(), QStringLiteral(" 1"));
            QCOMPARE(box1->text(), QStringLiteral(" 1"));
            QTest::mouseClick(k.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::Keyboards);
        // Exactly one message shows that the first double click asks nothing. Its text joins
        // TASPARON, the two keyboard numbers counted from 1, and TASCONF.
        QCOMPARE(p->messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(p->messages[0].text), QStringLiteral("Join: 1 - 2      Go ahead?"));
        QCOMPARE(m->tasttab[tastrecBase(1) + tastrec::ParallelGroup], 1);
        QCOMPARE(m->tasttab[tastrecBase(2) + tastrec::ParallelGroup], 1);
        // Parallel keyboards share the inputs of the lowest one.
        QCOMPARE(rowText(w->list(3), 0), QStringLiteral("60"));
    }

    void proportionalSystemEnablesTheFunctions()
    {
        // This system mode fixes the type: the window opens as proportional and the contact option
        // cannot be chosen.
        m->sysmode = 2;
        whenShown([](KeyboardsWindow &k) {
            QVERIFY(child<QRadioButton>(k, QStringLiteral("Opt2"))->isChecked());
            QVERIFY(!child<QRadioButton>(k, QStringLiteral("Opt1"))->isEnabled());
            QVERIFY(child<QWidget>(k, QStringLiteral("Frame2"))->isEnabled());
            auto *used = child<QCheckBox>(k, QStringLiteral("Check1_0"));
            auto *type = child<QCheckBox>(k, QStringLiteral("Check1_1"));
            QVERIFY(used->isEnabled());
            // The type box stays disabled until its function is in use, so the order of the clicks
            // matters.
            QVERIFY(!type->isEnabled());
            used->click();
            QCOMPARE(used->text(), QStringLiteral("Used"));
            QVERIFY(type->isEnabled());
            // 150 has to end as 99. The main value also goes to every keyboard, which is why the
            // label of the second one, Labdw1, shows it and its record holds it after OK.
            typeInto(child<QLineEdit>(k, QStringLiteral("Text2_0")), QStringLiteral("150"));
            QCOMPARE(child<QLineEdit>(k, QStringLiteral("Text2_0"))->text(), QStringLiteral("99"));
            QCOMPARE(child<QLabel>(k, QStringLiteral("Labdw1"))->text(), QStringLiteral(" 99%"));
            QTest::mouseClick(k.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::Keyboards);
        QCOMPARE(m->funztab[FxProportionalMode][fx::Count], 1);
        QCOMPARE(m->tasttab[tastrecBase(2) + tastrec::PropDown], 99);
        // The up value was not entered in this test, yet it is stored as 1 and not 0.
        QCOMPARE(m->tasttab[tastrecBase(2) + tastrec::PropUp], 1);
    }

    void exchangeBoxesTakeOneKeyboard()
    {
        whenShown([](KeyboardsWindow &k) {
            auto *used = child<QCheckBox>(k, QStringLiteral("Check3_0"));
            // Text4_2 and Text4_3 are the second pair of boxes. The first pair is left empty on
            // purpose, so that packing has a gap to close.
            auto *first = child<QLineEdit>(k, QStringLiteral("Text4_2"));
            QVERIFY(!first->isEnabled());
            used->click();
            QVERIFY(first->isEnabled());
            // A keyboard number above the highest one of the project is brought down to it, so 9
            // becomes 2.
            typeInto(first, QStringLiteral("9"));
            QCOMPARE(first->text(), QStringLiteral("2"));
            typeInto(child<QLineEdit>(k, QStringLiteral("Text4_3")), QStringLiteral("1"));
            leave(child<QLineEdit>(k, QStringLiteral("Text4_3"))); // leaving the pair packs the list
            QCOMPARE(child<QLineEdit>(k, QStringLiteral("Text4_0"))->text(), QStringLiteral("2"));
            QCOMPARE(first->text(), QStringLiteral(" "));
            QTest::mouseClick(k.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::Keyboards);
        // After packing, the pair typed into the second row is stored as pair 0, keyboard 2 with
        // keyboard 1, and counts as one exchange.
        QCOMPARE(m->tasttab[tast::XchgCount], 1);
        QCOMPARE(m->tasttab[tast::xchgPair(0, 0)], 2);
        QCOMPARE(m->tasttab[tast::xchgPair(0, 1)], 1);
        // One exchange command takes one console input.
        QCOMPARE(m->tasttab[tast::XchgInLast] - m->tasttab[tast::XchgInFirst], 0);
    }

    // Each keyboard's own down, up and offset bars are reached by Tab and
    // moved by the arrows and Page keys, one keyboard at a time, ending
    // where the mouse would: a down or up at 0 or 100 becomes 1, an up
    // never stays above its down, an offset keeps to steps of 5.
    void eachKeyboardsBarsMoveByKeys_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("keyboard2"); // down, up, offset after the key
        // Every row starts from 50, 30, 10 for the second keyboard. An arrow moves down and up by
        // 1, and a page key by 10, where Page Down lowers the value and Page Up raises it.
        QTest::newRow("down, right") << "HScdwn1" << int(Qt::Key_Right) << QList<int>{51, 30, 10};
        QTest::newRow("down, page down") << "HScdwn1" << int(Qt::Key_PageDown) << QList<int>{40, 30, 10};
        // Home takes the down value to 0, which becomes 1; the up value of 30 would then stand
        // above it and is lowered to 1 as well.
        QTest::newRow("down to 0 is 1, the up follows") << "HScdwn1" << int(Qt::Key_Home) << QList<int>{1, 1, 10};
        QTest::newRow("up, page up") << "HScup1" << int(Qt::Key_PageUp) << QList<int>{50, 40, 10};
        QTest::newRow("up, left") << "HScup1" << int(Qt::Key_Left) << QList<int>{50, 29, 10};
        // The 100 turns into 1 before the limit of the down value counts; otherwise the result
        // would be 50.
        QTest::newRow("up to 100 is 1") << "HScup1" << int(Qt::Key_End) << QList<int>{50, 1, 10};
        // An offset moves by 5 with an arrow, 10 to 15, by 10 with a page key, 10 to 20, and ends
        // at 75.
        QTest::newRow("offset, right") << "HSoffs1" << int(Qt::Key_Right) << QList<int>{50, 30, 15};
        QTest::newRow("offset, page up") << "HSoffs1" << int(Qt::Key_PageUp) << QList<int>{50, 30, 20};
        QTest::newRow("offset to the end") << "HSoffs1" << int(Qt::Key_End) << QList<int>{50, 30, 75};
    }
    void eachKeyboardsBarsMoveByKeys()
    {
        QFETCH(QString, bar);
        QFETCH(int, key);
        QFETCH(QList<int>, keyboard2);
        // The two keyboards get different values, so a bar that moved the wrong keyboard, or both,
        // would show.
        const int values[2][3] = {{60, 40, 20}, {50, 30, 10}};
        for (int k = 1; k <= 2; ++k) {
            m->tasttab[tastrecBase(k) + tastrec::PropDown] = static_cast<Cell>(values[k - 1][0]);
            m->tasttab[tastrecBase(k) + tastrec::PropUp] = static_cast<Cell>(values[k - 1][1]);
            m->tasttab[tastrecBase(k) + tastrec::PropOffset] = static_cast<Cell>(values[k - 1][2]);
        }
        whenShown([&](KeyboardsWindow &k) {
            // The test sets no system mode: with these values in the records the window opens as
            // proportional.
            QVERIFY(child<QRadioButton>(k, QStringLiteral("Opt2"))->isChecked());
            auto *target = child<QScrollBar>(k, bar);
            // From the foot of the window back up: leaving the main offset's
            // box would give every keyboard the main offset.
            k.okButton()->setFocus(Qt::TabFocusReason);
            QVERIFY(tabTo(target, true));
            press(Qt::Key(key));
            // The editor counts keyboards from 0, so index 1 is the second keyboard, the one whose
            // bars end in 1. It must hold the new values while index 0 keeps 60, 40, 20.
            const KbdEditor &e = k.editor();
            QCOMPARE((QList<int>{e.down(1), e.up(1), e.offset(1)}), keyboard2);
            QCOMPARE((QList<int>{e.down(0), e.up(0), e.offset(0)}), (QList<int>{60, 40, 20}));
            // All three bars are compared, not just the one moved, because a change of the down
            // value can pull the up value along.
            QCOMPARE(child<QScrollBar>(k, QStringLiteral("HScdwn1"))->value(), keyboard2[0]);
            QCOMPARE(child<QScrollBar>(k, QStringLiteral("HScup1"))->value(), keyboard2[1]);
            QCOMPARE(child<QScrollBar>(k, QStringLiteral("HSoffs1"))->value(), keyboard2[2]);
            QCOMPARE(child<QLabel>(k, QStringLiteral("Labup1"))->text(), QStringLiteral(" %1%").arg(keyboard2[1]));
            // The focus has to stay on the bar, or a second key press would go elsewhere.
            QCOMPARE(QApplication::focusWidget(), target);
            QTest::mouseClick(k.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::Keyboards);
        QCOMPARE(m->tasttab[tastrecBase(2) + tastrec::PropDown], keyboard2[0]);
        QCOMPARE(m->tasttab[tastrecBase(2) + tastrec::PropUp], keyboard2[1]);
        QCOMPARE(m->tasttab[tastrecBase(2) + tastrec::PropOffset], keyboard2[2]);
    }

    // What a screen reader is told of the controls without a caption of
    // their own, of the check boxes whose captions are only a state, and of
    // the option buttons.
    void controlsAreNamedForScreenReaders()
    {
        const std::pair<const char *, const char *> texts[] = {
            {"TANDW", "Down"},          {"TANUP", "Up"},         {"TANOFS", "Offset"},
            {"TASTSC", "Keyboard exchange"}, {"INPOR15", "Proportional on/off mode"},
            {"INPOR16", "Maximum pallet opening"}, {"COMMOM", "Push button"}, {"COMPER", "Switch"},
            {"SEGNOF", "No lamps"},     {"TASTCONT", "Contact keyboards"}, {"TASTPROP", "Proportional keyboards"}};
        for (const auto &[key, text] : texts)
            m->ling.lingtext[key] = text;
        // The slot prefix comes before the name, so the bars are announced with "t1 Great" and "t2
        // Swell".
        m->tastname[0] = nameSlotPrefix('t', 1) + "Great";
        m->tastname[1] = nameSlotPrefix('t', 2) + "Swell";
        m->sysmode = 2; // the functions' check boxes are in use
        whenShown([](KeyboardsWindow &k) {
            // The expected names have two parts: the keyboard's name and the bar's purpose, or the
            // function's heading and the caption the check box shows now. The option buttons have
            // full captions and use them alone.
            const struct {
                const char *control;
                QAccessible::Role role;
                const char *name;
            } cases[] = {
                {"HScdwn0", QAccessible::ScrollBar, "t1 Great - Down"},
                {"HScup1", QAccessible::ScrollBar, "t2 Swell - Up"},
                {"HSoffs1", QAccessible::ScrollBar, "t2 Swell - Offset"},
                {"Opt1", QAccessible::RadioButton, "Contact keyboards"},
                {"Opt2", QAccessible::RadioButton, "Proportional keyboards"},
                {"Check3_0", QAccessible::CheckBox, "Keyboard exchange - Not used"},
                {"Check3_1", QAccessible::CheckBox, "Keyboard exchange - Push button"},
                {"Check3_2", QAccessible::CheckBox, "Keyboard exchange - No lamps"},
                {"Check1_0", QAccessible::CheckBox, "Proportional on/off mode - Not used"},
                {"Check1_1", QAccessible::CheckBox, "Proportional on/off mode - Push button"},
                {"Check1_2", QAccessible::CheckBox, "Proportional on/off mode - No lamps"},
                {"Check2_0", QAccessible::CheckBox, "Maximum pallet opening - Not used"},
                {"Check2_1", QAccessible::CheckBox, "Maximum pallet opening - Push button"},
            };
            for (const auto &c : cases) {
                auto *control = child<QWidget>(k, QString::fromLatin1(c.control));
                // The control's name is passed as the message, since the line number alone would
                // not tell which case of the loop failed.
                QVERIFY2(control, c.control);
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
                QVERIFY2(a, c.control);
                QCOMPARE(a->role(), c.role);
                QCOMPARE(a->text(QAccessible::Name), QString::fromLatin1(c.name));
            }
            // The name follows the state the caption shows.
            child<QCheckBox>(k, QStringLiteral("Check3_0"))->click();
            // Check3_0 is clicked first to put the exchange in use. This click then turns the
            // caption from Push button to Switch, and the name is asked for again to see that it
            // has changed too.
            child<QCheckBox>(k, QStringLiteral("Check3_1"))->click();
            QCOMPARE(QAccessible::queryAccessibleInterface(child<QWidget>(k, QStringLiteral("Check3_1")))
                         ->text(QAccessible::Name),
                     QStringLiteral("Keyboard exchange - Switch"));
        });
        w->openwindow(WindowCode::Keyboards);
    }

    // The keyboard type is one Tab stop, chosen by the arrow keys; the
    // panel follows the choice.
    void keyboardTypeIsChosenByArrows()
    {
        whenShown([](KeyboardsWindow &k) {
            auto *contact = child<QRadioButton>(k, QStringLiteral("Opt1"));
            auto *proportional = child<QRadioButton>(k, QStringLiteral("Opt2"));
            // The count box gives the Tab search a known starting point.
            child<QLineEdit>(k, QStringLiteral("Textnumtast"))->setFocus(Qt::TabFocusReason);
            QVERIFY(tabTo(contact));
            // An arrow key moves the focus and makes the choice in one step, so the editor, both
            // buttons and the panel have to agree straight after it.
            press(Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), proportional);
            QVERIFY(k.editor().proportional());
            QVERIFY(proportional->isChecked());
            QVERIFY(!contact->isChecked());
            QVERIFY(child<QWidget>(k, QStringLiteral("Frame2"))->isEnabled());
            press(Qt::Key_Up);
            QVERIFY(!k.editor().proportional());
            QVERIFY(contact->isChecked());
            QVERIFY(!child<QWidget>(k, QStringLiteral("Frame2"))->isEnabled());
            // Leaving the group: the next Tab stop is past both options.
            press(Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != proportional);
        });
        w->openwindow(WindowCode::Keyboards);
    }

    void groupHeadingDoubleClickShowsHelp()
    {
        whenShown([](KeyboardsWindow &k) {
            // Set up before the double click, because the help window is modal and the click would
            // not return until something closes it. The title is read through the returned handle
            // afterwards.
            auto helpTitle = closeNextModalWindow();
            QTest::mouseDClick(child<QLabel>(k, QStringLiteral("Label1")), Qt::LeftButton);
            QVERIFY(helpTitle->endsWith(QStringLiteral("HELP")));
            k.reject();
        });
        w->openwindow(WindowCode::Keyboards);
        // The heading chooses its own topic, and the number is still in the model after both
        // windows have closed.
        QCOMPARE(m->hlptopic, 5);
    }
};

QTEST_MAIN(KeyboardsWindowTest)
#include "tst_keyboardswindow.moc"
