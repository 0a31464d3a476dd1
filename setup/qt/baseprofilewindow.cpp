/*
 * Lets the user edit the base orders and name vocabularies through two lists and a name box. The
 * widgets hold no data of their own: nearly every signal calls one method of editor_ and then
 * refresh(), which redraws the lists, buttons and captions from the editor's state. In the name
 * modes the source list gives way to the name box. Annul, Escape and the close box ask
 * leaveAllowed() before the window goes, while OK hands the work to the editor's accept().
 */
#include "setup/qt/baseprofilewindow.h"

#include "files/settings.h"
#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace marlune {

namespace {
constexpr const char *kVocabularyImportFilter = "Marlune cfg file(PLXCF*.vbe)|PLXCF*.vbe";
}

BaseProfileWindow::BaseProfileWindow(Model &m, Platform &p, QWidget *parent)
    : ProfileDialog(m, p, parent), editor_(m)
{
    using namespace profilelayout;
    setWindowTitle(text(editor_.title()));

    txtName = new QLineEdit(framain);
    txtName->setMaxLength(kNameEntryLength);
    txtName->setGeometry(twipsRect(kLeftX, kCaptionTop, kRightX + kListWidth - kLeftX, 300, this));
    // The filter sees Return before the box does, which is how a typed name reaches the editor.
    txtName->installEventFilter(this);
    cmdrecfile = new QPushButton(QStringLiteral("<------>"), framain);
    cmdrecfile->setGeometry(twipsRect(5900, 6420, 600, 420, this));
    // Push buttons in a dialog are auto-default, so without this Return could start an import.
    cmdrecfile->setAutoDefault(false);
    // Its caption is a picture of arrows: the tooltip and a screen reader
    // say what it does.
    cmdrecfile->setToolTip(text(m.text("PROIMP")));
    cmdrecfile->setAccessibleName(cmdrecfile->toolTip());

    option[ModeUnused]->setEnabled(false);
    for (int i = 0; i < 5; ++i) {
        connect(option[i], &QRadioButton::clicked, this, [this, i] { chooseMode(i); });
        option[i]->installEventFilter(this);
    }

    connect(list1, &ProfileList::rowClicked, this, [this](int row) {
        editor_.clickSource(row);
        refresh();
    });
    connect(list1, &ProfileList::rowDoubleClicked, this, [this](int row) {
        editor_.doubleClickSource(row);
        refresh();
    });
    connect(list2, &ProfileList::rowClicked, this, [this](int row) {
        editor_.clickDest(row);
        refresh();
    });
    connect(list2, &ProfileList::rowDoubleClicked, this, [this](int row) {
        editor_.doubleClickDest(row);
        refresh();
        if (editor_.entryEnabled())
            txtName->setFocus();
    });
    // From the keyboard: moving chooses, Return or Space does what the
    // double-click does (or places a waiting insertion).
    connect(list1, &ProfileList::rowMoved, this, [this](int row) {
        editor_.clickSource(row);
        refresh();
    });
    connect(list1, &ProfileList::rowActivated, this, [this](int row) {
        editor_.doubleClickSource(row);
        refresh();
    });
    // Moving through the target list only points at a row. It calls pointDest, not the clickDest
    // of a mouse click, so that walking past rows with the arrow keys is kept apart from choosing
    // one.
    connect(list2, &ProfileList::rowMoved, this, [this](int row) {
        editor_.pointDest(row);
        refresh();
    });
    connect(list2, &ProfileList::rowActivated, this, [this](int row) {
        editor_.activateDest(row);
        refresh();
        if (editor_.entryEnabled())
            txtName->setFocus();
    });
    connect(cmdins, &QPushButton::clicked, this, [this] {
        editor_.pressInsert();
        refresh();
    });
    connect(cmdcan, &QPushButton::clicked, this, [this] {
        editor_.remove();
        refresh();
        if (editor_.entryEnabled())
            txtName->setFocus();
    });
    connect(cmdcant, &QPushButton::clicked, this, [this] {
        editor_.clearAll(p_);
        refresh();
        if (editor_.entryEnabled())
            txtName->setFocus();
    });
    // Goes straight to QDialog::accept, so leaveAllowed() is not asked on this way out.
    connect(cmdok, &QPushButton::clicked, this, [this] {
        editor_.accept();
        QDialog::accept();
    });
    connect(cmdesc, &QPushButton::clicked, this, &BaseProfileWindow::reject);
    connect(cmdhlp, &QPushButton::clicked, this, &BaseProfileWindow::showListHelp);
    connect(cmdrecfile, &QPushButton::clicked, this, &BaseProfileWindow::importVocabularies);

    placeAndColour();
    // setChecked does not emit clicked, so chooseMode() does not run here; the refresh below draws
    // the state the editor starts with.
    option[ModeInputOrder]->setChecked(true);
    refresh();
}

// The refresh must come before the focus change: it shows and enables the name box, and a disabled
// widget cannot take the focus.
void BaseProfileWindow::chooseMode(int mode)
{
    editor_.chooseMode(mode);
    refresh();
    if (editor_.entryEnabled())
        txtName->setFocus();
}

void BaseProfileWindow::refresh()
{
    using namespace profilelayout;
    const bool names = editor_.nameMode();
    list1->setVisible(!names);
    label1->setVisible(!names);
    label2->setVisible(!names);
    txtName->setVisible(names);
    txtName->setEnabled(editor_.entryEnabled());
    // In a name mode the target list spans both columns, from kLeftX to the right edge of the
    // right-hand list. It starts 350 twips under the caption line to leave room for the name box,
    // and its height is reckoned so that the bottom edge stays at kListTop + kListHeight, the same
    // as in the two-list layout.
    if (names)
        list2->setGeometry(twipsRect(kLeftX, kCaptionTop + 350, kRightX + kListWidth - kLeftX,
                                     kListHeight + kListTop - kCaptionTop - 350, this));
    else
        list2->setGeometry(twipsRect(kRightX, kListTop, kListWidth, kListHeight, this));
    lblName->setText(text(editor_.modeTitle()));
    // Named for screen readers by the list shown and the side it stands on.
    nameAfterRow(list1, lblName->text(), label1->text());
    // In a name mode only one list is shown, so its spoken name leaves out the side.
    nameAfterRow(list2, lblName->text(), names ? QString() : label2->text());
    nameAfter(txtName, lblName);
    list1->show(editor_.source());
    list2->show(editor_.dest());
    cmdins->setEnabled(editor_.insertEnabled());
    cmdcan->setEnabled(editor_.removeEnabled());
    // Keeps the options in step when the editor's mode was not set by a click. The range test
    // guards the array index, and since setChecked emits no clicked signal, this cannot call
    // chooseMode() again.
    if (editor_.mode() >= 0 && editor_.mode() < 6)
        option[editor_.mode()]->setChecked(true);
}

bool BaseProfileWindow::eventFilter(QObject *watched, QEvent *event)
{
    // An arrow key among the options chooses the next mode, and Qt then
    // gives the focus to that option: a name mode chosen so must still
    // leave the focus in the name box, ready for typing.
    if (event->type() == QEvent::KeyPress && qobject_cast<QRadioButton *>(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
            const int before = editor_.mode();
            // The key is handed to the option here, so that the mode has already changed when it
            // is compared below. Returning true afterwards stops Qt from delivering the same key a
            // second time.
            watched->event(event);
            if (editor_.mode() != before && editor_.entryEnabled())
                txtName->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (watched == txtName && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent *>(event)->key();
        // The name is offered to the editor only for Return or Enter. When enterName refuses it,
        // the text stays in the box and the key goes on to the base class.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && editor_.enterName(bytesOf(txtName->text()))) {
            txtName->clear();
            refresh();
            return true;
        }
    }
    return ProfileDialog::eventFilter(watched, event);
}

// Asks the editor whether the window may close. On a refusal the window stays open, so it is
// redrawn to show the editor's present state.
bool BaseProfileWindow::leaveAllowed()
{
    bool leave = editor_.mayClose(p_);
    if (!leave)
        refresh();
    return leave;
}

void BaseProfileWindow::reject()
{
    m_.escflag = kFlagTrue;
    if (leaveAllowed())
        QDialog::reject();
}

void BaseProfileWindow::closeEvent(QCloseEvent *event)
{
    // A window already hidden closes without a question. QDialog::reject is called by its
    // qualified name because the override above would ask leaveAllowed() a second time.
    if (!isVisible() || leaveAllowed()) {
        QDialog::reject();
        event->accept();
    } else {
        event->ignore();
    }
}

void BaseProfileWindow::importVocabularies()
{
    FileDialogRequest req;
    req.filter = kVocabularyImportFilter;
    req.filterIndex = 1;
    req.mustExist = true;
    std::string path = p_.openFile(req);
    // An empty path means no file was chosen: the model and the lists stay as they were.
    if (path.empty())
        return;
    // It shows its own message when the file cannot be read.
    importbaseprof(m_, p_, path);
    m_.cfgrecover = 0;
    // The import takes effect at once; the lists show what it left.
    editor_.reloadVocabularies();
    refresh();
}

void openBaseProfileWindow(Model &m, Platform &p, QWidget *parent)
{
    BaseProfileWindow w(m, p, parent);
    w.exec();
}

} // namespace marlune
