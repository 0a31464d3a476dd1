/*
 * Lays out the expressions window in twips and connects its widgets to an ExprEditor, which holds
 * the state being edited. A gesture runs one editor method, and sync() then redraws the widgets
 * from the editor, so a single change can show in several places at once. build() makes the
 * widgets, setCaptions() adds the language texts and screen reader names, and placeColumns()
 * aligns the command matrix under its heading. These later steps use pointers that build() and
 * buildMatrix() fill, so building must come first. commit() hands OK to the editor.
 */
#include "editors/qt/exprwindow.h"

#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/numberpair.h"
#include "ui/common/optionbutton.h"
#include "ui/common/switchcheckbox.h"
#include "ui/common/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace marlune {

namespace {

// The total turns dark red once the outputs are more than the control unit
// can drive, light green while they fit.
const QColor kOverBack{192, 0, 0};
const QColor kFitBack{192, 255, 192};

// The heading over the six command columns; the columns stand under its digits.
const QString kColumnHeading = QStringLiteral("     1      2      3      4      5      6");

// sync() runs after each keystroke, so an unchanged text is left alone: writing it again would
// move the caret while the user types in the middle of it. Where the editor holds a different
// text, that one replaces the box's and the caret goes to its end.
void showText(QLineEdit *edit, const QString &t)
{
    if (edit->text() == t)
        return;
    QSignalBlocker block(edit);
    edit->setText(t);
    edit->setCursorPosition(static_cast<int>(t.size()));
}

// Signals are blocked so that showing the editor's state does not look like a change made by the
// user.
void showChecked(QAbstractButton *b, bool on)
{
    if (b->isChecked() == on)
        return;
    QSignalBlocker block(b);
    b->setChecked(on);
}

// A label's background; its text colour only while it is enabled, so that a
// disabled label keeps the greyed text.
void paint(QLabel *l, const QColor &back, const QColor &fore)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::WindowText, fore);
    l->setPalette(p);
    // Without this a plain label leaves its background to the parent, and the Window colour set
    // above would not show.
    l->setAutoFillBackground(true);
}

// The counts beside the output captions: a blank on each side.
QString number(int v) { return QStringLiteral(" %1 ").arg(v); }

} // namespace

// ed_ is loaded from the model before the body runs, which build() relies on when it reads
// ed_.learn. The final sync() fills in the numbers, ticks and enabled states that the steps before
// it leave open.
ExprWindow::ExprWindow(Model &model, Platform &platform, QWidget *parent)
    : EditorWindow(model, platform, {"frmESPR", "ESPRES", kHelpTopicExpressions}, parent), ed_(model)
{
    build();
    finishLoad();
    // Rows 0, 2 and 4 of the output captions get the alternate colour, which makes the five rows
    // striped.
    for (int i : {0, 2, 4})
        paint(outCaption_[static_cast<std::size_t>(i)], kAltFaceColour, Qt::black);
    setCaptions();
    placeColumns();
    sync();
}

// Plain text keeps Qt from reading a caption that contains markup characters as rich text. The
// parent widget owns the label, so the window's pointers to it need no delete.
QLabel *ExprWindow::label(QWidget *parent, const QString &name, const QRect &r)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(r);
    return l;
}

NumberPair *ExprWindow::pair(QWidget *parent, const PairRule &rule, int maxLength, int pageStep,
                             const QString &barName, const QString &boxName)
{
    auto *p = new NumberPair(parent, rule, maxLength, barName, boxName);
    p->bar()->setPageStep(pageStep);
    // The editor applies the pair rule and the refreshes that follow it.
    p->setAutoRule(false);
    return p;
}

// Positions are fixed rectangles in twips, converted by rect(). The object names carry running
// numbers, which the loops compute from their index.
void ExprWindow::build()
{
    top_ = new QGroupBox(mainFrame());
    top_->setObjectName(QStringLiteral("Frame1"));
    top_->setGeometry(rect(60, 40, 9460, 1960));

    label3_ = label(top_, QStringLiteral("Label3"), rect(150, 330, 2700, 285));
    onOff_ = pair(top_, ExprEditor::kOnOffRule, 2, 8, QStringLiteral("HScroll1"), QStringLiteral("Text1"));
    onOff_->place(rect(2900, 345, 1400, 255), rect(4400, 315, 500, 300));
    // Typing passes the raw text on, while the bar passes a number. The editor therefore sees an
    // unfinished entry as it stands and decides itself what number it makes.
    connect(onOff_, &NumberPair::typed, this, [this](const QString &t) {
        ed_.typeOnOff(bytesOf(t));
        sync();
    });
    connect(onOff_, &NumberPair::barMoved, this, [this](int v) {
        ed_.setOnOff(v);
        sync();
    });
    label4_ = label(top_, QStringLiteral("Label4"), rect(150, 760, 2700, 285));
    label17_ = label(top_, QStringLiteral("Label17"), rect(2900, 760, 500, 285));
    // The learning input's labels are enabled or greyed once, here and for row 0 of the outputs
    // below; sync() does not revisit them.
    label4_->setEnabled(ed_.learn == 1);
    label17_->setEnabled(ed_.learn == 1);

    label5_ = label(top_, QStringLiteral("Label5"), rect(5100, 250, 3100, 285));
    label6_ = label(top_, QStringLiteral("Label6"), rect(8300, 250, 900, 285));
    label6_->setAlignment(Qt::AlignCenter);
    // Row 0 is the learning input, row 1 the on/off inputs and rows 2 to 4 the sliders. The tops
    // are 580, 850, 1120, 1390 and 1660, so the last row ends at 1930, just inside the frame's
    // height of 1960. Captions are named Label7 to Label11 and counts Label12 to Label16.
    for (int i = 0; i < 5; ++i) {
        const float t = 580 + 270 * static_cast<float>(i);
        const auto n = static_cast<std::size_t>(i);
        outCaption_[n] = label(top_, QStringLiteral("Label%1").arg(7 + i), rect(5100, t, 3100, 270));
        outCount_[n] = label(top_, QStringLiteral("Label%1").arg(12 + i), rect(8300, t, 900, 270));
        outCount_[n]->setAlignment(Qt::AlignCenter);
    }
    outCaption_[0]->setEnabled(ed_.learn == 1);
    outCount_[0]->setEnabled(ed_.learn == 1);

    // One frame per slider, at x = 60, 3220 and 6380; a width of 3100 in a step of 3160 leaves a
    // gap of 60. The handlers capture s by value because the loop variable is gone by the time
    // they run.
    for (int s = 0; s < kExprSliders; ++s) {
        const auto i = static_cast<std::size_t>(s);
        auto *f = new QGroupBox(mainFrame());
        f->setObjectName(QStringLiteral("Frame%1").arg(3 + s));
        f->setGeometry(rect(60 + 3160 * static_cast<float>(s), 2060, 3100, 1820));
        sliderFrame_[i] = f;
        label1_[i] = label(f, QStringLiteral("Label1_%1").arg(s), rect(100, 150, 2900, 285));
        steps_[i] = pair(f, ExprEditor::kStepsRule, 3, 10, QStringLiteral("HScroll2_%1").arg(s),
                         QStringLiteral("Text2_%1").arg(s));
        steps_[i]->place(rect(100, 500, 2000, 255), rect(2200, 470, 600, 300));
        connect(steps_[i], &NumberPair::typed, this, [this, s](const QString &t) {
            ed_.typeSteps(s, bytesOf(t));
            sync();
        });
        connect(steps_[i], &NumberPair::barMoved, this, [this, s](int v) {
            ed_.setSteps(s, v);
            sync();
        });
        label2_[i] = label(f, QStringLiteral("Label2_%1").arg(s), rect(100, 850, 2900, 285));
        signalling_[i] = pair(f, ExprEditor::kSignallingRule, 2, 10, QStringLiteral("HScroll3_%1").arg(s),
                              QStringLiteral("Text3_%1").arg(s));
        signalling_[i]->place(rect(100, 1200, 2000, 255), rect(2200, 1170, 600, 300));
        connect(signalling_[i], &NumberPair::typed, this, [this, s](const QString &t) {
            ed_.typeSignalling(s, bytesOf(t));
            sync();
        });
        connect(signalling_[i], &NumberPair::barMoved, this, [this, s](int v) {
            ed_.setSignalling(s, v);
            sync();
        });
        // The window shows the coding the editor holds.
        binary_[i] = new OptionButton(f);
        binary_[i]->setObjectName(QStringLiteral("Opt%1_0").arg(1 + s));
        binary_[i]->setGeometry(rect(100, 1500, 1450, 285));
        decimal_[i] = new OptionButton(f);
        decimal_[i]->setObjectName(QStringLiteral("Opt%1_1").arg(1 + s));
        decimal_[i]->setGeometry(rect(1560, 1500, 1450, 285));
        // The two coding buttons are two views of one flag. Each click sets the flag outright
        // rather than toggling it, so clicking the button that is already chosen changes nothing.
        connect(binary_[i], &OptionButton::clicked, this, [this, s] {
            ed_.setDecimal(s, false);
            sync();
        });
        connect(decimal_[i], &OptionButton::clicked, this, [this, s] {
            ed_.setDecimal(s, true);
            sync();
        });
    }
    buildMatrix();
    placeButtons(rect(2900, 6720, 1500, 420), rect(4600, 6720, 1500, 420), rect(9000, 6720, 420, 420));
}

// Makes one text box per command and three check boxes below it. check2_ is stored column by
// column at 3 * c + e: command 4 (c = 3) in the second row (e = 1) is cell 10. sync(),
// placeColumns() and setCaptions() count the same way. The boxes get no geometry here;
// placeColumns() gives it to them.
void ExprWindow::buildMatrix()
{
    frame2_ = new QGroupBox(mainFrame());
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setGeometry(rect(60, 3930, 9460, 2700));
    QWidget *f = frame2_;
    for (int o = 0; o < 3; ++o) {
        auto *b = new OptionButton(f);
        b->setObjectName(QStringLiteral("Opt4_%1").arg(o));
        b->setGeometry(rect(150 + 3100 * static_cast<float>(o), 280, 3050, 285));
        connect(b, &OptionButton::clicked, this, [this, o] {
            // The button's index is cast straight to ParallelMode, and sync() compares it the same
            // way, so the order of the three buttons has to follow the values of the enumeration.
            ed_.setMode(static_cast<ParallelMode>(o));
            sync();
        });
        opt4_[static_cast<std::size_t>(o)] = b;
    }
    label20_ = label(f, QStringLiteral("Label20"), rect(150, 700, 2800, 285));
    label21_ = label(f, QStringLiteral("Label21"), rect(3000, 700, 3700, 285));
    label18_ = label(f, QStringLiteral("Label18"), rect(150, 1060, 2800, 285));
    for (int e = 0; e < 3; ++e)
        label19_[static_cast<std::size_t>(e)] =
            label(f, QStringLiteral("Label19_%1").arg(e), rect(150, 1480 + 360 * static_cast<float>(e), 2800, 285));
    for (int c = 0; c < kSpecialCommands; ++c) {
        auto *t = new QLineEdit(f);
        t->setObjectName(QStringLiteral("Text4_%1").arg(c));
        t->setMaxLength(2);
        t->setAlignment(Qt::AlignCenter);
        // Routes the box's focus events through eventFilter(), which places the caret.
        t->installEventFilter(this);
        // textEdited comes from the user's typing and not from setText(), so showing a new text in
        // sync() does not arrive back here as a command.
        connect(t, &QLineEdit::textEdited, this, [this, c](const QString &s) {
            ed_.typeCommand(c, bytesOf(s));
            sync();
        });
        text4_[static_cast<std::size_t>(c)] = t;
        for (int e = 0; e < 3; ++e) {
            auto *b = new QCheckBox(f);
            b->setObjectName(QStringLiteral("Check2_%1").arg(3 * c + e));
            // clicked likewise reports the user's action and not setChecked(). Ticking passes
            // through the editor, whose matrix then says which cells are ticked and which are
            // still offered.
            connect(b, &QCheckBox::clicked, this, [this, c, e](bool on) {
                ed_.tick(c, e, on);
                sync();
            });
            check2_[static_cast<std::size_t>(3 * c + e)] = b;
        }
    }
    selector_ = new SwitchCheckBox(f, model(), kSelectorSwitch, QStringLiteral("Check1_0"));
    selector_->setGeometry(rect(7000, 1040, 2350, 300));
    // The two switches write their field directly and run no sync(), unlike the other handlers of
    // this window.
    connect(selector_, &SwitchCheckBox::switched, this, [this](bool on) { ed_.selector = on; });
    lamps_ = new SwitchCheckBox(f, model(), kLampSwitch, QStringLiteral("Check1_1"));
    lamps_->setGeometry(rect(7000, 1460, 2350, 300));
    connect(lamps_, &SwitchCheckBox::switched, this, [this](bool on) { ed_.lamps = on; });
}

// Works in pixels, from the font metrics of the heading label, since the digits' positions depend
// on the font. The heading is measured from the constant kColumnHeading, which setCaptions() also
// shows; the two must stay the same text.
void ExprWindow::placeColumns()
{
    // Each column is centred under its digit of the heading, as wide as the
    // room between two digits allows.
    const QFontMetrics fm = label21_->fontMetrics();
    const int left = label21_->x() + label21_->contentsRect().left();
    // Six blanks and a digit are exactly the step from one digit to the next in the heading, given
    // digits of equal width.
    const int pitch = fm.horizontalAdvance(QStringLiteral("      2"));
    // At most 480 twips wide, and at least 4 pixels narrower than the step, so that neighbouring
    // boxes do not touch.
    const int boxWidth = std::min(rect(0, 0, 480, 0).width(), pitch - 4);
    const int boxHeight = rect(0, 0, 0, 300).height();
    for (int c = 0; c < kSpecialCommands; ++c) {
        const QString digit = QString::number(c + 1);
        // Each digit occurs once in the heading, so the search finds its column: 1 stands at index
        // 5, 2 at index 12, 3 at index 19. The width of the text before it plus half the digit
        // gives the centre.
        const qsizetype at = kColumnHeading.indexOf(digit);
        const int centre = left + fm.horizontalAdvance(kColumnHeading.left(at)) + fm.horizontalAdvance(digit) / 2;
        QLineEdit *t = text4_[static_cast<std::size_t>(c)];
        t->setGeometry(centre - boxWidth / 2, label18_->y() - 2, boxWidth, boxHeight);
        for (int e = 0; e < 3; ++e) {
            QCheckBox *b = check2_[static_cast<std::size_t>(3 * c + e)];
            // The check boxes have no text, so their size hint is little more than the indicator;
            // centring that width puts the tick itself under the digit.
            const QSize hint = b->sizeHint();
            const QLabel *row = label19_[static_cast<std::size_t>(e)];
            b->setGeometry(centre - hint.width() / 2, row->y() + (row->height() - hint.height()) / 2, hint.width(),
                           hint.height());
        }
    }
}

// Captions come first and screen reader names second, because the names are built from the label
// and button texts as they stand at that moment.
void ExprWindow::setCaptions()
{
    const QString blank = QStringLiteral(" ");
    top_->setTitle(text("ESPFRM1"));
    label3_->setText(text("ESPINP") + blank + text("ESPONOF"));
    label4_->setText(text("ESPINP") + blank + text("ESPAPPR"));
    label17_->setText(QString::number(ed_.learn));
    label5_->setText(text("ESPOUT") + QStringLiteral(" (Max. %1)").arg(kExprOutputLimit));
    outCaption_[0]->setText(text("ESPUSC") + blank + text("ESPAPPR"));
    outCaption_[1]->setText(text("ESPUSC") + blank + text("ESPONOF"));
    for (int s = 0; s < kExprSliders; ++s) {
        const auto i = static_cast<std::size_t>(s);
        // The offset of 2 skips the rows of the learning input and the on/off inputs: slider 1 is
        // row 2.
        outCaption_[2 + i]->setText(text("ESPUSC") + QStringLiteral(" Slider %1").arg(s + 1));
        label1_[i]->setText(text("ESPSLID") + QStringLiteral(" %1").arg(s + 1));
        label2_[i]->setText(text("ESPSGN") + QStringLiteral(" %1").arg(s + 1));
        binary_[i]->setText(text("ESPOP1"));
        decimal_[i]->setText(text("ESPOP2"));
    }
    frame2_->setTitle(text("ESSPF"));
    opt4_[0]->setText(text("ESSLIDS"));
    opt4_[1]->setText(text("ESUNISLID"));
    opt4_[2]->setText(text("ESUNIESP"));
    label20_->setText(text("ESINCON"));
    label21_->setText(kColumnHeading);
    label18_->setText(text("ESSLIDSEL"));
    label19_[0]->setText(text("ESPESP1"));
    label19_[1]->setText(text("ESPESP2"));
    label19_[2]->setText(text("ESPESP3"));

    // Names for screen readers: each number by its label, each cell of the
    // matrix by its row and its command's column.
    nameAfter(onOff_, label3_);
    for (int s = 0; s < kExprSliders; ++s) {
        const auto i = static_cast<std::size_t>(s);
        nameAfter(steps_[i], label1_[i]);
        nameAfter(signalling_[i], label2_[i]);
        // "Binary" and "Decimal" stand in each slider's frame alike.
        nameAfterRow(binary_[i], label1_[i]->text(), binary_[i]->text());
        nameAfterRow(decimal_[i], label1_[i]->text(), decimal_[i]->text());
    }
    selector_->nameAfterFunction(frame2_->title());
    lamps_->nameAfterFunction(frame2_->title());
    for (int c = 0; c < kSpecialCommands; ++c) {
        const QString column = QString::number(c + 1);
        nameAfterRow(text4_[static_cast<std::size_t>(c)], label18_->text(), column);
        for (int e = 0; e < 3; ++e)
            nameAfterRow(check2_[static_cast<std::size_t>(3 * c + e)], label19_[static_cast<std::size_t>(e)]->text(),
                         column);
    }
}

// Redraws the whole window from ed_ rather than tracking what a gesture changed, so a new rule in
// the editor needs no extra refresh here as long as its result is read in this method.
void ExprWindow::sync()
{
    // A pair receives both the text and the number, since the text in the box can be unfinished
    // while the bar needs a value.
    onOff_->setState({ed_.onOffText, ed_.onOff});
    for (int s = 0; s < kExprSliders; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const ExprSlider &sl = ed_.sliders[i];
        steps_[i]->setState({ed_.stepsText[i], sl.steps});
        signalling_[i]->setState({ed_.signallingText[i], sl.signalling});
        const bool on = ed_.sliderEnabled(s);
        for (QWidget *w : {static_cast<QWidget *>(label1_[i]), static_cast<QWidget *>(label2_[i]),
                           static_cast<QWidget *>(binary_[i]), static_cast<QWidget *>(decimal_[i])})
            w->setEnabled(on);
        steps_[i]->setEnabled(on);
        // The signalling pair has a condition of its own, separate from the one that greys the
        // rest of the slider's frame.
        signalling_[i]->setEnabled(ed_.signallingEnabled(s));
        binary_[i]->setChosen(!sl.decimal);
        decimal_[i]->setChosen(sl.decimal);
        outCount_[2 + i]->setText(number(ed_.outputs(s)));
    }
    outCount_[0]->setText(QString::number(ed_.learn));
    // The on/off outputs are as many as the on/off inputs, so one number serves both places.
    outCount_[1]->setText(number(ed_.onOff));
    label6_->setText(number(ed_.total()));
    // Both branches set both colours, because the label keeps its palette from the previous call.
    if (ed_.overLimit())
        paint(label6_, kOverBack, Qt::white);
    else
        paint(label6_, kFitBack, Qt::black);

    const CommandMatrix &mx = ed_.matrix;
    for (int o = 0; o < 3; ++o)
        opt4_[static_cast<std::size_t>(o)]->setChosen(static_cast<int>(mx.mode) == o);
    for (int c = 0; c < kSpecialCommands; ++c) {
        const auto i = static_cast<std::size_t>(c);
        showText(text4_[i], qs(mx.sliderText[i]));
        text4_[i]->setEnabled(mx.textsEnabled);
    }
    // Runs over the flat cell index, so ticked and offered in the editor's matrix must use the
    // same 3 * c + e order as check2_.
    for (std::size_t b = 0; b < check2_.size(); ++b) {
        showChecked(check2_[b], mx.ticked[b]);
        check2_[b]->setEnabled(mx.offered[b]);
    }
    selector_->setSwitch(ed_.selector);
    lamps_->setSwitch(ed_.lamps);
    selector_->setEnabled(mx.switchesEnabled);
    lamps_->setEnabled(mx.switchesEnabled);
}

// The caret is set through a zero timer because the filter sees the event before the line edit
// does, and the box's own focus handling, which may select the text, would undo it. Passing the
// box as the timer's context drops the call if the box is destroyed first.
bool ExprWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A command box takes the focus with the caret after its text.
    if (event->type() == QEvent::FocusIn)
        for (QLineEdit *t : text4_)
            if (watched == t)
                QTimer::singleShot(0, t, [t] {
                    t->deselect();
                    t->setCursorPosition(static_cast<int>(t->text().size()));
                });
    // The event is passed on and not swallowed, so the box still gets its focus.
    return EditorWindow::eventFilter(watched, event);
}

// Returns the editor's verdict unchanged.
bool ExprWindow::commit()
{
    const bool done = ed_.ok(platform());
    if (!done)
        sync(); // a refused parallel copy shows the copied sliders
    return done;
}

// The window lives on the stack and exec() returns once it has closed, so unsaved edits vanish
// with it and the next call loads from the model again.
void openExprWindow(Model &model, Platform &platform, QWidget *parent)
{
    ExprWindow w(model, platform, parent);
    w.exec();
}

} // namespace marlune
