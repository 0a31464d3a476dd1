/*
 * Lays out the output-groups window and keeps its widgets in step with form_, the working form
 * loaded from the model. Gestures change form_ through the core's functions, and where other
 * widgets may be affected sync() then rewrites them all from it. Bars emit their signal for moves
 * made in code too, so sync() and barMoved() share the syncing_ flag. The event filter shows the
 * heading hints and completes a box's text when the focus leaves it. The edited form is handed
 * over in commit().
 */
#include "combinations/qt/outputgroupswindow.h"

#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/numberpair.h"
#include "ui/common/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace marlune {

namespace {

// Positions are in twips. The sixteenth line starts at 1480 + 15 * 300 = 5980 and ends at 6250,
// just above the hints at 6270, so a larger step or height would run into them.
constexpr float kRowTop = 1480, kRowStep = 300, kRowHeight = 270;
// Left edges of the two columns' controls: name, box, SP, GP.
constexpr float kNameLeft[2] = {240, 5520};
constexpr float kNameWidth = 2200;
// Offsets count from the column's left edge: the right column's boxes start at 5520 + 2240 = 7760.
constexpr float kBoxOffset = 2240, kBoxWidth = 480;
constexpr float kSpOffset = 2800, kGpOffset = 3240, kCheckWidth = 300;
// The bars stand between the columns: the left column's GP switches end at 240 + 3240 + 300 =
// 3780, the bars reach from 3960 to 5360, and the right column's names begin at 5520.
constexpr float kBarLeft = 3960, kBarWidth = 1400;

} // namespace

OutputGroupsWindow::OutputGroupsWindow(Model &m, Platform &p, QWidget *parent)
    : EditorWindow(m, p, {"frmGRP", "GRPUSC", 0, true, false}, parent)
{
    // Loaded before any widget is made, because the count below already reads form_.
    form_ = loadOutputGroups(m, p);
    QWidget *frame = mainFrame();
    // Without tracking Qt reports mouse movement only while a button is held, and the hints would
    // not go when the mouse merely passes over the frame.
    frame->setMouseTracking(true);
    frame->installEventFilter(this);

    countLabel_ = new QLabel(text("NGRP"), frame);
    countLabel_->setObjectName(QStringLiteral("Label2"));
    countLabel_->setGeometry(rect(240, 200, 2300, 300));
    count_ = new NumberPair(frame, kGroupCountRule, 2, QStringLiteral("HScroll2"), QStringLiteral("Text3"));
    count_->place(rect(2600, 220, 2600, 255), rect(5300, 190, 500, 300));
    // Set before the signal is connected: a change reported here would run sync() while the row
    // widgets are still null.
    count_->setValue(form_.count);
    nameAfter(count_, countLabel_);
    connect(count_, &NumberPair::changed, this, [this](int v) {
        setGroupCount(form_, v);
        sync();
    });

    for (int c = 0; c < 2; ++c) {
        pages_[c] = addButton(frame, c == 0 ? "cmd1_0" : "cmd1_1", c == 0 ? "GRPCMD1" : "GRPCMD2",
                              rect(240 + 2000.0f * c, 650, 1900, 380));
        // Pages count from 1 in the form and buttons from 0, so button 0 shows page 1.
        connect(pages_[c], &QPushButton::clicked, this, [this, c] {
            showGroupPage(form_, c + 1);
            sync();
        });

        const float left = kNameLeft[c];
        spHeads_[c] = new QLabel(text("GRPTIPN"), frame);
        spHeads_[c]->setObjectName(QStringLiteral("Label3_%1").arg(c));
        spHeads_[c]->setGeometry(rect(left + kSpOffset - 60, 1150, 420, 280));
        gpHeads_[c] = new QLabel(QStringLiteral("GP"), frame);
        gpHeads_[c]->setObjectName(QStringLiteral("Label6_%1").arg(c));
        gpHeads_[c]->setGeometry(rect(left + kGpOffset - 60, 1150, 420, 280));
        for (QLabel *h : {spHeads_[c], gpHeads_[c]}) {
            h->setMouseTracking(true);
            h->installEventFilter(this);
        }
    }
    pageLabel_ = new QLabel(frame);
    pageLabel_->setObjectName(QStringLiteral("Label5"));
    pageLabel_->setGeometry(rect(4400, 690, 4800, 300));

    for (int i = 0; i < kGroupRows; ++i) {
        const int col = i / kGroupRowsPerColumn, line = i % kGroupRowsPerColumn;
        const float top = kRowTop + kRowStep * static_cast<float>(line), left = kNameLeft[col];
        auto *name = new QLabel(frame);
        name->setObjectName(QStringLiteral("Label1_%1").arg(i));
        name->setAutoFillBackground(true);
        // Black on white while the group is counted; a row beyond the count
        // is disabled and falls back to the face, so it reads as unused.
        QPalette pal = name->palette();
        setEnabledColour(pal, QPalette::Window, Qt::white);
        setEnabledColour(pal, QPalette::WindowText, Qt::black);
        name->setPalette(pal);
        name->setGeometry(rect(left, top, kNameWidth, kRowHeight));
        names_[i] = name;

        auto *box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setMaxLength(3);
        // The box starts 15 twips above the row and is 30 taller, which keeps it centred on the
        // name; its 300 twips fill the row step exactly.
        box->setGeometry(rect(left + kBoxOffset, top - 15, kBoxWidth, kRowHeight + 30));
        box->installEventFilter(this);
        // textEdited reports only the user's typing, so the setText() calls in typedOutputs() and
        // sync() do not come back here.
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString &t) { typedOutputs(i, t); });
        // Return completes the row's text before the next row is looked up. sync() has to run
        // before setFocus(), since a box that is still disabled would not take the focus. When the
        // focus does move on, the event filter completes this row once more.
        connect(box, &QLineEdit::returnPressed, this, [this, i] {
            leaveOutputs(form_, i);
            sync();
            QLineEdit *next = boxes_[nextOutputsRow(form_, i)];
            next->setFocus();
        });
        boxes_[i] = box;

        sp_[i] = new QCheckBox(frame);
        sp_[i]->setObjectName(QStringLiteral("Check2_%1").arg(i));
        sp_[i]->setGeometry(rect(left + kSpOffset, top, kCheckWidth, kRowHeight));
        // clicked is not emitted by setChecked(), so sync() can set the switch freely. The handler
        // stores this row's value and needs no sync().
        connect(sp_[i], &QCheckBox::clicked, this, [this, i](bool on) { form_.sp[i] = on; });
        gp_[i] = new QCheckBox(frame);
        gp_[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        gp_[i]->setGeometry(rect(left + kGpOffset, top, kCheckWidth, kRowHeight));
        connect(gp_[i], &QCheckBox::clicked, this, [this, i](bool on) { form_.gp[i] = on; });
    }
    for (int j = 0; j < kGroupRowsPerColumn; ++j) {
        auto *bar = new QScrollBar(Qt::Horizontal, frame);
        bar->setObjectName(QStringLiteral("HScroll1_%1").arg(j));
        bar->setRange(0, kMaxGroupOutputs);
        bar->setGeometry(rect(kBarLeft, kRowTop + kRowStep * static_cast<float>(j) + 8, kBarWidth, 255));
        // The connection keeps the bar's line, not a row; barMoved() asks rowOfBar() at the time
        // of the move, so the same bar serves whichever page is shown.
        connect(bar, &QScrollBar::valueChanged, this, [this, j](int v) { barMoved(j, v); });
        bars_[j] = bar;
    }
    // Hints 0 and 1 belong to the SP headings, left and right, 2 and 3 to the GP headings, the
    // same numbering eventFilter() uses. All four share one place, so showHint() has to manage
    // which is seen.
    for (int h = 0; h < 4; ++h) {
        hints_[h] = new QLabel(text(h < 2 ? "GRPTIPO" : "GRPUSCS"), frame);
        hints_[h]->setObjectName(QStringLiteral("Label4_%1").arg(h));
        hints_[h]->setAutoFillBackground(true);
        QPalette pal = hints_[h]->palette();
        pal.setColor(QPalette::Window, QColor(255, 255, 224)); // &HE0FFFF
        pal.setColor(QPalette::WindowText, Qt::black);
        hints_[h]->setPalette(pal);
        hints_[h]->setGeometry(rect(240, 6270, 9000, 300));
        hints_[h]->hide();
    }

    placeButtons(rect(3000, 6640, 1400, 420), rect(4600, 6640, 1400, 420), rect(8900, 6640, 420, 420));
    finishLoad();
    // The name labels and hints keep their own colours over the face colour.
    for (QLabel *l : names_) {
        QPalette pal = l->palette();
        setEnabledColour(pal, QPalette::Window, Qt::white);
        l->setPalette(pal);
    }
    for (QLabel *l : hints_) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, QColor(255, 255, 224));
        l->setPalette(pal);
    }
    // The first sync() must come after all the loops above, as it uses every row, bar, page button
    // and heading without a null check.
    sync();
}

// Gives the typed text to the core, which may settle on a different one. The box is rewritten only
// if the two differ, because setText() sends the cursor to the end and would disturb typing in the
// middle of the text.
void OutputGroupsWindow::typedOutputs(int row, const QString &t)
{
    typeOutputs(form_, row, bytesOf(t));
    QLineEdit *box = boxes_[row];
    if (box->text() != qs(form_.outputs[row])) {
        box->setText(qs(form_.outputs[row]));
        box->setCursorPosition(static_cast<int>(box->text().size()));
    }
    sync();
}

void OutputGroupsWindow::barMoved(int bar, int value)
{
    if (syncing_)
        return;
    // The new position becomes the row's text, and sync() then brings it into the box.
    const int row = rowOfBar(form_, bar);
    form_.outputs[row] = barPair(value, kOutputsRule).text;
    sync();
}

void OutputGroupsWindow::sync()
{
    // Held until the last widget is set. On a page change bar j stands for another row, and its
    // setValue() would otherwise reach barMoved(), overwrite that row's text and start a nested
    // sync().
    syncing_ = true;
    const Model &m = model();
    if (count_->value() != form_.count)
        count_->setValue(form_.count);
    for (int i = 0; i < kGroupRows; ++i) {
        const GroupRowView v = groupRow(m, form_, i);
        names_[i]->setText(qs(v.name));
        names_[i]->setEnabled(v.inUse);
        boxes_[i]->setEnabled(v.boxEnabled);
        // An equal text is left alone, so the box being typed in keeps its cursor.
        if (boxes_[i]->text() != qs(form_.outputs[i]))
            boxes_[i]->setText(qs(form_.outputs[i]));
        sp_[i]->setEnabled(v.inUse);
        sp_[i]->setChecked(form_.sp[i]);
        gp_[i]->setVisible(v.gpVisible);
        gp_[i]->setEnabled(v.gpEnabled);
        gp_[i]->setChecked(form_.gp[i]);
        // Named for screen readers by the row's group, the switches also by
        // their column.
        const QString row = qs(v.caption);
        nameAfter(boxes_[i], row);
        nameAfterRow(sp_[i], row, spHeads_[i / kGroupRowsPerColumn]->text());
        nameAfterRow(gp_[i], row, gpHeads_[i / kGroupRowsPerColumn]->text());
    }
    for (int j = 0; j < kGroupRowsPerColumn; ++j) {
        const int row = rowOfBar(form_, j);
        bars_[j]->setEnabled(barEnabled(form_, j));
        bars_[j]->setValue(outputsOfBox(form_.outputs[row]));
        nameAfter(bars_[j], qs(groupRow(m, form_, row).caption));
    }
    pages_[1]->setEnabled(secondPageAvailable(form_));
    pageLabel_->setText(text(pageLabelKey(form_)));
    for (QLabel *h : gpHeads_)
        h->setVisible(form_.proportionalMode);
    syncing_ = false;
}

void OutputGroupsWindow::showHint(int index)
{
    // Over a heading its own hint shows and the other hint of its column goes;
    // over the frame every hint goes.
    if (index < 0) {
        for (QLabel *h : hints_)
            h->hide();
        return;
    }
    const int column = index % 2;
    // Index 2, the left GP heading, gives column 0 and hides hint 0; index 1, the right SP
    // heading, gives column 1 and hides hint 3.
    hints_[index >= 2 ? column : column + 2]->hide();
    hints_[index]->show();
    hints_[index]->raise();
}

bool OutputGroupsWindow::eventFilter(QObject *watched, QEvent *event)
{
    int heading = -1; // the hint of the heading watched: SP left, right, GP left, right
    for (int c = 0; c < 2; ++c) {
        if (watched == spHeads_[c])
            heading = c;
        else if (watched == gpHeads_[c])
            heading = c + 2;
    }
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (heading >= 0) {
            showHint(heading);
            // A label does not take the mouse movement: passed on to the
            // frame it would hide the hint again at once.
            return event->type() == QEvent::MouseMove;
        }
        if (watched == mainFrame() && event->type() == QEvent::MouseMove)
            showHint(-1);
    } else if (event->type() == QEvent::Leave && heading >= 0) {
        // Off a heading its hint goes, whatever the mouse moves onto (a
        // check box beside it takes the movement itself).
        showHint(-1);
    } else if (event->type() == QEvent::FocusIn) {
        // Put off until the event loop runs again, so that the box's own handling of the focus,
        // which may select the text or place the cursor, is over first. With the box as context
        // the call is dropped if the box is destroyed meanwhile.
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, [box] { box->setCursorPosition(static_cast<int>(box->text().size())); });
    } else if (event->type() == QEvent::FocusOut) {
        // Losing the focus because another window became active does not count as leaving: the
        // text stays as typed until the focus moves within the window.
        for (int i = 0; i < kGroupRows; ++i)
            if (watched == boxes_[i] && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason) {
                leaveOutputs(form_, i);
                sync();
            }
    }
    return EditorWindow::eventFilter(watched, event);
}

// Up to this point the gestures have changed form_ alone; the result of the core's acceptance is
// passed on to the base window.
bool OutputGroupsWindow::commit() { return acceptOutputGroups(model(), platform(), form_); }

void openOutputGroupsWindow(Model &m, Platform &p, QWidget *parent)
{
    OutputGroupsWindow w(m, p, parent);
    w.exec();
}

} // namespace marlune
