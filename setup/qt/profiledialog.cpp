/*
 * Builds the shared body of the two profile windows and turns mouse and keyboard input on their
 * lists into four signals. ProfileList never decides a mouse selection itself: a press is only
 * reported, and the highlight changes when the editor's new PickList comes back through show.
 * ProfileDialog creates and places the controls in its constructor but connects nothing to them.
 * Colouring and window placing wait in placeAndColour, a separate step that needs the finished
 * controls.
 */
#include "setup/qt/profiledialog.h"

#include "setup/qt/helpwindow.h"

#include "files/language.h"
#include "platform/qt/qtplatform.h"
#include "setup/core/layout.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/editorwindow.h"
#include "ui/common/keyboardrules.h"
#include "ui/common/twips.h"
#include "ui/common/wrappingoption.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace marlune {

// ---------------------------------------------------------------- lists --

ProfileList::ProfileList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// This overload hides QWidget::show(), so a call without arguments does not compile on a
// ProfileList.
void ProfileList::show(const PickList &list)
{
    // Differing counts end the comparison before item(i) could run past the shown rows. When every
    // text matches, the items stay, and a mere change of selection does not rebuild the list.
    bool same = count() == list.size();
    for (int i = 0; same && i < list.size(); ++i)
        same = item(i)->text() == qs(list.rows[i]);
    if (!same) {
        clear();
        for (const std::string &row : list.rows)
            addItem(qs(row));
    }
    if (list.has(list.selected)) {
        setCurrentRow(list.selected);
    } else {
        // Cursor and highlight are separate in Qt, so both are reset when the selected index is
        // not a row of the list.
        setCurrentRow(-1);
        clearSelection();
    }
}

void ProfileList::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        const int row = currentRow();
        if (row >= 0) {
            // The cursor can rest on a row that is not highlighted. The first Return then reports
            // rowMoved, and once the editor has selected the row, the next one reports
            // rowActivated.
            if (item(row)->isSelected())
                emit rowActivated(row);
            else
                emit rowMoved(row);
        }
        event->accept();
        return;
    }
    // The base class moves the cursor, and comparing the row before and after shows whether it
    // did. Down from row 2 to row 3 reports rowMoved(3); Down on a last row already selected
    // reports nothing. A typed letter is caught by the same comparison.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    const int after = currentRow();
    // A move chooses the row it lands on, and so does a movement key that
    // leaves the cursor on a row not chosen yet (Home on the first row).
    const bool movementKey = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home ||
                             key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (after >= 0 && (after != before || (movementKey && !item(after)->isSelected())))
        emit rowMoved(after);
}

bool ProfileList::viewportEvent(QEvent *event)
{
    // The editor owns selection: presses and double-clicks are reported
    // and go no further, moves and releases are swallowed.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            return true;
        setFocus(Qt::MouseFocusReason);
        // Below the last row indexAt gives an invalid index, whose row is -1, so such a press
        // takes the focus and reports nothing.
        int row = indexAt(me->position().toPoint()).row();
        if (row >= 0) {
            if (event->type() == QEvent::MouseButtonPress)
                emit rowClicked(row);
            else
                emit rowDoubleClicked(row);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return true;
    // Painting, the wheel and the rest must still reach the base class, or the rows would not be
    // drawn.
    default:
        return QListWidget::viewportEvent(event);
    }
}

// --------------------------------------------------------------- window --

QString ProfileDialog::text(const std::string &bytes) { return qs(bytes); }

ProfileDialog::ProfileDialog(Model &m, Platform &p, QWidget *parent) : QDialog(parent), m_(m), p_(p)
{
    using namespace profilelayout;
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    installKeyboardRules();

    framain = new QGroupBox(this);
    framain->setGeometry(twipsRect(0, 0, kDesignWidth, kDesignHeight, this));
    frame2 = new QGroupBox(framain);
    frame2->setGeometry(twipsRect(0, 0, kDesignWidth, 1000, this));
    // The order is that of the buttons, not of the keys: option[0] shows MENCF3 and option[5]
    // shows MENCF2. Code that works by option index depends on it.
    static const char *const optionKeys[6] = {"MENCF3", "MENCF4", "MENCF5", "MENCF6", "MENCF7", "MENCF2"};
    for (int i = 0; i < 6; ++i) {
        // Radio buttons with the same parent exclude one another, so frame2 keeps at most one mode
        // checked. Each is 1520 twips wide at a step of 1570, which leaves 50 between neighbours.
        option[i] = new WrappingRadioButton(text(m.text(optionKeys[i])), frame2);
        option[i]->setGeometry(twipsRect(120 + 1570 * i, 380, 1520, 400, this));
    }

    lblName = new QLabel(framain);
    lblName->setGeometry(twipsRect(120, 1080, kDesignWidth - 100 - 120, 300, this));
    label1 = new QLabel(text(m.text("PROSRC")), framain);
    label1->setGeometry(twipsRect(kLeftX, kCaptionTop, kListWidth, kCaptionHeight, this));
    label2 = new QLabel(text(m.text("PRODST")), framain);
    label2->setGeometry(twipsRect(kRightX, kCaptionTop, kListWidth, kCaptionHeight, this));
    list1 = new ProfileList(framain);
    list1->setGeometry(twipsRect(kLeftX, kListTop, kListWidth, kListHeight, this));
    list2 = new ProfileList(framain);
    list2->setGeometry(twipsRect(kRightX, kListTop, kListWidth, kListHeight, this));

    // The buttons start 220 twips below the lists, which end at 1750 + 4450 = 6200. Lefts step by
    // 1440 within a group; the jump from 4560 to 6600 sets the closing pair apart.
    auto button = [&](const QString &caption, float left) {
        auto *b = new QPushButton(caption, framain);
        b->setGeometry(twipsRect(left, 6420, 1335, 420, this));
        // Enter belongs to the focused button or the name box, never to a
        // default button.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    cmdins = button(text(m.text("PINS")), 240);
    cmdcan = button(text(m.text("PCAN")), 1680);
    cmdcant = button(text(m.text("PCANT")), 3120);
    cmdhlp = button(QStringLiteral("&?"), 4560);
    nameAfter(cmdhlp, qs(helpButtonName(m, kHelpTopicList)));
    cmdok = button(text(m.text("POK")), 6600);
    cmdesc = button(text(m.text("PANNULLA")), 8040);
}

void ProfileDialog::placeAndColour()
{
    // Starts from a copy of the current palette, so roles and groups not set here keep their
    // colours.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    // Black text while enabled; disabled controls keep the greyed text.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        white.setColor(g, QPalette::WindowText, Qt::black);
    setPalette(white);
    applyFaceColours(framain);
    // The source and destination captions in the caption colour; the mode
    // title and the options in black.
    for (QLabel *caption : {label1, label2}) {
        QPalette pal = caption->palette();
        // Without a colour group the call sets all of them, so a disabled caption keeps this
        // colour too.
        pal.setColor(QPalette::WindowText, kCaptionColour);
        caption->setPalette(pal);
    }
    placeWindow(this, m_, {framain});
}

void ProfileDialog::showListHelp()
{
    // The topic goes into the model first because showHelpWindow receives only the model and the
    // parent.
    m_.hlptopic = kHelpTopicList;
    showHelpWindow(m_, this);
}

} // namespace marlune
