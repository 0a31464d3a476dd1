/*
 * Runs a modal dialog whose contents live in form_, not in the widgets. The constructor builds the
 * controls, loads form_ from the model and shows it; after that most input handlers pass the
 * user's change to a function that works on form_ and then call sync(), which writes form_ back
 * into the controls. OK closes the window only when acceptStructure() agrees, and reject() asks
 * mayCloseStructure() first. Double-clicks on the background arrive through
 * mouseDoubleClickEvent() or eventFilter() and reveal the code box.
 */
#include "setup/qt/structurewindow.h"

#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/optionbutton.h"
#include "ui/common/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace marlune {

namespace {

// Equal text is not set again, since setText() would also drop the box's undo history. The caret
// goes to the end on each call, whether or not the text changed.
void setTextKeepingCaret(QLineEdit *edit, const std::string &text)
{
    QString t = qs(text);
    if (edit->text() != t) {
        QSignalBlocker block(edit);
        edit->setText(t);
    }
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
}

// valueChanged fires for changes made by the program too. Unblocked, a call from sync() would
// start the bar's handler, which calls sync() again. The bar clamps the value to its range.
void setBar(QScrollBar *bar, int value)
{
    QSignalBlocker block(bar);
    bar->setValue(value);
}

void setChecked(QAbstractButton *b, bool on)
{
    QSignalBlocker block(b);
    b->setChecked(on);
}

} // namespace

StructureWindow::StructureWindow(Model &model, Platform &platform, QWidget *parent)
    : QDialog(parent), m_(model), p_(platform)
{
    build();
    placeWindow(this, m_, {framain_});
    applyFaceColours(this);
    QPalette yellow = text2_->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    text2_->setPalette(yellow);

    // Loaded once the widgets exist and before setCaptions() and sync(), which both read it: the
    // check box's caption is chosen from form_ too.
    form_ = loadStructure(m_);
    {
        QSignalBlocker block(text2_);
        // The box is filled only here; sync() shows or hides it but does not write its text.
        text2_->setText(qs(form_.codeText));
    }
    setCaptions();
    sync();
}

void StructureWindow::build()
{
    setObjectName(QStringLiteral("frmNFILE"));
    setModal(true);
    auto rect = [this](float l, float t, float w, float h) { return twipsRect(l, t, w, h, this); };

    framain_ = new QFrame(this);
    framain_->setObjectName(QStringLiteral("Framain"));
    framain_->setGeometry(rect(300, 300, 8900, 6200));
    framain_->installEventFilter(this);

    frame3_ = new QGroupBox(framain_);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    frame3_->setGeometry(rect(240, 120, 4300, 4500));
    frame3_->installEventFilter(this);

    labmast_ = new QLabel(frame3_);
    labmast_->setGeometry(rect(240, 420, 2600, 300));
    hsnmast_ = new QScrollBar(Qt::Horizontal, frame3_);
    hsnmast_->setObjectName(QStringLiteral("hsnmast"));
    hsnmast_->setGeometry(rect(240, 780, 2600, 260));
    hsnmast_->setRange(1, 5);
    textmast_ = new QLineEdit(frame3_);
    textmast_->setObjectName(QStringLiteral("textmast"));
    textmast_->setGeometry(rect(3100, 740, 700, 330));
    textmast_->setMaxLength(2);

    labslave_ = new QLabel(frame3_);
    labslave_->setGeometry(rect(240, 1320, 2600, 300));
    hsnslave_ = new QScrollBar(Qt::Horizontal, frame3_);
    hsnslave_->setObjectName(QStringLiteral("hsnslave"));
    hsnslave_->setGeometry(rect(240, 1680, 2600, 260));
    hsnslave_->setRange(1, 5);
    // A click beside the slider moves by 2; Qt's default step of 10 would cross the whole range of
    // 1 to 5 at once.
    hsnslave_->setPageStep(2);
    textslave_ = new QLineEdit(frame3_);
    textslave_->setObjectName(QStringLiteral("textslave"));
    textslave_->setGeometry(rect(3100, 1640, 700, 330));
    textslave_->setMaxLength(2);
    textslave_->installEventFilter(this);

    for (int i = 0; i < 3; ++i) {
        option2_[i] = new OptionButton(frame3_);
        option2_[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        option2_[i]->setGeometry(rect(240, 2460 + 520.0f * i, 3900, 330));
    }

    frame1_ = new QGroupBox(framain_);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(rect(4700, 120, 4000, 4500));
    frame1_->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        option1_[i] = new OptionButton(frame1_);
        option1_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option1_[i]->setGeometry(rect(240, 420 + 480.0f * i, 3600, 330));
    }
    label1_ = new QLabel(frame1_);
    label1_->setGeometry(rect(240, 1560, 2500, 300));
    text1_ = new QLineEdit(frame1_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(rect(2900, 1520, 700, 330));
    label3_ = new QLabel(frame1_);
    label3_->setGeometry(rect(240, 2240, 3500, 300));
    check1_ = new QCheckBox(frame1_);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setGeometry(rect(240, 2600, 3600, 330));

    cmdok_ = new QPushButton(framain_);
    cmdok_->setObjectName(QStringLiteral("cmdok"));
    cmdok_->setGeometry(rect(2300, 5000, 1800, 500));
    cmdok_->setDefault(true);
    cmdesc_ = new QPushButton(framain_);
    cmdesc_->setObjectName(QStringLiteral("cmdesc"));
    cmdesc_->setGeometry(rect(4800, 5000, 1800, 500));
    // An auto-default button takes over Return while it has the focus. With this off, Return still
    // goes to OK.
    cmdesc_->setAutoDefault(false);

    text2_ = new QLineEdit(framain_);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setGeometry(rect(240, 5080, 1500, 330));
    text2_->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk, which is shown for each character typed.
    text2_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    // The bar's own value is not used: a move counts as typing "1", and sync() then sets the bar
    // from form_.consoles.
    connect(hsnmast_, &QScrollBar::valueChanged, this, [this](int) {
        setTextKeepingCaret(textmast_, typedConsoles(form_, "1"));
        sync();
    });
    // textEdited fires only for the user's edits, so texts written by sync() do not come back
    // through these handlers.
    connect(textmast_, &QLineEdit::textEdited, this, [this](const QString &t) {
        setTextKeepingCaret(textmast_, typedConsoles(form_, bytesOf(t)));
        sync();
    });
    connect(hsnslave_, &QScrollBar::valueChanged, this, [this](int v) {
        setBodiesFromBar(form_, v);
        sync();
    });
    connect(textslave_, &QLineEdit::textEdited, this, [this](const QString &t) {
        typedBodies(form_, bytesOf(t));
        sync();
    });
    connect(text1_, &QLineEdit::textEdited, this, [this](const QString &t) {
        typedSelectors(form_, bytesOf(t));
        sync();
    });
    // Runs at each edit of the box, not on OK, so a code takes effect as soon as the text matches
    // what applyServiceCode() looks for.
    connect(text2_, &QLineEdit::textEdited, this, [this](const QString &t) {
        applyServiceCode(m_, form_, bytesOf(t));
        sync();
    });
    for (int i = 0; i < 3; ++i)
        connect(option2_[i], &OptionButton::clicked, this, [this, i] {
            selectMode(form_, i);
            sync();
        });
    for (int i = 0; i < 2; ++i)
        connect(option1_[i], &OptionButton::clicked, this, [this, i] {
            selectStructure(m_, form_, i);
            // The window title is made from the model, which selectStructure() is also given, so
            // the captions are renewed before the controls.
            setCaptions();
            sync();
        });
    connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
        form_.memorise = on;
        setCaptions();
    });
    connect(cmdok_, &QPushButton::clicked, this, &StructureWindow::onOk);
    connect(cmdesc_, &QPushButton::clicked, this, &StructureWindow::reject);
}

void StructureWindow::setCaptions()
{
    auto t = [this](const char *key) { return qs(m_.text(key)); };
    setWindowTitle(shownText(structureTitle(m_)));
    frame3_->setTitle(t("PRONFIL"));
    labmast_->setText(t("PRONCON"));
    labslave_->setText(t("PRONSLA"));
    option2_[0]->setText(t("PROSTD"));
    option2_[1]->setText(t("PROMUL"));
    option2_[2]->setText(t("PROPRZ"));
    frame1_->setTitle(qs(m_.text("STRFIS") + " / " + m_.text("STRVAT")));
    option1_[0]->setText(t("STRFIS"));
    option1_[1]->setText(t("STRVAT"));
    label1_->setText(t("STRVSEL"));
    label3_->setText(t("STRPUL"));
    check1_->setText(t(memoriseCaptionKey(form_)));
    cmdok_->setText(t("POK"));
    cmdesc_->setText(t("PANNULLA"));
    for (QWidget *c : std::initializer_list<QWidget *>{hsnmast_, textmast_})
        nameAfter(c, labmast_);
    for (QWidget *c : std::initializer_list<QWidget *>{hsnslave_, textslave_})
        nameAfter(c, labslave_);
    nameAfter(text1_, label1_);
    // Its caption says what it is set to: the label above says what for.
    nameAfterState(check1_, label3_->text());
}

void StructureWindow::sync()
{
    setBar(hsnmast_, form_.consoles);
    // Consoles are shown from the number in form_, while bodies and selectors are shown from texts
    // that form_ keeps for them.
    setTextKeepingCaret(textmast_, std::to_string(form_.consoles));
    setBar(hsnslave_, form_.bodies);
    setTextKeepingCaret(textslave_, form_.bodiesText);
    labslave_->setVisible(form_.bodyRowVisible);
    hsnslave_->setVisible(form_.bodyRowVisible);
    textslave_->setVisible(form_.bodyRowVisible);
    for (int i = 0; i < 3; ++i)
        option2_[i]->setChosen(form_.mode == i);

    frame1_->setVisible(form_.selectorFrameVisible);
    for (int i = 0; i < 2; ++i)
        option1_[i]->setChosen(form_.structure == i);
    label1_->setVisible(form_.selectorControlsVisible);
    text1_->setVisible(form_.selectorControlsVisible);
    label3_->setVisible(form_.selectorControlsVisible);
    check1_->setVisible(form_.selectorControlsVisible);
    setTextKeepingCaret(text1_, form_.selectorText);
    setChecked(check1_, form_.memorise);
    // Chosen again here because most handlers call sync() without setCaptions().
    check1_->setText(qs(m_.text(memoriseCaptionKey(form_))));
    nameAfterState(check1_, label3_->text());

    // sync() also runs after each key typed in the box. The isVisible() test keeps focus and
    // selection to the moment the box appears; selecting all every time would make each key
    // replace the one before.
    if (form_.codeBoxVisible && !text2_->isVisible()) {
        // Revealed: typing replaces what the box holds.
        text2_->setVisible(true);
        text2_->setFocus();
        text2_->selectAll();
    } else {
        text2_->setVisible(form_.codeBoxVisible);
    }
}

void StructureWindow::onOk()
{
    if (acceptStructure(m_, p_, form_)) {
        accept();
        return;
    }
    // On refusal the window stays open and shows whatever acceptStructure() has changed in form_.
    sync();
}

// QDialog calls this for the Escape key and for closing the window as well as for the button, so
// all three ask mayCloseStructure(). escflag is set before the answer is known.
void StructureWindow::reject()
{
    m_.escflag = kFlagTrue;
    if (!mayCloseStructure(m_, p_, form_))
        return;
    QDialog::reject();
}

void StructureWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    revealCodeBox(form_);
    sync();
    event->accept();
}

// Returning true ends a double-click here. Otherwise one on an inner frame would climb to framain_
// and reveal the box, and one on framain_ would go on to mouseDoubleClickEvent().
bool StructureWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == framain_) {
            revealCodeBox(form_);
            sync();
            return true;
        }
        // The inner frames keep their double-clicks to themselves.
        if (watched == frame1_ || watched == frame3_)
            return true;
    }
    // leftBodies() runs when the focus leaves the box, before sync() rewrites its text. The event
    // is not swallowed, so the line edit still does its own focus handling.
    if (watched == textslave_ && event->type() == QEvent::FocusOut) {
        leftBodies(form_);
        sync();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace marlune
