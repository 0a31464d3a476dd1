/*
 * Builds the keyboards dialog from two frames, wires its controls to a KbdEditor and repaints them
 * from that editor. Data goes round in one loop: a handler passes the row index and the raw text
 * or bar position to ed_, then in nearly every case sync() reads the whole state back, since one
 * change can alter or grey out other controls. The widgets therefore hold no state of their own
 * that counts. The order at opening matters: the controls are created first, then captioned, then
 * filled by the first sync(). Events without a handy signal, such as double clicks and the loss of
 * focus in the exchange boxes, come through eventFilter().
 */
#include "editors/qt/keyboardswindow.h"

#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/numberpair.h"
#include "ui/common/optionbutton.h"
#include "ui/common/switchcheckbox.h"
#include "ui/common/twips.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

namespace marlune {

namespace {

// Layout, in twips inside the frames.
constexpr float kFrameTop = 60;
// Both frames share this top and height, so they end at 60 + 6500 = 6560, just above the buttons
// placed at 6680.
constexpr float kFrameHeight = 6500;
constexpr float kFrame1Left = 60, kFrame1Width = 4900;
constexpr float kFrame2Left = 5000, kFrame2Width = 4525;
// Eight rows have to fit above the separator: the last starts at 1420 + 7 * 350 = 3870, and its
// boxes, 300 high, end at 4170, short of 4250.
constexpr float kRowTop = 1420, kRowStep = 350;
constexpr float kSeparatorTop = 4250;

// Used by both frames. As these have the same top, a keyboard's row on the left lines up with its
// bars on the right; slot counts from 0.
float rowTop(int slot) { return kRowTop + kRowStep * static_cast<float>(slot); }

const QColor kHeading = kCaptionColour;

// First letter upper case, the rest lower case.
QString capitalised(const QString &t)
{
    if (t.isEmpty())
        return t;
    return t.left(1).toUpper() + t.mid(1).toLower();
}

// Shows the editor's text in a box without disturbing someone who is typing in it. sync() runs
// after nearly every keystroke, so this is called for boxes that mostly have the right text
// already.
void showText(QLineEdit *edit, const std::string &bytes)
{
    const QString t = qs(bytes);
    // Setting the same text again would throw the cursor to the end and drop the selection, so
    // that correcting a character in the middle would be impossible.
    if (edit->text() == t)
        return;
    QSignalBlocker block(edit);
    edit->setText(t);
    // Reached only when the editor's text differs from what the box shows, for instance after it
    // changed the entry; typing then goes on at the end.
    edit->setCursorPosition(static_cast<int>(t.size()));
}

// The bars' valueChanged handlers call sync(), which comes back here. Without the blocker, moving
// one bar for display would be taken for a user's action and enter the editor again.
void showBar(QScrollBar *bar, int value)
{
    QSignalBlocker block(bar);
    bar->setValue(value);
}

// palette() gives a read-only reference, so a copy is changed and set back; the widget's other
// colours stay as they were.
void colour(QWidget *w, const QColor &fore)
{
    QPalette p = w->palette();
    setEnabledColour(p, QPalette::WindowText, fore);
    w->setPalette(p);
}

// The parent owns the line and deletes it, so the callers may ignore the returned pointer.
QFrame *separator(QWidget *parent, const QRect &r)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(r);
    return line;
}

} // namespace

// ed_ is initialised before the body runs, because setCaptions() and sync() read from it. sync()
// comes last: it needs every control to exist and sets texts and enabled states that setCaptions()
// leaves alone.
KeyboardsWindow::KeyboardsWindow(Model &model, Platform &platform, QWidget *parent)
    : EditorWindow(model, platform, {"FrmTAST", "TASCAP", kHelpTopicKeyboards}, parent), ed_(model)
{
    build();
    finishLoad();
    // Colours beyond the common faces: the headings, and the keyboard names
    // in alternating bands so that a row reads across the window.
    for (QLabel *l : {labelnumtast_, label3_, label10_, label11_, label12_, label14_})
        colour(l, kHeading);
    // Even rows (0, 2, 4, 6) take the alternate colour and odd rows the normal face.
    for (int i = 0; i < 8; ++i) {
        QPalette p = labeltast_[i]->palette();
        p.setColor(QPalette::Window, i % 2 == 0 ? kAltFaceColour : kFaceColour);
        labeltast_[i]->setPalette(p);
        // A label does not paint its Window colour by itself; without this the bands would not
        // show.
        labeltast_[i]->setAutoFillBackground(true);
    }
    setCaptions();
    sync();
}

// The frames must exist before buildKeyboards() and buildPanel() run, as these take frame1_ and
// frame2_ as the parents of all they create.
void KeyboardsWindow::build()
{
    frame1_ = new QGroupBox(mainFrame());
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(rect(kFrame1Left, kFrameTop, kFrame1Width, kFrameHeight));
    frame2_ = new QGroupBox(mainFrame());
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setGeometry(rect(kFrame2Left, kFrameTop, kFrame2Width, kFrameHeight));
    buildKeyboards();
    buildPanel();
    placeButtons(rect(2900, 6680, 1500, 420), rect(4600, 6680, 1500, 420), rect(9000, 6680, 420, 420));
}

// Fills the left frame from top to bottom: the count, the type, one row for each keyboard, then
// the exchange. The controls are made without captions, which setCaptions() and sync() supply
// later.
void KeyboardsWindow::buildKeyboards()
{
    QWidget *f = frame1_;
    auto label = [&](const char *name, float l, float t, float w) {
        auto *lab = new QLabel(f);
        lab->setObjectName(QString::fromLatin1(name));
        lab->setGeometry(rect(l, t, w, 285));
        return lab;
    };

    labelnumtast_ = label("Labelnumtast", 120, 300, 2100);
    numtast_ = new NumberPair(f, KbdEditor::kCountRule, 2, QStringLiteral("hsnumtast"), QStringLiteral("Textnumtast"));
    numtast_->place(rect(2300, 315, 1500, 255), rect(3900, 285, 450, 300));
    numtast_->setAutoRule(false);
    connect(numtast_, &NumberPair::typed, this, [this](const QString &t) {
        ed_.typeCount(bytesOf(t));
        sync();
    });
    connect(numtast_, &NumberPair::barMoved, this, [this](int v) {
        ed_.setCount(v);
        sync();
    });
    // The editor decides where Return leads and answers with a target number, which focusKeys()
    // turns into a box.
    connect(numtast_, &NumberPair::returnPressed, this, [this] { focusKeys(ed_.enterFromCount()); });

    // The keyboard type is the editor's choice (a click may be refused):
    // the options only ask, and show what the editor decided.
    opt1_ = new OptionButton(f);
    opt1_->setObjectName(QStringLiteral("Opt1"));
    opt1_->setGeometry(rect(120, 600, 4600, 285));
    opt2_ = new OptionButton(f);
    opt2_->setObjectName(QStringLiteral("Opt2"));
    opt2_->setGeometry(rect(120, 860, 4600, 285));
    connect(opt1_, &OptionButton::clicked, this, [this] {
        ed_.chooseContact();
        sync();
    });
    connect(opt2_, &OptionButton::clicked, this, [this] {
        ed_.chooseProportional();
        sync();
    });

    label2_ = label("Label2", 120, 1130, 1700);
    label1_ = label("Label1", 3950, 1130, 900);
    label1_->setAlignment(Qt::AlignCenter);
    // A QLabel has no double-click signal, so the heading's help is opened from eventFilter().
    label1_->installEventFilter(this);

    for (int i = 0; i < 8; ++i) {
        const float top = rowTop(i);
        // The characters from qPrintable last only until the end of this statement; that is
        // enough, since the lambda copies them into a QString at once.
        labeltast_[i] = label(qPrintable(QStringLiteral("Labeltast%1").arg(i)), 120, top, 1750);
        tast_[i] = new NumberPair(f, KbdEditor::kKeysRule, 2, QStringLiteral("hstast%1").arg(i),
                                  QStringLiteral("Texttast%1").arg(i));
        // The bar is 255 high and the box 300, so the bar starts 22 lower to sit in the middle of
        // the row: for row 0 the box starts at 1420 and the bar at 1442.
        tast_[i]->place(rect(1950, top + 22, 1400, 255), rect(3420, top, 450, 300));
        tast_[i]->bar()->setPageStep(5);
        tast_[i]->setAutoRule(false);
        // The row number is captured by value, because the loop variable is gone when the signal
        // arrives.
        connect(tast_[i], &NumberPair::typed, this, [this, i](const QString &t) {
            ed_.typeKeys(i, bytesOf(t));
            sync();
        });
        connect(tast_[i], &NumberPair::barMoved, this, [this, i](int v) {
            ed_.setKeys(i, v);
            sync();
        });
        connect(tast_[i], &NumberPair::returnPressed, this, [this, i] { focusKeys(ed_.enterFromKeys(i)); });

        text1_[i] = new QLineEdit(f);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        text1_[i]->setGeometry(rect(4050, top, 650, 300));
        text1_[i]->setAlignment(Qt::AlignCenter);
        text1_[i]->installEventFilter(this);
        // Unlike the other typing handlers this one does not call sync(). The box keeps what was
        // typed until some other action refreshes the window and brings in groupText().
        connect(text1_[i], &QLineEdit::textEdited, this, [this, i](const QString &t) { ed_.typeGroup(i, bytesOf(t)); });
    }

    separator(f, rect(60, kSeparatorTop, kFrame1Width - 120, 30));
    label14_ = label("Label14", 120, 4340, 4600);
    // The index is the one setXchgSwitch() and xchgSwitch() take: 0 used, 1 command, 2 lamp.
    // sync() greys only 1 and 2, so switch 0 stays within reach to turn the exchange on again.
    check3_[0] = new SwitchCheckBox(f, model(), kUsedSwitch, QStringLiteral("Check3_0"));
    check3_[0]->setGeometry(rect(120, 4660, 1450, 300));
    check3_[1] = new SwitchCheckBox(f, model(), kCommandSwitch, QStringLiteral("Check3_1"));
    check3_[1]->setGeometry(rect(1600, 4660, 1600, 300));
    check3_[2] = new SwitchCheckBox(f, model(), kLampSwitch, QStringLiteral("Check3_2"));
    check3_[2]->setGeometry(rect(3230, 4660, 1600, 300));
    for (int i = 0; i < 3; ++i)
        connect(check3_[i], &SwitchCheckBox::switched, this, [this, i](bool on) {
            ed_.setXchgSwitch(i, on);
            sync();
        });

    // The commands stand in two columns of four. Command 5 has c / 4 = 1 and c % 4 = 1, so it
    // starts at 120 + 2400 = 2520 across and 5040 + 360 = 5400 down.
    for (int c = 0; c < KbdEditor::kXchgCommands; ++c) {
        const float left = 120 + 2400 * static_cast<float>(c / 4);
        const float top = 5040 + 360 * static_cast<float>(c % 4);
        label13_[c] = label(qPrintable(QStringLiteral("Label13_%1").arg(c)), left, top, 1450);
        for (int k = 0; k < 2; ++k) {
            // Each command owns two neighbouring boxes in one flat numbering: command 5 has boxes
            // 10 and 11. setCaptions() undoes this with b / 2 and b % 2, and the editor is given
            // the flat number.
            const int b = 2 * c + k;
            auto *box = new QLineEdit(f);
            box->setObjectName(QStringLiteral("Text4_%1").arg(b));
            box->setGeometry(rect(left + 1500 + 380 * static_cast<float>(k), top, 340, 300));
            box->setMaxLength(2);
            box->setAlignment(Qt::AlignCenter);
            // The filter reports when the box loses the focus, so that the editor can deal with an
            // entry that typing alone left open.
            box->installEventFilter(this);
            connect(box, &QLineEdit::textEdited, this, [this, b](const QString &t) {
                ed_.typeXchg(b, bytesOf(t));
                sync();
            });
            text4_[b] = box;
        }
    }
}

// Fills the right frame: the main down and up percentages with their offset, then three bars for
// each keyboard, then the switches of two functions. sync() enables or disables the frame as a
// whole.
void KeyboardsWindow::buildPanel()
{
    QWidget *f = frame2_;
    auto label = [&](const char *name, float l, float t, float w) {
        auto *lab = new QLabel(f);
        lab->setObjectName(QString::fromLatin1(name));
        lab->setGeometry(rect(l, t, w, 285));
        return lab;
    };

    label10_ = label("Label10", 120, 220, 4300);
    label3_ = label("Label3", 2280, 520, 2200);
    for (int i = 0; i < 2; ++i) {
        const float top = 520 + 300 * static_cast<float>(i);
        main_[i] = new NumberPair(f, {1, KbdEditor::kPercentMax + 1}, 3, QStringLiteral("HScmain%1").arg(i),
                                  QStringLiteral("Text2_%1").arg(i));
        main_[i]->place(rect(120, top + 15, 1350, 255), rect(1520, top - 5, 450, 285));
        main_[i]->bar()->setPageStep(10);
        main_[i]->setAutoRule(false);
        connect(main_[i], &NumberPair::typed, this, [this, i](const QString &t) {
            ed_.typeMain(i, bytesOf(t));
            sync();
        });
        connect(main_[i], &NumberPair::barMoved, this, [this, i](int v) {
            ed_.setMain(i, v);
            sync();
        });
        // Typing is passed on key by key; leaving the box is reported apart, and sync() then shows
        // the text the editor has settled on.
        connect(main_[i], &NumberPair::focusLeft, this, [this, i] {
            ed_.leaveMain(i);
            sync();
        });
        percent_[i] = label(i == 0 ? "Label4" : "Label5", 2000, top, 250);
    }
    offmain_ = new NumberPair(f, {0, KbdEditor::kOffsetMax}, 3, QStringLiteral("HSoffmain"), QStringLiteral("Text3"));
    offmain_->place(rect(2280, 835, 1370, 255), rect(3700, 815, 450, 285));
    // The arrows move by the editor's offset step, so the bar does not stop at each single value
    // as the percentage bars do.
    offmain_->bar()->setSingleStep(KbdEditor::kOffsetStep);
    offmain_->bar()->setPageStep(10);
    offmain_->setAutoRule(false);
    connect(offmain_, &NumberPair::typed, this, [this](const QString &t) {
        ed_.typeOffset(bytesOf(t));
        sync();
    });
    connect(offmain_, &NumberPair::barMoved, this, [this](int v) {
        ed_.setMainOffset(v);
        sync();
    });
    connect(offmain_, &NumberPair::focusLeft, this, [this] {
        ed_.leaveOffset();
        sync();
    });
    percent_[2] = label("Label9", 4180, 820, 250);

    label6_ = label("Label6", 120, 1130, 2900);
    label6_->setAlignment(Qt::AlignCenter);
    label8_ = label("Label8", 3100, 1130, 1350);
    label8_->setAlignment(Qt::AlignCenter);

    for (int i = 0; i < 8; ++i) {
        const float top = rowTop(i);
        auto bar = [&](const QString &name, float left, float width, int max) {
            auto *b = new QScrollBar(Qt::Horizontal, f);
            b->setObjectName(name);
            b->setRange(0, max);
            // A keyboard's own bars have no box beside them: Tab reaches
            // them, and the arrows and Page keys move them one keyboard at a
            // time through the same path as the mouse. A scroll bar turns
            // its keys round by default (for paging down a page); here Right
            // and Page Up raise the percentage the bar shows.
            b->setFocusPolicy(Qt::StrongFocus);
            b->setInvertedControls(false);
            b->setGeometry(rect(left, top + 22, width, 255));
            return b;
        };
        // Right alignment keeps the figures of one column under each other whatever their length.
        // The row number completes the object name, as in Labdw3.
        auto value = [&](const char *name, float left) {
            QLabel *l = label(qPrintable(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i)), left, top, 520);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return l;
        };
        // The three bar and value pairs share the width: down takes 120 to 1560, up 1620 to 3060
        // and offset 3120 to 4410, inside a frame of 4525. The percentage bars have one position
        // beyond kPercentMax, so the text beside them comes from the editor and is not worked out
        // from the position.
        hscdwn_[i] = bar(QStringLiteral("HScdwn%1").arg(i), 120, 900, KbdEditor::kPercentMax + 1);
        labdw_[i] = value("Labdw", 1040);
        hscup_[i] = bar(QStringLiteral("HScup%1").arg(i), 1620, 900, KbdEditor::kPercentMax + 1);
        labup_[i] = value("Labup", 2540);
        hsoffs_[i] = bar(QStringLiteral("HSoffs%1").arg(i), 3120, 750, KbdEditor::kOffsetMax);
        hsoffs_[i]->setSingleStep(KbdEditor::kOffsetStep);
        hsoffs_[i]->setPageStep(10);
        label7_[i] = value("Label7", 3890);
        // valueChanged covers dragging, clicks and keys alike. The changes sync() makes do not
        // come back here, because showBar() blocks them.
        connect(hscdwn_[i], &QScrollBar::valueChanged, this, [this, i](int v) {
            ed_.setDown(i, v);
            sync();
        });
        connect(hscup_[i], &QScrollBar::valueChanged, this, [this, i](int v) {
            ed_.setUp(i, v);
            sync();
        });
        connect(hsoffs_[i], &QScrollBar::valueChanged, this, [this, i](int v) {
            ed_.setOffset(i, v);
            sync();
        });
    }

    separator(f, rect(60, kSeparatorTop, kFrame2Width - 120, 30));
    label11_ = label("Label11", 120, 4340, 4250);
    // The first group uses all three keys, the second only the first two, so it has no lamp
    // switch.
    const SwitchKeys keys[3] = {kUsedSwitch, kCommandSwitch, kLampSwitch};
    for (int i = 0; i < 3; ++i) {
        check1_[i] = new SwitchCheckBox(f, model(), keys[i], QStringLiteral("Check1_%1").arg(i));
        check1_[i]->setGeometry(rect(120 + 1420 * static_cast<float>(i), 4660, i == 2 ? 1600 : 1400, 300));
        connect(check1_[i], &SwitchCheckBox::switched, this, [this, i](bool on) {
            ed_.setF12(i, on);
            sync();
        });
    }
    label12_ = label("Label12", 120, 5100, 4250);
    for (int i = 0; i < 2; ++i) {
        check2_[i] = new SwitchCheckBox(f, model(), keys[i], QStringLiteral("Check2_%1").arg(i));
        check2_[i]->setGeometry(rect(120 + 1420 * static_cast<float>(i), 5420, 1400, 300));
        connect(check2_[i], &SwitchCheckBox::switched, this, [this, i](bool on) {
            ed_.setF13(i, on);
            sync();
        });
    }
}

// Runs once, after every control exists. The captions are set before the screen-reader names,
// because many of those names are read back from the labels.
void KeyboardsWindow::setCaptions()
{
    frame1_->setTitle(QStringLiteral("  ") + text("TASCAP") + QStringLiteral("  "));
    frame2_->setTitle(text("TANALOG"));
    labelnumtast_->setText(capitalised(text("TASPRG")));
    opt1_->setText(text("TASTCONT"));
    opt2_->setText(text("TASTPROP"));
    label2_->setText(text("TASNOM"));
    label1_->setText(text("TASCMD3"));
    label14_->setText(text("TASTSC"));
    for (int c = 0; c < KbdEditor::kXchgCommands; ++c)
        label13_[c]->setText(text("TASTCOMSC") + QStringLiteral(" %1").arg(c + 1));
    label10_->setText(capitalised(text("TANONOF")));
    label3_->setText(capitalised(text("TANMAIN")));
    label6_->setText(text("TANCUST"));
    label8_->setText(text("TANCUST"));
    for (QLabel *l : percent_)
        l->setText(QStringLiteral("%"));
    label11_->setText(text("INPOR15"));
    label12_->setText(text("INPOR16"));

    // Names for screen readers: each number by its label, each row's
    // controls by the keyboard and their column.
    nameAfter(numtast_, labelnumtast_);
    for (int i = 0; i < 8; ++i) {
        // Taken from the editor and not from labeltast_, whose texts are still empty until the
        // first sync().
        const QString keyboard = qs(ed_.slotName(i));
        nameAfterRow(tast_[i], keyboard, text("TASTAS"));
        nameAfterRow(text1_[i], keyboard, label1_->text());
        nameAfterRow(hscdwn_[i], keyboard, text("TANDW"));
        nameAfterRow(hscup_[i], keyboard, text("TANUP"));
        nameAfterRow(hsoffs_[i], keyboard, text("TANOFS"));
    }
    // Box 5 belongs to command 5 / 2 = 2, captioned with the number 3, and is its second box, as 5
    // % 2 + 1 = 2.
    for (int b = 0; b < 2 * KbdEditor::kXchgCommands; ++b)
        nameAfterRow(text4_[b], label13_[b / 2]->text(), text("TASNUM") + QString::number(b % 2 + 1));
    for (int i = 0; i < 2; ++i)
        nameAfterRow(main_[i], label10_->text(), text(i == 0 ? "TANDW" : "TANUP"));
    nameAfter(offmain_, label3_);
    // The switches' captions are only a state, alike in three frames: each
    // is named by the function it belongs to, then its state.
    for (SwitchCheckBox *c : check3_)
        c->nameAfterFunction(label14_->text());
    for (SwitchCheckBox *c : check1_)
        c->nameAfterFunction(label11_->text());
    for (SwitchCheckBox *c : check2_)
        c->nameAfterFunction(label12_->text());
}

// Copies the complete editor state into the controls. It may be called at any time after build()
// and as often as needed, since it changes nothing in the editor.
void KeyboardsWindow::sync()
{
    // Reading through a const reference lets the compiler reject any call here that would change
    // the editor.
    const KbdEditor &e = ed_;
    numtast_->setState({e.countText(), e.count()});
    opt1_->setChosen(!e.proportional());
    opt2_->setChosen(e.proportional());
    opt1_->setEnabled(e.contactEnabled());
    opt2_->setEnabled(e.proportionalEnabled());
    label1_->setEnabled(e.groupHeadingEnabled());

    for (int i = 0; i < 8; ++i) {
        labeltast_[i]->setText(qs(e.slotName(i)));
        labeltast_[i]->setEnabled(e.rowEnabled(i));
        tast_[i]->setState({e.keysText(i), e.keys(i)});
        tast_[i]->setEnabled(e.rowEnabled(i));
        showText(text1_[i], e.groupText(i));
        text1_[i]->setEnabled(e.groupEnabled(i));
    }

    for (int i = 0; i < 3; ++i)
        check3_[i]->setSwitch(e.xchgSwitch(i));
    check3_[1]->setEnabled(e.xchgEnabled());
    check3_[2]->setEnabled(e.xchgEnabled());
    for (int c = 0; c < KbdEditor::kXchgCommands; ++c)
        label13_[c]->setEnabled(e.xchgEnabled());
    for (int b = 0; b < 2 * KbdEditor::kXchgCommands; ++b) {
        showText(text4_[b], e.xchgText(b));
        text4_[b]->setEnabled(e.xchgEnabled());
    }

    // The proportional panel.
    frame2_->setEnabled(e.panelEnabled());
    // Index 0 is down and 1 is up, the same order that setMain(), typeMain() and leaveMain() are
    // given.
    for (int i = 0; i < 2; ++i)
        main_[i]->setState({e.mainText(i), i == 0 ? e.mainDown() : e.mainUp()});
    offmain_->setState({e.offsetText(), e.mainOffset()});
    for (int i = 0; i < 8; ++i) {
        showBar(hscdwn_[i], e.down(i));
        showBar(hscup_[i], e.up(i));
        showBar(hsoffs_[i], e.offset(i));
        labdw_[i]->setText(qs(e.downLabel(i)));
        labup_[i]->setText(qs(e.upLabel(i)));
        label7_[i]->setText(qs(e.offsetLabel(i)));
        // This counts only while frame2_ is enabled: in Qt a child of a disabled widget stays
        // disabled, even if it is enabled itself.
        const bool on = e.slotPanelEnabled(i);
        for (QWidget *w : std::initializer_list<QWidget *>{hscdwn_[i], hscup_[i], hsoffs_[i], labdw_[i], labup_[i],
                                                            label7_[i]})
            w->setEnabled(on);
    }

    label11_->setEnabled(e.functionsEnabled());
    label12_->setEnabled(e.functionsEnabled());
    for (int i = 0; i < 3; ++i) {
        check1_[i]->setSwitch(e.f12(i));
        check1_[i]->setEnabled(e.f12Enabled(i));
    }
    for (int i = 0; i < 2; ++i) {
        check2_[i]->setSwitch(e.f13(i));
        check2_[i]->setEnabled(e.f13Enabled(i));
    }
}

// Target -1 stands for the count box and 0 to 7 for the keyboards' key boxes. With any other
// number the focus stays where it is.
void KeyboardsWindow::focusKeys(int target)
{
    if (target == -1)
        numtast_->box()->setFocus();
    else if (target >= 0 && target < 8)
        tast_[target]->box()->setFocus();
}

// Watches the group heading, the group boxes and the exchange boxes. Whatever is not fully handled
// here goes on to the base class.
bool KeyboardsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == label1_) {
            showHelp();
            return true;
        }
        for (int i = 0; i < 8; ++i)
            if (watched == text1_[i] && text1_[i]->isEnabled()) {
                // The enabled test above is needed because a filter sees a mouse event before a
                // disabled widget drops it. Returning true keeps the double click from the box,
                // which would otherwise select a word.
                ed_.doubleClickGroup(i, platform());
                sync();
                return true;
            }
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or opening a menu takes the focus only for a while; the user
        // has not left the box, so an unfinished entry is left alone.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return EditorWindow::eventFilter(watched, event);
        for (int b = 0; b < 2 * KbdEditor::kXchgCommands; ++b)
            if (watched == text4_[b]) {
                ed_.leaveXchg(b);
                sync();
                // Only the search ends here. The event still has to reach the box, which needs it
                // to stop showing its cursor.
                break;
            }
    }
    return EditorWindow::eventFilter(watched, event);
}

bool KeyboardsWindow::commit()
{
    ed_.commit();
    return true;
}

// exec() returns only when the window is closed, so the window can live on the stack; its controls
// are deleted with it.
void openKeyboardsWindow(Model &model, Platform &platform, QWidget *parent)
{
    KeyboardsWindow w(model, platform, parent);
    w.exec();
}

} // namespace marlune
