/*
 * Builds the window of auxiliary functions as titled frames of check boxes, option buttons and
 * number pairs, and keeps them in step with a FauxEditor. The helpers pair() and check() connect a
 * widget to the editor as they create it; after a change sync() shows the editor's state
 * throughout, because one setting can enable or disable others. The check boxes are driven by the
 * table kFauxChecks: check() creates one by its id, and sync() walks the table. A new table entry
 * therefore also needs a check() call in the constructor.
 */
#include "editors/qt/fauxwindow.h"

#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/numberpair.h"
#include "ui/common/optionbutton.h"
#include "ui/common/switchcheckbox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace marlune {

namespace {

// Column and row origins of the frames, in twips.
constexpr float kCol[3] = {120, 3250, 6380};
// With the column origins above this leaves gaps of 80 twips: 120 + 3050 = 3170 before 3250, and
// 3250 + 3050 = 6300 before 6380.
constexpr float kFrameWidth = 3050;

} // namespace

// Creates the frames in turn, then the buttons, and ends with the first sync(). The frame titles
// are set on creation, so they can serve at once as the function name that check() and
// nameAfterRow() give to screen readers.
FauxWindow::FauxWindow(Model &m, Platform &p, QWidget *parent)
    : EditorWindow(m, p, {"frmFAUX", "NOMFAUX", kHelpTopicRipieni, false, false}, parent), ed_(m)
{
    // ---- fixed combinations ----
    QGroupBox *f1 = frame("Frame1", "COMFIS", 2, rect(kCol[0], 80, kFrameWidth, 2150));
    label(f1, "Label4", rect(150, 300, 2700, 280))->setText(text("COMNUM"));
    // Button 0 has a line and a language text of its own. Buttons 1 to 4 show their digit in one
    // row at x = 150, 790, 1430 and 2070, each 600 wide with 40 between them.
    for (int i = 0; i < 5; ++i) {
        auto *o = new OptionButton(i == 0 ? text("FUNZNO") : QString::number(i), f1);
        o->setObjectName(QStringLiteral("Option%1").arg(i));
        o->setGeometry(i == 0 ? rect(150, 620, 2700, 280) : rect(150 + 640.0f * static_cast<float>(i - 1), 940, 600, 280));
        connect(o, &OptionButton::clicked, this, [this, i] {
            ed_.setFixed(i);
            sync();
        });
        fixed_[static_cast<std::size_t>(i)] = o;
    }
    check(FauxCheck::FixedType, f1, rect(150, 1320, 2800, 300), f1->title());
    check(FauxCheck::FixedLamps, f1, rect(150, 1680, 2800, 300), f1->title());

    // ---- ripieni ----
    QGroupBox *f2 = frame("Frame2", "RIPIEN", 2, rect(kCol[1], 80, kFrameWidth, 2150));
    QLabel *ripieniLabel = label(f2, "Label5", rect(150, 300, 1200, 280));
    ripieniLabel->setText(text("RIPNUM"));
    ripieni_ = pair(f2, FauxEditor::kRipieniRule, 2, "HScroll1", "Text1", &FauxEditor::setRipieni);
    nameAfterRow(ripieni_, f2->title(), ripieniLabel->text());
    ripieni_->place(rect(1350, 320, 1000, 255), rect(2420, 290, 450, 300));
    // setRipieni() runs on each change, while ripieniDone() waits until the focus leaves the pair,
    // so that it does not act on a number still being entered.
    connect(ripieni_, &NumberPair::focusLeft, this, [this] {
        ed_.ripieniDone();
        sync();
    });
    check(FauxCheck::RipieniType, f2, rect(150, 680, 2800, 300), f2->title());
    check(FauxCheck::RipieniLamps, f2, rect(150, 1000, 2800, 300), f2->title());
    check(FauxCheck::Tutti, f2, rect(150, 1320, 2800, 300), f2->title());
    tuttiLabel_ = label(f2, "Label3", rect(150, 1640, 2800, 250));
    tuttiLabel_->setText(QStringLiteral("       ") + text("TUTSEL"));
    setHeadingColour(tuttiLabel_);
    tutti_ = pair(f2, FauxEditor::kTuttiRule, 3, "HScroll4", "Text6", &FauxEditor::setTuttiSelect);
    tutti_->place(rect(150, 1900, 1900, 200), rect(2120, 1850, 450, 280));
    nameAfterRow(tutti_, f2->title(), tuttiLabel_->text());
    auto *help = new QPushButton(QStringLiteral("&?"), f2);
    help->setObjectName(QStringLiteral("cmdhlpRIP"));
    // Keeps the button from becoming the dialog's default button when it has the focus, which
    // would make Enter open the help.
    help->setAutoDefault(false);
    help->setGeometry(rect(2620, 1800, 380, 330));
    connect(help, &QPushButton::clicked, this, [this] { showHelp(); });
    nameHelpButton(help, spec().helpTopic);
    helpButton()->hide(); // this window's help lives in the ripieni frame

    // ---- crescendo ----
    QGroupBox *f3 = frame("Frame3", "CRESCE", 2, rect(kCol[2], 80, kFrameWidth, 4250));
    QLabel *stepsLabel = label(f3, "Label6", rect(150, 300, 1200, 280));
    stepsLabel->setText(text("CRELIV"));
    steps_ = pair(f3, FauxEditor::kCrescStepsRule, 2, "HScroll2", "Text2", &FauxEditor::setCrescSteps);
    nameAfterRow(steps_, f3->title(), stepsLabel->text());
    steps_->place(rect(1350, 320, 1000, 255), rect(2420, 290, 450, 300));
    // The two option buttons sit in a widget of their own, so their rectangles count from its
    // corner: 0 to 1380 and 1400 to 2800 of its width of 2800.
    auto *sensing = new QWidget(f3);
    sensing->setGeometry(rect(150, 680, 2800, 300));
    contacts_ = new OptionButton(text("CRESTR"), sensing);
    contacts_->setObjectName(QStringLiteral("Option5"));
    contacts_->setGeometry(rect(0, 0, 1380, 300));
    encoder_ = new OptionButton(text("CREEAN"), sensing);
    encoder_->setObjectName(QStringLiteral("Option6"));
    encoder_->setGeometry(rect(1400, 0, 1400, 300));
    connect(contacts_, &OptionButton::clicked, this, [this] {
        ed_.setEncoder(false);
        sync();
    });
    connect(encoder_, &OptionButton::clicked, this, [this] {
        ed_.setEncoder(true);
        sync();
    });
    lampsLabel_ = label(f3, "Label1", rect(150, 1060, 2800, 280));
    // This rule is asked of the loaded editor, where the other pairs use a constant of the class.
    // It is read once, here; the caption above the pair is looked up again in each sync().
    lamps_ = pair(f3, ed_.crescLampsRule(), 3, "HScroll5", "Text4", &FauxEditor::setCrescLamps);
    lamps_->place(rect(150, 1400, 2150, 255), rect(2420, 1370, 450, 300));
    QLabel *pedalDisable = label(f3, "Label2", rect(150, 1900, 2800, 520));
    pedalDisable->setText(text("ESCLCRES"));
    check(FauxCheck::CrescPedal, f3, rect(150, 2500, 2800, 300), pedalDisable->text());
    check(FauxCheck::CrescPedalType, f3, rect(150, 2850, 2800, 300), pedalDisable->text());
    check(FauxCheck::CrescPedalLamps, f3, rect(150, 3200, 2800, 300), pedalDisable->text());

    // ---- automatic pedal, cancellers ----
    QGroupBox *f4 = frame("Frame4", "PEDAUT", 2, rect(kCol[0], 2330, kFrameWidth, 1400));
    // frames_ is indexed by the frame's number less one. Frames 4 and 6 are kept because sync()
    // enables or greys them as a whole.
    frames_[3] = f4;
    check(FauxCheck::PedalUsed, f4, rect(150, 300, 2800, 300), f4->title());
    check(FauxCheck::PedalType, f4, rect(150, 640, 2800, 300), f4->title());
    check(FauxCheck::PedalLamps, f4, rect(150, 980, 2800, 300), f4->title());

    QGroupBox *f5 = frame("Frame5", "ANNULL", 2, rect(kCol[1], 2330, kFrameWidth, 1900));
    QLabel *cancellersLabel = label(f5, "Label7", rect(150, 300, 1200, 280));
    cancellersLabel->setText(text("ANNUM"));
    // 32767 is the length a QLineEdit allows by default, so here the length does not limit the
    // typing as it does for the other pairs.
    cancellers_ = pair(f5, FauxEditor::kCancellersRule, 32767, "HScroll3", "Text3", &FauxEditor::setCancellers);
    nameAfterRow(cancellers_, f5->title(), cancellersLabel->text());
    cancellers_->place(rect(1350, 320, 1000, 255), rect(2420, 290, 450, 300));
    check(FauxCheck::CancelType, f5, rect(150, 680, 2800, 300), f5->title());
    check(FauxCheck::CancelLamps, f5, rect(150, 1020, 2800, 300), f5->title());
    check(FauxCheck::GeneralCancel, f5, rect(150, 1360, 2800, 300), f5->title());

    // ---- transposer, radio, MIDI ----
    QGroupBox *f6 = frame("Frame6", "TRASPO", 2, rect(kCol[0], 3830, kFrameWidth, 1400));
    frames_[5] = f6;
    check(FauxCheck::TransUsed, f6, rect(150, 300, 2800, 300), f6->title());
    check(FauxCheck::TransType, f6, rect(150, 640, 2800, 300), f6->title());
    check(FauxCheck::TransLamps, f6, rect(150, 980, 2800, 300), f6->title());

    QGroupBox *f7 = frame("Frame7", "RADFRM", 1, rect(kCol[1], 4330, kFrameWidth, 750));
    check(FauxCheck::Radio, f7, rect(150, 300, 2800, 300), f7->title());

    QGroupBox *f9 = frame("Frame9", "MIDFUN", 1, rect(kCol[2], 4430, kFrameWidth, 1400));
    check(FauxCheck::Midi, f9, rect(150, 300, 2800, 300), f9->title());
    check(FauxCheck::MidiType, f9, rect(150, 640, 2800, 300), f9->title());
    check(FauxCheck::MidiLamps, f9, rect(150, 980, 2800, 300), f9->title());

    placeButtons(rect(3000, 6640, 1400, 420), rect(4600, 6640, 1400, 420), rect(8900, 6640, 420, 420));
    finishLoad();

    // Has to come after all the widgets, since it uses their pointers without checking them.
    sync();
}

// The blanks go on both sides of the language text and become part of the title, so title()
// returns them too.
QGroupBox *FauxWindow::frame(const char *name, const char *key, int blanks, const QRect &r)
{
    auto *g = new QGroupBox(mainFrame());
    g->setObjectName(QString::fromLatin1(name));
    const QString pad(blanks, QLatin1Char(' '));
    g->setTitle(pad + text(key) + pad);
    g->setGeometry(r);
    return g;
}

QLabel *FauxWindow::label(QWidget *parent, const char *name, const QRect &r)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    // Lets a long language text use the height it is given, as in the crescendo frame, where a
    // label is 520 high.
    l->setWordWrap(true);
    l->setGeometry(r);
    return l;
}

// Taking the setter as a member pointer lets one handler serve all the pairs. The editor receives
// the number only; the raw text stays with the NumberPair, unlike in the expressions window.
NumberPair *FauxWindow::pair(QWidget *parent, const PairRule &rule, int len, const char *bar, const char *box,
                             void (FauxEditor::*set)(int))
{
    auto *np = new NumberPair(parent, rule, len, QString::fromLatin1(bar), QString::fromLatin1(box));
    connect(np, &NumberPair::changed, this, [this, set](int v) {
        (ed_.*set)(v);
        sync();
    });
    return np;
}

// The table cell supplies the text keys and the object name, and the id alone is captured for
// later. The box is stored under its id, not in order of creation, so the calls can be moved
// freely.
void FauxWindow::check(FauxCheck id, QWidget *parent, const QRect &r, const QString &function)
{
    const FauxCheckCell &c = fauxCheck(id);
    auto *b = new SwitchCheckBox(parent, model(), c.keys, QString::fromLatin1(c.name));
    b->setGeometry(r);
    b->nameAfterFunction(function);
    connect(b, &SwitchCheckBox::switched, this, [this, id](bool on) {
        ed_.setChecked(id, on);
        sync();
    });
    checks_[static_cast<std::size_t>(id)] = b;
}

void FauxWindow::sync()
{
    // Exactly the matching button is chosen; a stored value outside 0 to 4 leaves all five
    // unchosen.
    for (std::size_t i = 0; i < fixed_.size(); ++i)
        fixed_[i]->setChosen(ed_.fixed == static_cast<int>(i));
    contacts_->setChosen(!ed_.encoder);
    encoder_->setChosen(ed_.encoder);
    for (const auto &c : kFauxChecks) {
        SwitchCheckBox *b = checks_[static_cast<std::size_t>(c.id)];
        b->setSwitch(ed_.isChecked(c.id));
        b->setEnabled(ed_.isEnabled(c.id));
    }
    // Qt treats a child as disabled while its parent is, whatever the child's own setting. A check
    // box in these two frames is thus usable only if both its own condition and the frame's hold.
    frames_[3]->setEnabled(ed_.pedalFrameEnabled());
    frames_[5]->setEnabled(ed_.transposerFrameEnabled());

    ripieni_->setValue(ed_.ripieni);
    tutti_->setValue(ed_.tuttiSelect);
    // Only the controls that depend on the ripieni are greyed. The count itself is left enabled,
    // so the user can still change it; the same goes for the crescendo steps below.
    const bool rip = ed_.gateOpen(FauxGate::Ripieni);
    tutti_->setEnabled(rip);
    tuttiLabel_->setEnabled(rip);

    steps_->setValue(ed_.crescSteps);
    const bool cresc = ed_.gateOpen(FauxGate::Crescendo);
    contacts_->setEnabled(cresc);
    encoder_->setEnabled(cresc);
    lamps_->setEnabled(cresc);
    lamps_->setValue(ed_.crescLamps);
    lampsLabel_->setText(QStringLiteral("       ") + text(ed_.crescLampsKey()));
    // The caption may just have changed with the editor's state, so the name is taken again, after
    // the new text is set.
    nameAfter(lamps_, lampsLabel_);
    cancellers_->setValue(ed_.cancellers);
}

// Nothing is refused here: whatever the editor holds is accepted, and the answer is always true.
bool FauxWindow::commit()
{
    ed_.ok();
    return true;
}

void openFauxWindow(Model &m, Platform &p, QWidget *parent)
{
    FauxWindow w(m, p, parent);
    w.exec();
}

} // namespace marlune
