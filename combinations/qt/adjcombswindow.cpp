/*
 * Connects the widgets of an adjustable combinations window to an AdjCombEditor, which holds the
 * values, limits and enabled states. A user action is passed to the editor first; where it can
 * affect other widgets, sync() then copies the editor's state back to the screen. The number
 * fields share one table indexed by AdjField, which must be filled before the first sync(). The
 * constructor therefore builds the widgets, connects them, sets the tab order and only then loads
 * the state.
 */
#include "combinations/qt/adjcombswindow.h"

#include "model/couplers.h"
#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/listrows.h"
#include "ui/common/numberpair.h"
#include "ui/common/switchcheckbox.h"
#include "ui/common/twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace marlune {

// The editor is created in the initialiser list because the body needs it at once: pair() asks it
// for the rule of each field, and the stop list is filled from it.
AdjCombWindow::AdjCombWindow(Model &m, Platform &p, QWidget *parent)
    : EditorWindow(m, p, {"frmAGG", "AGGIUS", kHelpTopicList, false, false}, parent),
      editor_(std::make_unique<AdjCombEditor>(m))
{
    // ---- general part ----
    general_ = new QGroupBox(mainFrame());
    general_->setObjectName(QStringLiteral("Framegen"));
    general_->setGeometry(rect(120, 80, 9330, 2200));
    general_->setTitle(text("AGGEN"));

    QLabel *pistonsLabel = addLabel(general_, "Label1", "AGGPROG", rect(150, 330, 2500, 300));
    pistons_ = pair(general_, AdjField::Pistons, 2, "HScroll1", "Text1");
    nameAfter(pistons_, pistonsLabel);
    pistons_->place(rect(2700, 350, 1300, 255), rect(4080, 320, 480, 300));

    levelsLabel_ = addLabel(general_, "Label2", "AGGLIV", rect(150, 730, 2500, 300));
    levels_ = pair(general_, AdjField::Levels, 3, "HScroll2", "Text2");
    nameAfter(levels_, levelsLabel_);
    levels_->place(rect(2700, 750, 1300, 255), rect(4080, 720, 480, 300));

    QLabel *passwordsLabel = addLabel(general_, "Label12", "AGGPASSW", rect(4750, 330, 2100, 300));
    passwords_ = pair(general_, AdjField::Passwords, 3, "HScroll7", "Text7");
    nameAfter(passwords_, passwordsLabel);
    passwords_->place(rect(6900, 350, 1700, 255), rect(8680, 320, 520, 300));

    QLabel *magnetLabel = addLabel(general_, "Label5", "AGGTEC", rect(4750, 730, 2100, 300));
    magnet_ = pair(general_, AdjField::Magnet, 3, "HScroll4", "Text6");
    nameAfter(magnet_, magnetLabel);
    magnet_->place(rect(6900, 750, 1700, 255), rect(8680, 720, 520, 300));

    advanceLabel_ = addLabel(general_, "Label9", "AGGAVAV", rect(150, 1180, 4400, 300));
    byColumns_ = new QRadioButton(text("AGGAVS"), general_);
    byColumns_->setObjectName(QStringLiteral("Option1"));
    byColumns_->setGeometry(rect(150, 1550, 2200, 300));
    byLines_ = new QRadioButton(text("AGGAVL"), general_);
    byLines_->setObjectName(QStringLiteral("Option2"));
    byLines_->setGeometry(rect(2400, 1550, 2200, 300));

    // Each pair of options is a group of its own: the arrows move inside
    // it only, and Tab stops at each group.
    auto *advance = new QButtonGroup(this);
    advance->addButton(byColumns_);
    advance->addButton(byLines_);

    addLabel(general_, "Label11", "AGGEPSIZE", rect(4750, 1180, 4400, 300));
    // The two size options sit in a widget of their own, so their positions count from its corner
    // and not from the group box. That is why they start at 0 and 2250.
    auto *sizeBox = new QWidget(general_);
    sizeBox->setGeometry(rect(4750, 1550, 4500, 320));
    standard_ = new QRadioButton(text("AGGEPSTD"), sizeBox);
    standard_->setObjectName(QStringLiteral("Option3_0"));
    standard_->setGeometry(twipsRect(0, 0, 2200, 300, this));
    extended_ = new QRadioButton(text("AGGEPEXT"), sizeBox);
    extended_->setObjectName(QStringLiteral("Option3_1"));
    extended_->setGeometry(twipsRect(2250, 0, 2200, 300, this));
    auto *size = new QButtonGroup(this);
    size->addButton(standard_);
    size->addButton(extended_);

    // ---- particular piston groups ----
    frame1_ = new QGroupBox(mainFrame());
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(rect(120, 2350, 9330, 4150));
    frame1_->setTitle(text("AGPAR"));

    QLabel *perGroupLabel = addLabel(frame1_, "Label4", "AGGPROG", rect(150, 330, 2100, 300));
    perGroup_ = pair(frame1_, AdjField::PerGroup, 1, "HScroll3", "Text3");
    // Reads the frame's title, so setTitle() has to come first.
    nameAfterRow(perGroup_, frame1_->title(), perGroupLabel->text());
    perGroup_->place(rect(2300, 350, 1300, 255), rect(3680, 320, 420, 300));
    QLabel *groupsLabel = addLabel(frame1_, "Label8", "AGGPNGR", rect(4750, 330, 2100, 300));
    groups_ = pair(frame1_, AdjField::Groups, 1, "HScroll5", "Text4");
    nameAfter(groups_, groupsLabel);
    groups_->place(rect(6900, 350, 1700, 255), rect(8680, 320, 420, 300));

    addLabel(frame1_, "Label6", "AGPARGP", rect(150, 730, 2100, 300));
    // These buttons need no QButtonGroup: radio buttons with the same parent exclude each other by
    // default. The caption is one higher than the index, so the button marked 4 selects group 3
    // and stands at 2300 + 3 * 560 = 3980.
    for (int g = 0; g < kPistonGroups; ++g) {
        auto *o = new QRadioButton(QString::number(g + 1), frame1_);
        o->setObjectName(QStringLiteral("Opt2_%1").arg(g));
        o->setGeometry(rect(2300 + 560.0f * static_cast<float>(g), 730, 540, 300));
        // Uses clicked and not toggled, because sync() calls setChecked() on these buttons.
        // clicked is not emitted for that, so a refresh does not come back as a selection.
        connect(o, &QRadioButton::clicked, this, [this, g] {
            editor_->selectGroup(g);
            sync();
        });
        groupOptions_[static_cast<std::size_t>(g)] = o;
    }

    QLabel *stopsLabel = addLabel(frame1_, "Label3", "REGEL", rect(150, 1120, 3100, 280));
    setHeadingColour(stopsLabel);
    stopList_ = new QListWidget(frame1_);
    nameAfter(stopList_, stopsLabel);
    stopList_->setObjectName(QStringLiteral("List1"));
    stopList_->setGeometry(rect(150, 1400, 3100, 2150));
    // Stops are numbered from 1 and rows from 0. Row r must hold stop r + 1, since chosenStop()
    // and the double-click handler work the stop out from the row; sorting or filtering this list
    // would break both.
    for (int s = 1; s <= editor_->stopCount(); ++s)
        stopList_->addItem(qs(editor_->stopEntry(s)));
    QLabel *groupStopsLabel = addLabel(frame1_, "Label7", "AGGPARLS", rect(3350, 1120, 3100, 280));
    setHeadingColour(groupStopsLabel);
    groupList_ = new QListWidget(frame1_);
    nameAfter(groupList_, groupStopsLabel);
    groupList_->setObjectName(QStringLiteral("List2"));
    groupList_->setGeometry(rect(3350, 1400, 3100, 2150));

    ins_ = addButton(frame1_, "Cmdins", "PINS", rect(6600, 1400, 1300, 380));
    can_ = addButton(frame1_, "Cmdcan", "PCAN", rect(6600, 1830, 1300, 380));
    cant_ = addButton(frame1_, "cmdcant", "PCANT", rect(6600, 2260, 1300, 380));
    all_ = addButton(frame1_, "CmdonReg", "REGALL", rect(7950, 1400, 1300, 380));
    fill_ = addButton(frame1_, "Cmdfill", "REGFILL", rect(7950, 1830, 1300, 380));
    help1_ = new QPushButton(QStringLiteral("&?"), frame1_);
    help1_->setObjectName(QStringLiteral("Cmdhlp1"));
    help1_->setAutoDefault(false);
    help1_->setGeometry(rect(7950, 2260, 420, 380));

    // Created without a caption: sync() sets the text from the editor, as it can change with the
    // state.
    own_ = new QCheckBox(frame1_);
    own_->setObjectName(QStringLiteral("Check1"));
    own_->setGeometry(rect(150, 3680, 4300, 300));
    ownLevelsLabel_ = new QLabel(frame1_);
    ownLevelsLabel_->setObjectName(QStringLiteral("Label10"));
    ownLevelsLabel_->setGeometry(rect(4550, 3680, 2000, 300));
    ownLevelsLabel_->setTextFormat(Qt::PlainText);
    ownLevelsLabel_->setText(qs(m.text("AGGPNS") + " (1.." + " 16" + ")"));
    ownLevels_ = pair(frame1_, AdjField::OwnLevels, 2, "HScroll6", "Text5");
    nameAfter(ownLevels_, ownLevelsLabel_);
    ownLevels_->place(rect(6600, 3700, 1950, 255), rect(8650, 3670, 450, 300));
    selector_ = new SwitchCheckBox(frame1_, m, kSelectorSwitch, QStringLiteral("Check2"));
    selector_->setGeometry(rect(6600, 2750, 2650, 300));
    lamps_ = new SwitchCheckBox(frame1_, m, kLampSwitch, QStringLiteral("Check3"));
    lamps_->setGeometry(rect(6600, 3150, 2650, 300));

    placeButtons(rect(3000, 6640, 1400, 420), rect(4600, 6640, 1400, 420), rect(8900, 6640, 420, 420));

    // ---- what the user does ----
    // Box and bar of every pair go to the same core path.
    for (NumberPair *np : {pistons_, levels_, passwords_, magnet_, perGroup_, groups_, ownLevels_}) {
        const AdjField f = fieldOf(np);
        connect(np, &NumberPair::typed, this, [this, f](const QString &t) {
            editor_->typeField(f, bytesOf(t));
            sync();
        });
        connect(np, &NumberPair::barMoved, this, [this, f](int v) {
            editor_->setField(f, v);
            sync();
        });
        connect(np, &NumberPair::focusLeft, this, [this, f] {
            editor_->leaveField(f);
            sync();
        });
    }

    // No sync() follows here: the clicked button already shows the choice, and sync() does not set
    // the checks of the two advance options.
    connect(byColumns_, &QRadioButton::clicked, this, [this] { editor_->setAdvanceByLines(false); });
    connect(byLines_, &QRadioButton::clicked, this, [this] { editor_->setAdvanceByLines(true); });
    // The capacity also decides the maximum of the levels, so this choice needs a sync() where the
    // advance options do not.
    connect(standard_, &QRadioButton::clicked, this, [this] {
        editor_->setExtended(false);
        sync();
    });
    connect(extended_, &QRadioButton::clicked, this, [this] {
        editor_->setExtended(true);
        sync();
    });
    connect(own_, &QCheckBox::clicked, this, [this](bool on) {
        editor_->setOwnChecked(on);
        sync();
    });
    connect(selector_, &SwitchCheckBox::switched, this, [this](bool on) { editor_->setSelector(on); });
    connect(lamps_, &SwitchCheckBox::switched, this, [this](bool on) { editor_->setLamps(on); });

    // The lists take keys as the mouse: in the stop list an arrow chooses
    // a stop, Return or Space adds it to the group as a double-click does;
    // in the group's list an arrow chooses an entry (for Delete), Return
    // or Space acts as a click, inserting when an insertion is armed.
    pickFromRows(
        stopList_,
        [this](int) {
            // Removes the highlight in the group's list, so that only the stop list shows a
            // choice. clearSelection() leaves the current row of that list as it was; whether
            // Delete can be used comes from the editor's canEnabled through sync().
            groupList_->clearSelection();
            editor_->clickStop();
            sync();
        },
        [this](int row) {
            // Turns the row into a stop number: the first row, 0, is stop 1.
            editor_->doubleClickStop(row + 1);
            refillGroupList();
            sync();
        });
    auto clickGroupRow = [this](int row) {
        // Read before the click is passed on, because handling the click may change the armed
        // state. Only an insertion asks for a refill at this point; a plain click goes straight to
        // sync().
        const bool inserting = editor_->insertArmed;
        editor_->clickGroupRow(row, chosenStop());
        if (inserting)
            refillGroupList();
        sync();
    };
    connect(groupList_, &QListWidget::itemClicked, this,
            [this, clickGroupRow](QListWidgetItem *item) { clickGroupRow(groupList_->row(item)); });
    reactToKeys(
        groupList_,
        [this](int row) {
            editor_->pointAtGroupRow(row);
            sync();
        },
        clickGroupRow);
    // Changes nothing in the lists yet. The armed state takes effect at the next click, Return or
    // Space on a row of the group's list, which then inserts the stop given by chosenStop().
    connect(ins_, &QPushButton::clicked, this, [this] { editor_->armInsert(); });
    connect(can_, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when the list has no current row, and that value is passed on as it
        // is, so removeRow() has to accept it.
        editor_->removeRow(groupList_->currentRow());
        refillGroupList();
        sync();
    });
    connect(cant_, &QPushButton::clicked, this, [this] {
        editor_->clearGroup(platform());
        refillGroupList();
        sync();
    });
    connect(all_, &QPushButton::clicked, this, [this] {
        editor_->allStops();
        refillGroupList();
        sync();
    });
    connect(fill_, &QPushButton::clicked, this, [this] {
        editor_->fillRange(platform());
        refillGroupList();
        sync();
    });
    connect(help1_, &QPushButton::clicked, this, [this] { showHelp(kHelpTopicCombinations); });
    nameHelpButton(help1_, kHelpTopicCombinations);

    finishLoad();
    // Tab goes through the fields as they are read, row by row, and the
    // window opens on its first field.
    QWidget *order[] = {pistons_->box(), passwords_->box(), levels_->box(), magnet_->box(), byColumns_, byLines_,
                        standard_, extended_, perGroup_->box(), groups_->box()};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Starts from the last widget of the chain above. From here on, previous carries the end of
    // the chain through the group options and the lower widgets, so a new widget joins it by its
    // place in an array.
    QWidget *previous = groups_->box();
    for (QRadioButton *o : groupOptions_) {
        setTabOrder(previous, o);
        previous = o;
    }
    QWidget *lower[] = {stopList_, groupList_, ins_, all_, can_, fill_, cant_, help1_,
                        selector_, lamps_, own_, ownLevels_->box(), okButton(), escButton(), helpButton()};
    for (QWidget *w : lower) {
        setTabOrder(previous, w);
        previous = w;
    }
    pistons_->box()->setFocus(Qt::OtherFocusReason);
    const auto &e = *editor_;
    // sync() does not set the checks of the advance and size options or of the two switches, so
    // their starting state is loaded here. Later the user's clicks change widget and editor
    // together.
    byLines_->setChecked(e.advanceByLines);
    byColumns_->setChecked(!e.advanceByLines);
    extended_->setChecked(e.extended);
    standard_->setChecked(!e.extended);
    selector_->setSwitch(e.selector);
    lamps_->setSwitch(e.lamps);
    refillGroupList();
    // The first full refresh, which supplies the field values, captions, visibility and enabled
    // states that the widgets lack until now.
    sync();
}

// Defined in this file because AdjCombEditor is a complete type here, which unique_ptr needs in
// order to delete it.
AdjCombWindow::~AdjCombWindow() = default;

// Creates the bar and box of one field with the editor's rule and enters the pair in fields_ under
// the field's own number. sync() uses those entries without a null check, so each AdjField below
// kAdjFields needs its call before the first sync(). Two calls for the same field would leave only
// the later pair in the table.
NumberPair *AdjCombWindow::pair(QWidget *parent, AdjField f, int len, const char *bar, const char *box)
{
    auto *np = new NumberPair(parent, editor_->rule(f), len, QString::fromLatin1(bar), QString::fromLatin1(box));
    np->setAutoRule(false);
    fields_[static_cast<std::size_t>(f)] = np;
    return np;
}

// The reverse of the table that pair() fills, by linear search. The final return is for a pointer
// not in the table; the constructor passes only registered pairs, so it does not get that far.
AdjField AdjCombWindow::fieldOf(const NumberPair *np) const
{
    for (int i = 0; i < kAdjFields; ++i)
        if (fields_[static_cast<std::size_t>(i)] == np)
            return static_cast<AdjField>(i);
    return AdjField::Pistons;
}

// Returns the stop number, not the row: row 0 gives 1. Without a current row Qt reports -1, which
// becomes 0, a number no stop has.
int AdjCombWindow::chosenStop() const
{
    const int row = stopList_->currentRow();
    return row >= 0 ? row + 1 : 0;
}

void AdjCombWindow::refillGroupList()
{
    // Rebuilt only when its entries differ, so a clicked row stays chosen.
    QStringList want;
    // A negative selection means no group, so the wanted list stays empty and any old entries are
    // cleared.
    if (const int g = editor_->selected; g >= 0)
        for (int s : editor_->lists[static_cast<std::size_t>(g)])
            want << qs(editor_->stopEntry(s));
    QStringList have;
    for (int i = 0; i < groupList_->count(); ++i)
        have << groupList_->item(i)->text();
    // The comparison includes the order, so the same stops in another sequence also cause a
    // rebuild. It also makes repeated calls harmless: handlers that refill before sync() find
    // nothing left to do when sync() refills again.
    if (have == want)
        return;
    // Clearing drops the current row too, so a row chosen before a rebuild is no longer chosen
    // after it.
    groupList_->clear();
    groupList_->addItems(want);
}

// Copies from the editor to the widgets only and changes nothing in the editor, so it can be
// called after any action. A widget state that depends on the editor belongs here and not in a
// single handler, or other actions would leave it out of date.
void AdjCombWindow::sync()
{
    const auto &e = *editor_;
    for (int i = 0; i < kAdjFields; ++i) {
        const auto f = static_cast<AdjField>(i);
        NumberPair *np = fields_[static_cast<std::size_t>(i)];
        {
            // The levels' maximum follows the capacity; the bar's own
            // clamping must not count as the user moving it.
            QSignalBlocker block(np->bar());
            // Set before the value below, because a scroll bar cuts its value to the maximum it
            // has at that moment. If the maximum has just risen, a value above the old one would
            // otherwise be cut.
            np->bar()->setMaximum(e.rule(f).maximum);
        }
        np->setState({e.text(f), e.value(f)});
    }

    levelsLabel_->setText(qs(e.levelsCaption));
    own_->setText(qs(e.ownCaption));
    own_->setChecked(e.ownChecked);

    // Disabling the frame disables everything in it, whatever the calls below say. A child that is
    // set enabled here can be used only when its frame is enabled as well.
    frame1_->setEnabled(e.frameEnabled);
    levels_->setEnabled(e.levelsEnabled);
    magnet_->setEnabled(e.magnetEnabled);
    advanceLabel_->setEnabled(e.advanceEnabled);
    byColumns_->setEnabled(e.advanceEnabled);
    byLines_->setEnabled(e.advanceEnabled);
    perGroup_->setEnabled(e.perGroupEnabled);
    groups_->setEnabled(e.groupsEnabled);
    for (int g = 0; g < kPistonGroups; ++g) {
        auto *o = groupOptions_[static_cast<std::size_t>(g)];
        o->setEnabled(e.groupOptionEnabled[static_cast<std::size_t>(g)]);
        // Qt ignores unchecking the checked button of an exclusive set. Going from index 2 to
        // index 5, the false for button 2 has no effect; it is released when the loop reaches
        // button 5 and checks it.
        o->setChecked(g == e.selected);
    }
    stopList_->setEnabled(e.listsEnabled);
    groupList_->setEnabled(e.listsEnabled);
    for (QPushButton *b : {cant_, all_, fill_, help1_})
        b->setEnabled(e.listsEnabled);
    ins_->setEnabled(e.insEnabled);
    can_->setEnabled(e.canEnabled);
    own_->setEnabled(e.ownEnabled);
    // The casts give the list one common element type, which the range-for needs. The box and the
    // bar are shown and hidden one by one, together with their label and the two switches.
    for (QWidget *w : {static_cast<QWidget *>(selector_), static_cast<QWidget *>(lamps_),
                       static_cast<QWidget *>(ownLevelsLabel_), static_cast<QWidget *>(ownLevels_->box()),
                       static_cast<QWidget *>(ownLevels_->bar())})
        w->setVisible(e.ownCompanionsVisible);
    // Rebuilds the list last. It does not call sync() in turn, so the two cannot loop.
    refillGroupList();
}

// Does not read the widgets: each change was handed to the editor when it happened. The editor's
// verdict is returned unchanged.
bool AdjCombWindow::commit() { return editor_->ok(platform()); }

void openAdjCombWindow(Model &m, Platform &p, QWidget *parent)
{
    // The window lives on the stack and exec() returns only once it is closed, so the model and
    // the platform need to outlast just this call.
    AdjCombWindow w(m, p, parent);
    w.exec();
}

} // namespace marlune
