/*
 * Builds the controls of the stops window and connects the user's gestures to calls on the editor
 * object, each followed by a redraw. The widgets decide nothing: sync() copies the editor's state
 * back into them, so they show what the editor made of the gesture. A change of the stop count
 * takes a longer path: it redraws at once but restarts a single-shot timer, whose expiry lets the
 * list of stop names follow. A successful commit and the close cleanup both stop that timer.
 */
#include "editors/qt/stopswindow.h"

#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/listrows.h"
#include "ui/common/numberpair.h"
#include "ui/common/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace marlune {

namespace {

// Indexed by the position of the radio button, so it must keep the order of kindNames and kindKeys
// in build().
constexpr StopKind kKindOfOption[3] = {StopKind::TiltingTablet, StopKind::PushButton, StopKind::AutoManual};

// Searches the table from kind back to button. A kind it does not hold gives 0, so sync() has one
// button to check whatever the kind.
int optionOfKind(StopKind k)
{
    for (int i = 0; i < 3; ++i)
        if (kKindOfOption[i] == k)
            return i;
    return 0;
}

} // namespace

StopsWindow::StopsWindow(Model &model, Platform &platform, QWidget *parent)
    : EditorWindow(model, platform, {"FrmREGIS", "REGCAP", kHelpTopicList, true, true}, parent), ed_(model)
{
    build();
    finishLoad();
    setHeadingColour(label1_);
    setHeadingColour(label2_);
    // Comes last because it dereferences the widgets, which are null until build() has run.
    sync();
}

void StopsWindow::build()
{
    // ---- count, kind, console outputs ----
    frame1_ = new QGroupBox(mainFrame());
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(rect(120, 60, 9330, 1320));

    lbl1reg_ = addLabel(frame1_, "lbl1reg", "NREG", rect(180, 240, 2700, 300));
    count_ = new NumberPair(frame1_, ed_.countRule(), 3, QStringLiteral("hsbregis"), QStringLiteral("txtregis"));
    count_->place(rect(2950, 262, 2300, 255), rect(5330, 230, 560, 310));
    count_->bar()->setPageStep(10);
    count_->setAutoRule(false);
    connect(count_, &NumberPair::typed, this, [this](const QString &t) {
        ed_.typeCount(bytesOf(t));
        countChanged();
    });
    connect(count_, &NumberPair::barMoved, this, [this](int v) {
        ed_.setCount(v);
        countChanged();
    });

    check1_ = new QCheckBox(text("REGOUC"), frame1_);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setGeometry(rect(6050, 240, 3200, 300));
    // setChecked() does not emit clicked, so the redraw in sync() cannot feed back into the editor
    // as a gesture.
    connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
        ed_.setConsoleOutputs(on);
        sync();
    });

    const char *kindNames[3] = {"opt1reg", "Opt2reg", "Opt3reg"};
    const char *kindKeys[3] = {"REGPER", "REGPUL", "REGMAN"};
    for (int i = 0; i < 3; ++i) {
        auto *o = new QRadioButton(text(kindKeys[i]), frame1_);
        o->setObjectName(QString::fromLatin1(kindNames[i]));
        o->setGeometry(rect(180 + 3050.0f * static_cast<float>(i), 760, 2950, 300));
        connect(o, &QRadioButton::clicked, this, [this, i] {
            ed_.setKind(kKindOfOption[i]);
            sync();
        });
        kind_[static_cast<std::size_t>(i)] = o;
    }

    // ---- the lists ----
    frame2_ = new QGroupBox(mainFrame());
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setGeometry(rect(120, 1440, 9330, 5100));

    label1_ = addLabel(frame2_, "Label1", "REGEL", rect(180, 240, 3400, 300));
    list1_ = new QListWidget(frame2_);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setGeometry(rect(180, 560, 3400, 4380));
    list1_->setUniformItemSizes(true);
    pickFromRows(
        list1_,
        [this](int row) {
            // Rows count from 0 and stops from 1: row 0 is stop 1.
            ed_.clickStop(row + 1);
            sync();
        },
        [this](int row) {
            ed_.doubleClickStop(row + 1);
            sync();
        });

    const char *optKeys[2] = {"REGUNIPRG", "REGOUTPRG"};
    for (int i = 0; i < 2; ++i) {
        auto *o = new QRadioButton(text(optKeys[i]), frame2_);
        o->setObjectName(QStringLiteral("optlist_%1").arg(i));
        // Placed in reverse: button 1 (stop outputs) gets top 240 and button 0 (unisons) 240 + 330
        // = 570.
        o->setGeometry(rect(3750, 240 + 330.0f * static_cast<float>(1 - i), 3700, 300));
        connect(o, &QRadioButton::clicked, this, [this, i] {
            // The index is cast straight to the enumerator, so the enumerators' values must match
            // the button order.
            ed_.chooseList(static_cast<RightList>(i));
            sync();
        });
        optlist_[static_cast<std::size_t>(i)] = o;
    }
    label2_ = addLabel(frame2_, "Label2", "REGOULIST", rect(3750, 880, 5450, 500));
    label2_->setWordWrap(true);
    for (int i = 0; i < 2; ++i) {
        auto *l = new QListWidget(frame2_);
        l->setObjectName(QStringLiteral("List2_%1").arg(i));
        // Both lists occupy the same rectangle; sync() shows one and hides the other.
        l->setGeometry(rect(3750, 1420, 3600, 3520));
        l->setUniformItemSizes(true);
        connect(l, &QListWidget::itemClicked, this, [this, l](QListWidgetItem *item) {
            // The row is passed without saying which list it came from, so the visible list has to
            // be the one the editor has chosen.
            ed_.clickRow(l->row(item));
            sync();
        });
        reactToKeys(
            l,
            [this](int row) {
                ed_.pointAtRow(row);
                sync();
            },
            [this](int row) {
                ed_.clickRow(row);
                sync();
            });
        list2_[static_cast<std::size_t>(i)] = l;
    }

    cmdins_ = addButton(frame2_, "Cmdins", "PINS", rect(7500, 1420, 1700, 420));
    connect(cmdins_, &QPushButton::clicked, this, [this] {
        ed_.armInsert();
        sync();
    });
    cmdcan_ = addButton(frame2_, "Cmdcan", "PCAN", rect(7500, 1920, 1700, 420));
    connect(cmdcan_, &QPushButton::clicked, this, [this] {
        ed_.removeChosen();
        sync();
    });
    cmdcant_ = addButton(frame2_, "cmdcant", "PCANT", rect(7500, 2420, 1700, 420));
    connect(cmdcant_, &QPushButton::clicked, this, [this] {
        ed_.clearAll(platform());
        sync();
    });
    cmdonreg_ = addButton(frame2_, "CmdonReg", "REGALL", rect(7500, 2920, 1700, 420));
    connect(cmdonreg_, &QPushButton::clicked, this, [this] {
        ed_.allStops();
        sync();
    });

    placeButtons(rect(3000, 6660, 1400, 420), rect(4600, 6660, 1400, 420), rect(8900, 6660, 420, 420));

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // One expiry per start: steps of the bar at 0, 100 and 200 ms lead to a single fill, at about
    // 500 ms.
    timer1_->setSingleShot(true);
    timer1_->setInterval(kDebounceMs);
    connect(timer1_, &QTimer::timeout, this, [this] {
        ed_.fillStopList();
        sync();
    });
}

void StopsWindow::countChanged()
{
    // Every change starts the wait again: the names follow once the count
    // has been still for a moment, not on every step of the bar.
    timer1_->start();
    sync();
}

void StopsWindow::showStopNames()
{
    // The names of stops 1..n never change while the window is open: only
    // the tail grows or shrinks.
    const int want = ed_.listedStops();
    if (list1_->count() != want) {
        // Trims from the end: going from 40 names to 38 removes rows 39 and 38. takeItem() hands
        // over ownership, so the item must be deleted here. Growing from 40 to 43 skips this loop
        // and appends stops 41 to 43 in one call.
        while (list1_->count() > want)
            delete list1_->takeItem(list1_->count() - 1);
        QStringList more;
        for (int s = list1_->count() + 1; s <= want; ++s)
            more << qs(ed_.stopEntry(s));
        list1_->addItems(more);
    }
    chooseRow(list1_, ed_.chosenStop() - 1);
}

void StopsWindow::showRightList(QListWidget *list, const EntryList &entries)
{
    // Rows first, then the selection, whose index refers to the new rows.
    showRows(list, entries.items);
    chooseRow(list, entries.selected, entries.current);
}

void StopsWindow::sync()
{
    const StopsEditor &e = ed_;
    count_->setState({e.countText(), e.count()});
    count_->setEnabled(e.countEnabled());

    {
        const int chosen = optionOfKind(e.kind());
        for (int i = 0; i < 3; ++i) {
            QRadioButton *o = kind_[static_cast<std::size_t>(i)];
            QSignalBlocker b(o);
            // Qt ignores unchecking the checked button of an auto-exclusive group. Going from
            // option 0 to 2, the false for button 0 does nothing; checking button 2 is what
            // releases it. So one index has to match.
            o->setChecked(i == chosen);
            o->setEnabled(e.kindEnabled());
        }
    }
    {
        QSignalBlocker b(check1_);
        check1_->setChecked(e.consoleOutputs());
    }
    check1_->setEnabled(e.consoleOutputsEnabled());

    showStopNames();

    const bool outputs = e.rightList() == RightList::Outputs;
    for (int i = 0; i < 2; ++i) {
        QRadioButton *o = optlist_[static_cast<std::size_t>(i)];
        QSignalBlocker b(o);
        o->setChecked(outputs == (i == 1));
    }
    optlist_[0]->setEnabled(e.unisonChoiceEnabled());
    label2_->setText(qs(e.rightHeading()));
    // Each list is named for screen readers by the heading above it.
    nameAfter(count_, lbl1reg_);
    nameAfter(list1_, label1_);
    for (QListWidget *l : list2_)
        nameAfter(l, label2_);
    showRightList(list2_[0], e.unisons());
    showRightList(list2_[1], e.outputs());
    list2_[0]->setVisible(!outputs);
    list2_[1]->setVisible(outputs);

    cmdins_->setEnabled(e.insEnabled());
    cmdcan_->setEnabled(e.canEnabled());
    cmdonreg_->setEnabled(e.allEnabled());
}

bool StopsWindow::commit()
{
    if (!ed_.ok(platform())) {
        sync(); // OK brought the names up to date
        return false;
    }
    // On a refusal the timer is left alone; here a pending expiry is dropped, because the editor
    // has accepted and the names need no further fill.
    timer1_->stop();
    return true;
}

bool StopsWindow::closeCleanup(bool)
{
    // Drops a pending expiry however the window is closed: the argument is ignored.
    timer1_->stop();
    return true;
}

void openStopsWindow(Model &model, Platform &platform, QWidget *parent)
{
    // Lives on the stack: exec() blocks until the window is closed, and the destructor then takes
    // the controls and the timer with it.
    StopsWindow w(model, platform, parent);
    w.exec();
}

} // namespace marlune
