/*
 * Shows one LineEditor in widgets and sends the user's actions back to it. Apart from the help
 * button and the walk with Enter, a signal leads to a call on ed_ and then to sync(), which writes
 * the editor's whole state back into the controls, so no rule or value has to be kept here.
 * Commands that may end the dialog go through runCommand() or commit(), and the window stays open
 * unless the editor answers EditorExit::Close. The outcome is left in the exchange block, where
 * openLineEditor() reads the command word once the dialog has closed.
 */
#include "combinations/qt/lineeditorwindow.h"

#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/listrows.h"
#include "ui/common/numberpair.h"
#include "ui/common/twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace marlune {

namespace {

// The mark beside the lock check box while the line is locked (&HC0).
const QColor kLockColour{192, 0, 0};
// Page step of the three picker bars. The bar keeps within its range by itself: a page back from 5
// would give -3 and stops at 1.
constexpr int kLargeStep = 8;

// Shows an editor text in a box. sync() runs after each typed character, so a text that already
// matches must be left alone: setting it again would throw the caret to the end while the user
// types in the middle. Only when the editor holds something else is the text replaced, and then
// the caret goes behind its last character.
void setTextKeepingCaret(QLineEdit *box, const std::string &bytes)
{
    const QString t = qs(bytes);
    if (box->text() == t)
        return;
    QSignalBlocker block(box);
    box->setText(t);
    box->setCursorPosition(static_cast<int>(t.size()));
}

QLabel *whiteLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // A child widget does not paint its own background unless told to, so without this the white
    // set below would not show.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, Qt::white);
    l->setPalette(pal);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

} // namespace

// The window lives on the stack for as long as exec() runs its event loop. The dialog's own result
// is ignored, since the answer is the command word, which tells the commands apart where Accepted
// could not.
int openLineEditor(Model &m, Platform &p, QWidget *parent)
{
    LineEditorWindow w(m, p, parent);
    w.exec();
    return m.xchgblk[xchg::Command];
}

LineEditorWindow::LineEditorWindow(Model &m, Platform &p, QWidget *parent)
    : EditorWindow(m, p, {"frmPCTU", "COMPCTU", kHelpTopicLines, true, true}, parent), ed_(m)
{
    // The lines window put up the hourglass before opening the editor.
    p.setBusy(false);
    // The order matters: connectControls() and setCaptions() use the widgets build() creates, and
    // setCaptions() fills the full stop list in which the first sync() selects a row.
    build();
    connectControls();
    finishLoad();
    setCaptions();
    sync();
}

// The boxes lose the focus while the base class tears them down; by then
// the editor behind them is gone.
LineEditorWindow::~LineEditorWindow()
{
    // The search goes through all levels, so boxes inside frame2_ and the number pairs are reached
    // too. Only connections with this window as receiver are cut; those of chainEnter() belong to
    // another box and stay, as they move the focus and never touch the editor.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

// Creates the controls without their texts and places all but the pickers; setCaptions() adds the
// texts, and placePickers() the picker positions, which depend on the style. Each control has a Qt
// parent that deletes it, so the pointers kept in the class are never deleted by hand.
void LineEditorWindow::build()
{
    QFrame *f = mainFrame();

    label5_ = new QLabel(f);
    label5_->setObjectName(QStringLiteral("Label5"));
    label5_->setGeometry(rect(240, 240, 1320, 260));
    text5_ = new QLineEdit(f);
    text5_->setObjectName(QStringLiteral("Text5"));
    // The limit also cuts texts set from code, so an editor text of more than three characters
    // would be shown short.
    text5_->setMaxLength(3);
    text5_->setGeometry(rect(1600, 210, 480, 315));

    label4_ = new QLabel(f);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setGeometry(rect(2280, 240, 1160, 260));
    for (int i = 0; i < kStopBoxes; ++i) {
        text4_[i] = new QLineEdit(f);
        text4_[i]->setObjectName(QStringLiteral("Text4_%1").arg(i));
        text4_[i]->setMaxLength(3);
        // Each box is 500 wide and starts 560 after the one before, which leaves a gap of 60: box
        // 0 starts at 3480, box 1 at 4040, box 5 at 6280.
        text4_[i]->setGeometry(rect(3480 + 560 * i, 210, 500, 315));
    }

    label7_ = new QLabel(f);
    label7_->setObjectName(QStringLiteral("Label7"));
    label7_->setGeometry(rect(240, 620, 9100, 260));
    auto *rule = new QFrame(f);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(rect(240, 900, 9100, 30));

    list4_ = new QListWidget(f);
    list4_->setObjectName(QStringLiteral("List4"));
    list4_->setGeometry(rect(240, 1020, 2520, 1320));
    list1_ = new QListWidget(f);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setGeometry(rect(240, 2400, 2520, 2460));

    label6_ = new QLabel(f);
    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->setWordWrap(true);
    label6_->setGeometry(rect(2880, 1020, 3240, 260));
    setHeadingColour(label6_);
    list3_ = new QListWidget(f);
    list3_->setObjectName(QStringLiteral("List3"));
    list3_->setGeometry(rect(2880, 1320, 3240, 320));
    // sync() puts at most one row in this list, so a scroll bar would only take room from it.
    list3_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list2_ = new QListWidget(f);
    list2_->setObjectName(QStringLiteral("List2"));
    list2_->setGeometry(rect(2880, 1700, 3240, 1500));

    cmdins_ = new QPushButton(f);
    cmdins_->setObjectName(QStringLiteral("Cmdins"));
    cmdins_->setGeometry(rect(2880, 3260, 1040, 380));
    cmdcan_ = new QPushButton(f);
    cmdcan_->setObjectName(QStringLiteral("Cmdcan"));
    cmdcan_->setGeometry(rect(3980, 3260, 1040, 380));
    cmdcant_ = new QPushButton(f);
    cmdcant_->setObjectName(QStringLiteral("cmdcant"));
    cmdcant_->setGeometry(rect(5080, 3260, 1040, 380));

    check1_ = new QCheckBox(f);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setGeometry(rect(2880, 3720, 2880, 300));
    label16_ = new QLabel(f);
    label16_->setObjectName(QStringLiteral("Label16"));
    label16_->setAutoFillBackground(true);
    label16_->setGeometry(rect(5820, 3750, 300, 240));

    label10_ = whiteLabel(f, "Label10");
    label10_->setGeometry(rect(2880, 4100, 3240, 285));
    label8_ = whiteLabel(f, "Label8");
    label8_->setGeometry(rect(2880, 4460, 600, 285));
    label9_ = whiteLabel(f, "Label9");
    label9_->setGeometry(rect(3540, 4460, 600, 285));
    label15_ = whiteLabel(f, "Label15");
    label15_->setGeometry(rect(4200, 4460, 900, 285));

    // Commands on the line, right column.
    okButton()->setObjectName(QStringLiteral("cmdok_0"));
    cmdok3_ = new QPushButton(f);
    cmdok3_->setObjectName(QStringLiteral("cmdok_3"));
    cmdok1_ = new QPushButton(f);
    cmdok1_->setObjectName(QStringLiteral("cmdok_1"));
    placeButtons(rect(6360, 1020, 1560, 420), rect(6360, 2400, 1560, 420), rect(8040, 1020, 420, 420));
    cmdok3_->setGeometry(rect(6360, 1480, 1560, 420));
    cmdok1_->setGeometry(rect(6360, 1940, 1560, 420));
    cmdok2_ = new QPushButton(QStringLiteral("x"), f);
    cmdok2_->setObjectName(QStringLiteral("cmdok_2"));
    cmdok2_->setGeometry(rect(6360, 2920, 360, 330));
    label11_ = new QLabel(f);
    label11_->setObjectName(QStringLiteral("Label11"));
    label11_->setGeometry(rect(6780, 2950, 1140, 260));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return in a box could
    // then press one of them. Here Return has to move on to the next box, so a button added later
    // needs the same setting.
    for (QPushButton *b : {cmdok1_, cmdok2_, cmdok3_, cmdins_, cmdcan_, cmdcant_})
        b->setAutoDefault(false);

    helpButton()->setText(QStringLiteral("&?"));
    cmdhlp1_ = new QPushButton(QStringLiteral("&?"), f);
    cmdhlp1_->setObjectName(QStringLiteral("cmdhlp_1"));
    cmdhlp1_->setAutoDefault(false);
    cmdhlp1_->setGeometry(rect(8520, 1020, 420, 420));
    cmdstile_ = new QPushButton(f);
    cmdstile_->setObjectName(QStringLiteral("CmdStile"));
    cmdstile_->setAutoDefault(false);
    cmdstile_->setGeometry(rect(8040, 1480, 1300, 420));

    frame2_ = new QGroupBox(f);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setGeometry(rect(6360, 3340, 2980, 1560));
    label13_ = new QLabel(frame2_);
    label13_->setObjectName(QStringLiteral("Label13"));
    label13_->setGeometry(rect(120, 240, 2780, 240));
    text6_ = new QLineEdit(frame2_);
    text6_->setObjectName(QStringLiteral("Text6"));
    text6_->setMaxLength(2);
    text6_->setGeometry(rect(120, 480, 480, 300));
    label14_ = new QLabel(frame2_);
    label14_->setObjectName(QStringLiteral("Label14"));
    label14_->setGeometry(rect(120, 840, 2780, 240));
    text7_ = new QLineEdit(frame2_);
    text7_->setObjectName(QStringLiteral("Text7"));
    text7_->setMaxLength(1);
    text7_->setGeometry(rect(120, 1080, 480, 300));
    for (int i = 0; i < 2; ++i) {
        // Index 0 is minus and index 1 plus for both pairs of buttons; connectControls() relies on
        // that order when it chooses the step of -1 or +1.
        const QString sign = i == 0 ? QStringLiteral("-") : QStringLiteral("+");
        command1_[i] = new QPushButton(sign, frame2_);
        command1_[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        command1_[i]->setAutoDefault(false);
        command1_[i]->setGeometry(rect(680 + 420 * i, 480, 360, 300));
        command2_[i] = new QPushButton(sign, frame2_);
        command2_[i]->setObjectName(QStringLiteral("Command2_%1").arg(i));
        command2_[i]->setAutoDefault(false);
        command2_[i]->setGeometry(rect(680 + 420 * i, 1080, 360, 300));
    }

    static const char *const stripNames[kPickers] = {"MSFlexGrid1", "MSFlexGrid2", "MSFlexGrid3"};
    static const char *const titleNames[kPickers] = {"Label1", "Label2", "Label3"};
    // The index is cast to Picker in connectControls() and syncPickers(), so the names, pick_ and
    // the enumeration must keep the same order. The real range of each bar comes later, from
    // syncPickers().
    for (int i = 0; i < kPickers; ++i) {
        auto &pc = pick_[i];
        pc.title = new QLabel(f);
        pc.title->setObjectName(QString::fromLatin1(titleNames[i]));
        pc.strip = new PickerStrip(f, QString::fromLatin1(stripNames[i]));
        pc.pair = new NumberPair(f, {1, 1, "1"}, 3, QStringLiteral("HScroll%1").arg(i + 1),
                                 QStringLiteral("Text%1").arg(i + 1));
        pc.pair->setAutoRule(false);
        pc.pair->bar()->setPageStep(kLargeStep);
    }
}

void LineEditorWindow::setCaptions()
{
    setWindowTitle(shownText(ed_.title()));
    label5_->setText(text("TASNUM"));
    label4_->setText(text("REGCAP"));
    label6_->setText(text("COMEL"));
    pick_[0].title->setText(text("COMIT"));
    pick_[1].title->setText(text("COMFT"));
    pick_[2].title->setText(text("COMUG"));
    cmdok3_->setText(text("COMEINS"));
    cmdok1_->setText(text("COMELIM"));
    label11_->setText(text("COMSEQ"));
    cmdins_->setText(text("PINS"));
    cmdcan_->setText(text("PCAN"));
    cmdcant_->setText(text("PCANT"));
    check1_->setText(text("LOCKLINE"));
    cmdstile_->setText(text("STILPRG"));
    frame2_->setTitle(text("STRVAT"));
    label13_->setText(qs(ed_.selectorCaption()));
    label14_->setText(qs(ed_.positionCaption()));

    // Names for screen readers: each box and list by its label or heading,
    // the six stop boxes also by their place.
    nameAfter(text5_, label5_);
    for (int i = 0; i < kStopBoxes; ++i)
        nameAfterRow(text4_[i], label4_->text(), QString::number(i + 1));
    nameAfter(list4_, text("TASCAP"));
    nameAfter(list1_, text("REGEL"));
    nameAfterRow(list3_, label6_->text(), label5_->text());
    nameAfterRow(list2_, label6_->text(), label4_->text());
    nameAfter(text6_, label13_);
    nameAfter(text7_, label14_);
    for (const auto &pc : pick_)
        nameAfter(pc.pair, pc.title);
    // Two buttons read "Insert" and one "x": each is named by what it does.
    nameAfter(cmdins_, text("PINSACC"));
    nameAfter(cmdok3_, text("COMEINSACC"));
    nameAfter(cmdok2_, text("COMSEQACC"));

    // The two full lists are filled once, here. sync() only moves the selected row of list1_ and
    // leaves list4_ alone, so entries that changed while the window is open would not show.
    showRows(list1_, ed_.stopEntries());
    showRows(list4_, ed_.keyboardEntries());
}

// Return in one box moves the focus to the next. The Tab reason makes a line edit select its whole
// text, so that typing replaces the old value. With the target as context, the connection ends
// when either box is deleted.
void LineEditorWindow::chainEnter(QLineEdit *from, QWidget *to)
{
    connect(from, &QLineEdit::returnPressed, to, [to] { to->setFocus(Qt::TabFocusReason); });
}

// Wires the controls to the editor. The boxes use textEdited, which only the user's typing emits,
// so texts written by sync() do not come back as input. A new connection that touches ed_ needs
// this window as its context object, because the destructor cuts connections by receiver.
void LineEditorWindow::connectControls()
{
    connect(text5_, &QLineEdit::textEdited, this, [this](const QString &t) {
        ed_.typeKeyboard(bytesOf(t));
        sync();
    });
    for (int i = 0; i < kStopBoxes; ++i)
        connect(text4_[i], &QLineEdit::textEdited, this, [this, i](const QString &t) {
            ed_.typeStop(i, bytesOf(t));
            sync();
        });

    // The three lists answer the keys as the mouse: an arrow chooses a row,
    // Return or Space does what a double-click (in the line's stops, a
    // click) does.
    pickFromRows(
        list1_,
        [this](int row) {
            ed_.clickStop(row);
            sync();
        },
        [this](int row) {
            ed_.doubleClickStop(row);
            sync();
        });
    // A keyboard is only chosen by the arrows; Return puts the line on it.
    pickFromRows(
        list4_, [](int) {},
        [this](int row) {
            ed_.doubleClickKeyboard(row);
            sync();
        });
    // The mouse and the keys are wired apart in this list because a click acts at once. An arrow
    // must only point at a row, hence pointAtLineStop() below, while Return or Space has the full
    // effect of the click.
    connect(list2_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        ed_.clickLineStop(list2_->row(item));
        sync();
    });
    reactToKeys(
        list2_,
        [this](int row) {
            ed_.pointAtLineStop(row);
            sync();
        },
        [this](int row) {
            ed_.clickLineStop(row);
            sync();
        });
    connect(cmdins_, &QPushButton::clicked, this, [this] {
        ed_.armInsert();
        sync();
    });
    connect(cmdcan_, &QPushButton::clicked, this, [this] {
        ed_.removeLineStop();
        sync();
    });
    connect(cmdcant_, &QPushButton::clicked, this, [this] {
        ed_.clearLine(platform());
        sync();
    });
    // clicked comes from the user, not from setChecked(). Qt has already changed the tick by then,
    // and sync() sets it again from what the editor holds.
    connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
        ed_.setLocked(on);
        sync();
    });

    connect(text6_, &QLineEdit::textEdited, this, [this](const QString &t) {
        ed_.typeSelector(bytesOf(t));
        sync();
    });
    connect(text7_, &QLineEdit::textEdited, this, [this](const QString &t) {
        ed_.typePosition(bytesOf(t));
        sync();
    });
    // Comes with Return or when the box loses the focus, so the editor can settle a text it had to
    // accept half typed. It can also come while the window is torn down, which is why the
    // destructor disconnects it.
    connect(text7_, &QLineEdit::editingFinished, this, [this] {
        ed_.leavePosition();
        sync();
    });
    for (int i = 0; i < 2; ++i) {
        const int delta = i == 0 ? -1 : +1;
        connect(command1_[i], &QPushButton::clicked, this, [this, delta] {
            ed_.stepSelector(delta);
            sync();
        });
        connect(command2_[i], &QPushButton::clicked, this, [this, delta] {
            ed_.stepPosition(delta);
            sync();
        });
    }

    for (int i = 0; i < kPickers; ++i) {
        // Strip, bar and box are three ways into the same picker value. A bar moved to 7 calls
        // setPicker(pk, 7), and the sync() after it brings the box and the marked cell into line.
        // pk is copied into each lambda, as the loop is long over when a signal arrives.
        const Picker pk = static_cast<Picker>(i);
        auto &pc = pick_[i];
        connect(pc.strip, &PickerStrip::cellClicked, this, [this, pk](int column) {
            ed_.clickStrip(pk, column);
            sync();
        });
        connect(pc.pair, &NumberPair::barMoved, this, [this, pk](int v) {
            ed_.setPicker(pk, v);
            sync();
        });
        connect(pc.pair, &NumberPair::typed, this, [this, pk](const QString &t) {
            ed_.typePicker(pk, bytesOf(t));
            sync();
        });
        connect(pc.pair, &NumberPair::focusLeft, this, [this, pk] {
            ed_.leavePicker(pk);
            sync();
        });
    }

    // Enter walks through the boxes: keyboard, the three pickers, the six
    // stops and back to the keyboard.
    chainEnter(text5_, pick_[0].pair->box());
    chainEnter(pick_[0].pair->box(), pick_[1].pair->box());
    chainEnter(pick_[1].pair->box(), pick_[2].pair->box());
    chainEnter(pick_[2].pair->box(), text4_[0]);
    for (int i = 0; i + 1 < kStopBoxes; ++i)
        chainEnter(text4_[i], text4_[i + 1]);
    chainEnter(text4_[kStopBoxes - 1], text5_);

    connect(cmdok3_, &QPushButton::clicked, this, [this] { runCommand(&LineEditor::insertLine); });
    connect(cmdok1_, &QPushButton::clicked, this, [this] { runCommand(&LineEditor::deleteLine); });
    connect(cmdok2_, &QPushButton::clicked, this, [this] { runCommand(&LineEditor::series); });
    connect(cmdstile_, &QPushButton::clicked, this, [this] {
        ed_.switchStyle();
        sync();
    });
    connect(cmdhlp1_, &QPushButton::clicked, this, [this] { showHelp(kHelpTopicList); });
    nameHelpButton(cmdhlp1_, kHelpTopicList);
}

// Runs one of the editor's commands that share this signature. On Close the dialog ends; otherwise
// the window stays and is synced, since the command may have changed the editor's state before it
// declined to close.
void LineEditorWindow::runCommand(EditorExit (LineEditor::*command)(Platform &))
{
    if ((ed_.*command)(platform()) == EditorExit::Close)
        done(QDialog::Accepted);
    else
        sync();
}

// Unlike runCommand(), this does not end the dialog itself but returns whether it may close. When
// the editor says no, the controls are refreshed first, so the user goes on from the editor's
// present state.
bool LineEditorWindow::commit()
{
    const bool close = ed_.accept(platform()) == EditorExit::Close;
    if (!close)
        sync();
    return close;
}

// The flag for the close box is not looked at: the editor is left in the same way however the
// window closes, and the answer is always true.
bool LineEditorWindow::closeCleanup(bool)
{
    ed_.leave();
    return true;
}

// Reached by a double-click on the bare window or on a child that passes mouse events on, such as
// a label. It does the same as the style button.
void LineEditorWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    ed_.switchStyle();
    sync();
    event->accept();
}

void LineEditorWindow::placePickers()
{
    const PickerStyle style = ed_.style();
    // sync() comes here every time, so nothing is moved unless the style changed. placed_ is
    // needed as well because placedStyle_ starts as Graphic: without it, a first call in that
    // style would return at once and leave the pickers without a position.
    if (placed_ && style == placedStyle_)
        return;
    for (int i = 0; i < kPickers; ++i) {
        const PickerPlace pl = pickerPlace(style, static_cast<Picker>(i));
        auto &pc = pick_[i];
        pc.title->setGeometry(rect(pl.title.left, pl.title.top, pl.title.width, pl.title.height));
        pc.strip->setGeometry(rect(pl.strip.left, pl.strip.top, pl.strip.width, pl.strip.height));
        // The box is made 60 higher than the layout says. Its top stays where it was, so the extra
        // height goes downwards.
        pc.pair->place(rect(pl.bar.left, pl.bar.top, pl.bar.width, pl.bar.height),
                       rect(pl.box.left, pl.box.top, pl.box.width, pl.box.height + 60));
    }
    placed_ = true;
    placedStyle_ = style;
}

void LineEditorWindow::syncPickers()
{
    placePickers();
    const LinePickers &lp = ed_.pickers();
    for (int i = 0; i < kPickers; ++i) {
        const Picker pk = static_cast<Picker>(i);
        auto &pc = pick_[i];
        {
            // Narrowing the range can move the bar: at 40 with a new maximum of 30 it jumps to 30,
            // and unblocked that would come back as a user's move. The range is set before the
            // state so that a higher new value is not cut to the old maximum.
            QSignalBlocker block(pc.pair->bar());
            pc.pair->bar()->setRange(1, lp.maximum(pk));
        }
        // Text and value are passed separately, so the box can keep what is being typed while the
        // bar stands on the editor's number.
        pc.pair->setState({lp.text(pk), lp.value(pk)});
        const Strip &s = ed_.strip(pk);
        if (!(s == pc.strip->strip()))
            pc.strip->setStrip(s);
        // Finds the cell to mark; -1 marks none. In a numeric strip the value alone decides, so
        // value 36 matches the first cell holding 36 in any column. In other strips the column
        // must equal the value too, so only column 36 can match, and only if its cell holds 36.
        int current = -1;
        for (int c = 0; c < static_cast<int>(s.cells.size()); ++c)
            if (s.cells[c].value == lp.value(pk) && (s.numeric || c == lp.value(pk))) {
                current = c;
                break;
            }
        pc.strip->setCurrent(current);
    }
}

// Writes the editor's state into the controls, changed or not, so callers need not know what their
// action affected. It must follow every call that can change ed_.
void LineEditorWindow::sync()
{
    setTextKeepingCaret(text5_, ed_.keyboardText());
    for (int i = 0; i < kStopBoxes; ++i)
        setTextKeepingCaret(text4_[i], ed_.stopText(i));

    showRows(list2_, ed_.lineStopEntries());
    const std::string kbd = ed_.lineKeyboardEntry();
    // An empty entry has to give an empty list, not a list with one blank row.
    showRows(list3_, kbd.empty() ? std::vector<std::string>{} : std::vector<std::string>{kbd});
    // Rows are chosen only after list2_ has been refilled, because the index counts in the new
    // rows.
    chooseRow(list2_, ed_.lineStopSelected());
    chooseRow(list1_, ed_.stopSelected());

    cmdins_->setEnabled(ed_.insertEnabled());
    cmdcan_->setEnabled(ed_.removeEnabled());
    {
        QSignalBlocker block(check1_);
        check1_->setChecked(ed_.locked());
    }
    QPalette pal = label16_->palette();
    // Unlocked, the mark takes the check box's own background colour and so blends into the frame;
    // it is never hidden.
    pal.setColor(QPalette::Window, ed_.locked() ? kLockColour : check1_->palette().color(QPalette::Window));
    label16_->setPalette(pal);

    frame2_->setVisible(ed_.selectorShown());
    // This label sits outside frame2_, so it does not disappear with the frame and has to be
    // switched by itself.
    label15_->setVisible(ed_.selectorShown());
    setTextKeepingCaret(text6_, ed_.selectorText());
    setTextKeepingCaret(text7_, ed_.positionText());
    for (QWidget *w : {static_cast<QWidget *>(text7_), static_cast<QWidget *>(label14_),
                       static_cast<QWidget *>(command2_[0]), static_cast<QWidget *>(command2_[1])})
        w->setEnabled(ed_.positionEnabled());

    syncPickers();

    // These labels send nothing back to the editor, so they are set without comparing or blocking.
    label7_->setText(qs(ed_.heading()));
    label10_->setText(qs(ed_.summary()));
    label15_->setText(qs(ed_.selectorSummary()));
    label8_->setText(QString::number(ed_.firstOutputShown()));
    label9_->setText(QString::number(ed_.lastOutputShown()));
}

} // namespace marlune
