/*
 * Builds the common frame and buttons of an editor dialog and runs its opening and closing. The
 * constructor makes the controls without placing them; the derived window adds its own, calls
 * placeButtons() and then finishLoad(). On the first show the Tab order and the starting focus are
 * set. OK leaves through commit(), while ESC and the close box leave through reject() or
 * closeEvent(), which meet in closeWithHandler() when the window uses the escape flag.
 */
#include "ui/common/editorwindow.h"

#include "files/language.h"
#include "model/editorkit.h"
#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/keyboardrules.h"
#include "ui/common/twips.h"
#include "setup/core/layout.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace marlune {

namespace {
// A function-local static, so the holder is constructed on first use and does not depend on the
// initialisation order of other statics.
std::function<void(const Model &, QWidget *)> &helpShower()
{
    static std::function<void(const Model &, QWidget *)> shower;
    return shower;
}
} // namespace

void EditorWindow::setHelpShower(std::function<void(const Model &, QWidget *)> shower)
{
    helpShower() = std::move(shower);
}

// spec_ copies the structure but not the strings it points to: titleKey is read again in
// finishLoad() and must still be valid then.
EditorWindow::EditorWindow(Model &model, Platform &platform, const EditorWindowSpec &spec, QWidget *parent)
    : QDialog(parent), m_(model), p_(platform), spec_(spec)
{
    setObjectName(QString::fromLatin1(spec.objectName));
    setModal(true);
    // Return presses the focused button; no button is the default, so
    // Return in a box or list never closes the window.
    installKeyboardRules();
    framain_ = new QFrame(this);
    framain_->setObjectName(QStringLiteral("Framain"));
    framain_->setGeometry(rect(0, 0, kDesignWidth, kDesignHeight));

    cmdok_ = new QPushButton(framain_);
    cmdok_->setObjectName(QStringLiteral("cmdok"));
    cmdok_->setDefault(false);
    cmdok_->setAutoDefault(false);
    cmdesc_ = new QPushButton(framain_);
    cmdesc_->setObjectName(QStringLiteral("cmdesc"));
    cmdesc_->setAutoDefault(false);
    cmdhlp_ = new QPushButton(QStringLiteral("?"), framain_);
    cmdhlp_->setObjectName(QStringLiteral("Cmdhlp"));
    cmdhlp_->setAutoDefault(false);
    cmdhlp_->setVisible(spec.helpTopic != 0);

    connect(cmdok_, &QPushButton::clicked, this, &EditorWindow::ok);
    connect(cmdesc_, &QPushButton::clicked, this, &EditorWindow::reject);
    // A lambda, because showHelp is overloaded and clicked would otherwise hand over its checked
    // flag.
    connect(cmdhlp_, &QPushButton::clicked, this, [this] { showHelp(); });
}

QRect EditorWindow::rect(float left, float top, float width, float height) const
{
    return twipsRect(left, top, width, height, this);
}

void EditorWindow::placeButtons(const QRect &ok, const QRect &esc, const QRect &help)
{
    cmdok_->setGeometry(ok);
    cmdesc_->setGeometry(esc);
    cmdhlp_->setGeometry(help);
}

QString EditorWindow::text(const char *key) const { return qs(m_.text(key)); }

QLabel *EditorWindow::addLabel(QWidget *parent, const char *name, const char *key, const QRect &r)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setText(text(key));
    l->setGeometry(r);
    return l;
}

QPushButton *EditorWindow::addButton(QWidget *parent, const char *name, const char *key, const QRect &r)
{
    auto *b = new QPushButton(text(key), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setGeometry(r);
    return b;
}

// OK and ESC have no caption until this runs, and the title is worked out from the model as it
// stands at this moment.
void EditorWindow::finishLoad()
{
    setWindowTitle(shownText(editorTitle(m_, m_.text(spec_.titleKey), spec_.perBody)));
    cmdok_->setText(text("POK"));
    cmdesc_->setText(text("PANNULLA"));
    nameHelpButton(cmdhlp_, spec_.helpTopic);
    placeWindow(this, m_, {framain_});
    QPalette pal = palette();
    setEnabledColour(pal, QPalette::WindowText, Qt::black);
    setPalette(pal);
    applyFaceColours(this);
}

void EditorWindow::nameHelpButton(QAbstractButton *button, int topic) const
{
    nameAfter(button, qs(helpButtonName(m_, topic)));
}

QList<QWidget *> EditorWindow::fields() const
{
    QList<QWidget *> out;
    // Walks the whole window, so controls nested in frames are found too; the three shell buttons
    // are taken out here because orderTabStops() puts them last wherever they are placed.
    for (QWidget *w : controlsInReadingOrder(this))
        if (w != cmdok_ && w != cmdesc_ && w != cmdhlp_)
            out << w;
    return out;
}

void EditorWindow::orderTabStops()
{
    QList<QWidget *> order = fields();
    order << cmdok_ << cmdesc_ << cmdhlp_;
    // Links neighbours pairwise: fields a and b give a-b, b-OK, OK-ESC, ESC-help.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void EditorWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window; the
    // user's focus must then stay where it was.
    if (event->spontaneous())
        return;
    // Laid out by now: some windows place controls after loading.
    orderTabStops();
    // The Tab order is a ring; where a window opens on it is set here, on
    // the first field that takes the focus now, unless the window has
    // chosen a control itself. A command button is no field: Return would
    // carry it out.
    if (focusWidget())
        return;
    for (QWidget *w : fields()) {
        // fields() also returns controls that take the focus by click alone, and disabled or
        // hidden ones, so each condition is tested here. If none qualifies, no focus is set.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) &&
            !qobject_cast<QPushButton *>(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void EditorWindow::setHeadingColour(QLabel *label)
{
    QPalette p = label->palette();
    setEnabledColour(p, QPalette::WindowText, kCaptionColour);
    label->setPalette(p);
}

void EditorWindow::showHelp() { showHelp(spec_.helpTopic); }

void EditorWindow::showHelp(int topic)
{
    m_.hlptopic = topic;
    // Until a shower is registered the topic is still stored, but nothing opens.
    if (helpShower())
        helpShower()(m_, this);
}

// accept() does not pass through reject(), so closeCleanup() is not run on this path; whatever OK
// has to tidy up belongs in commit().
void EditorWindow::ok()
{
    if (commit())
        QDialog::accept();
}

bool EditorWindow::closeCleanup(bool) { return true; }

void EditorWindow::closeWithHandler(bool closeBox)
{
    bool close = true;
    // When no clean-up is due, the window closes without asking.
    if (closeCleanupDue(m_, closeBox))
        close = closeCleanup(closeBox);
    // Runs after the clean-up and also when closing was refused, so the next attempt starts from a
    // handled state.
    closeHandled(m_);
    // The base class is called directly: the overridden reject() would come back here and recurse.
    if (close)
        QDialog::reject();
}

void EditorWindow::reject()
{
    if (!spec_.usesEscFlag) {
        QDialog::reject();
        return;
    }
    // Must come before closeWithHandler(), which asks the model whether the clean-up is due.
    escPressed(m_);
    closeWithHandler(false);
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (!spec_.usesEscFlag) {
        QDialog::closeEvent(event);
        return;
    }
    // The handler decides; done() hides the window when it may close.
    event->ignore();
    closeWithHandler(true);
}

} // namespace marlune
