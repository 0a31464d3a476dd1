/*
 * Shows the stops and the reversibles as lists side by side and passes clicks, keys and buttons to
 * a ReversiblesEditor. Handlers that can change the lists or buttons end in sync(), which shows
 * the editor's choice again. The lamp switch stands outside this loop: it is loaded once at
 * opening and then only reports its changes.
 */
#include "editors/qt/reversibleswindow.h"

#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/listrows.h"
#include "ui/common/switchcheckbox.h"
#include "ui/common/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace marlune {

namespace {

// Shared by all three lists, so that their rows start at the same height.
constexpr float kListTop = 560, kListHeight = 5600;

} // namespace

ReversiblesWindow::ReversiblesWindow(Model &model, Platform &platform, QWidget *parent)
    : EditorWindow(model, platform, {"FrmREV", "REVERS", kHelpTopicList, false, false}, parent), ed_(model)
{
    build();
    finishLoad();
    setHeadingColour(label1_);
    setHeadingColour(label2_);
    check1_->setSwitch(ed_.lamps());
    sync();
}

void ReversiblesWindow::build()
{
    QWidget *f = mainFrame();
    label1_ = addLabel(f, "Label1", "REGEL", rect(240, 240, 3400, 300));
    list1_ = new QListWidget(f);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setGeometry(rect(240, kListTop, 3400, kListHeight));
    list1_->setUniformItemSizes(true);
    // The editor counts stops from 1 and the list counts rows from 0: row 0 is stop 1, hence the
    // row + 1 in the handlers below and the - 1 in sync().
    for (int s = 1; s <= ed_.stopCount(); ++s)
        list1_->addItem(qs(ed_.stopEntry(s)));
    pickFromRows(
        list1_,
        [this](int row) {
            ed_.clickStop(row + 1);
            sync();
        },
        [this](int row) {
            ed_.doubleClickStop(row + 1);
            sync();
        });

    label2_ = addLabel(f, "Label2", "REVERS", rect(3840, 240, 3700, 300));
    // The slot numbers stand beside the reversibles, row for row.
    list3_ = new QListWidget(f);
    list3_->setObjectName(QStringLiteral("List3"));
    list3_->setGeometry(rect(3840, kListTop, 1000, kListHeight));
    list3_->setUniformItemSizes(true);
    // The numbers are only a display: they take no selection and no focus, and they have no scroll
    // bar of their own to move them away from list2_.
    list3_->setSelectionMode(QAbstractItemView::NoSelection);
    list3_->setFocusPolicy(Qt::NoFocus);
    list3_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < ReversiblesEditor::kMaxReversibles; ++i)
        list3_->addItem(qs(ed_.slotLine(i)));

    list2_ = new QListWidget(f);
    list2_->setObjectName(QStringLiteral("List2"));
    list2_->setGeometry(rect(4840, kListTop, 2800, kListHeight));
    list2_->setUniformItemSizes(true);
    // The hidden bar still scrolls its list. The link runs one way, from the reversibles to their
    // numbers.
    connect(list2_->verticalScrollBar(), &QScrollBar::valueChanged, list3_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(list2_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        ed_.clickRow(list2_->row(item));
        sync();
    });
    // The first action only points at a row; the second does the same as a mouse click on it.
    reactToKeys(
        list2_,
        [this](int row) {
            ed_.pointAtRow(row);
            sync();
        },
        [this](int row) {
            ed_.clickRow(row);
            sync();
        });

    check1_ = new SwitchCheckBox(f, model(), kLampSwitch, QStringLiteral("Check1"));
    check1_->setGeometry(rect(7800, kListTop, 1650, 300));
    // No sync() is needed, as it shows nothing that concerns the lamps.
    connect(check1_, &SwitchCheckBox::switched, this, [this](bool on) { ed_.setLamps(on); });

    cmdins_ = addButton(f, "Cmdins", "PINS", rect(7800, 1100, 1600, 420));
    connect(cmdins_, &QPushButton::clicked, this, [this] {
        ed_.armInsert();
        sync();
    });
    cmdcan_ = addButton(f, "Cmdcan", "PCAN", rect(7800, 1600, 1600, 420));
    connect(cmdcan_, &QPushButton::clicked, this, [this] {
        ed_.removeChosen();
        sync();
    });
    cmdcant_ = addButton(f, "cmdcant", "PCANT", rect(7800, 2100, 1600, 420));
    connect(cmdcant_, &QPushButton::clicked, this, [this] {
        ed_.clearAll(platform());
        sync();
    });

    placeButtons(rect(3000, 6660, 1400, 420), rect(4600, 6660, 1400, 420), rect(8900, 6660, 420, 420));

    // The lists are named for screen readers by their headings.
    nameAfter(list1_, label1_);
    nameAfter(list2_, label2_);
    nameAfter(list3_, label2_);
}

void ReversiblesWindow::sync()
{
    const ReversiblesEditor &e = ed_;
    chooseRow(list1_, e.chosenStop() - 1);
    // The rows come first, because the selected and current positions refer to the new rows.
    showRows(list2_, e.list().items);
    chooseRow(list2_, e.list().selected, e.list().current);
    cmdins_->setEnabled(e.insEnabled());
    cmdcan_->setEnabled(e.canEnabled());
}

bool ReversiblesWindow::commit()
{
    ed_.ok();
    return true;
}

// The call blocks until the window is closed.
void openReversiblesWindow(Model &model, Platform &platform, QWidget *parent)
{
    ReversiblesWindow w(model, platform, parent);
    w.exec();
}

} // namespace marlune
