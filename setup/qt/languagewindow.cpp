/*
 * Lets the user pick the program's language from a row of flags. Each FlagPicture reports clicks
 * and arrow keys through two callbacks, and the window answers by changing langsel_ and marking
 * the matching flag, so langsel_ is the one record of the choice. Nothing is stored until OK calls
 * confirm(); every rejected end goes through done(), which sets lingresult to 1. The opener reads
 * the outcome from lingresult after the window has closed.
 */
#include "setup/qt/languagewindow.h"

#include "files/language.h"
#include "platform/qt/qtplatform.h"
#include "setup/qt/stripicons.h"
#include "ui/common/twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QApplication>
#include <QPushButton>
#include <QScreen>

namespace marlune {

namespace {

// Design positions in twips.
constexpr float kClientWidth = 8280, kClientHeight = 810;
// With all five flags shown, the left edges are 120, 840, 1560, 2280 and 3000; the last flag ends
// at 3555, well left of the OK button at 5280.
constexpr float kFlagLeft = 120, kFlagStep = 720, kFlagTop = 240;
constexpr float kFlagWidth = 555, kFlagHeight = 375;
constexpr float kButtonTop = 180, kButtonWidth = 1335, kButtonHeight = 375;
constexpr float kOkLeft = 5280, kEscLeft = 6840;

// The flag proper is a 34 x 22 picture inside its 37 x 25 box.
constexpr double kBoxW = 37, kBoxH = 25, kFlagW = 34, kFlagH = 22;

} // namespace

FlagPicture::FlagPicture(int language, QWidget *parent) : QAbstractButton(parent), language_(language)
{
    setObjectName(QStringLiteral("Picture1_%1").arg(language));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setCheckable(true);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onClick)
            onClick(language_);
    });
}

void FlagPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kFaceColour);
    double sx = width() / kBoxW, sy = height() / kBoxH;
    // The inset of 1.5 is half the difference between box and flag, (37 - 34) / 2 and (25 - 22) /
    // 2. At the design size of 37 x 25 pixels both scales are 1 and the flag's rectangle is 33 x
    // 21.
    QRectF flagRect(1.5 * sx, 1.5 * sy, (kFlagW - 1) * sx, (kFlagH - 1) * sy);
    paintFlag(p, language_, flagRect);
    if (marked()) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so the
        // right and bottom edges are pulled in to stay inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // Leaves one clear pixel inside the selection border, so that a flag both marked and
        // focused shows two separate frames.
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void FlagPicture::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (onStep)
            onStep(language_, -1);
        // Returns without calling the base class, whose own arrow handling would move the focus as
        // well.
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (onStep)
            onStep(language_, 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The flag with the focus is the one meant; the window's OK follows.
        if (onClick)
            onClick(language_);
        // Key events start out accepted; ignoring this one passes it up to the dialog, which then
        // presses its default button, OK.
        e->ignore();
        return;
    default:
        // Space clicks the button; Escape goes on to the window (ESC).
        QAbstractButton::keyPressEvent(e);
    }
}

LanguageWindow::LanguageWindow(Model &model, Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model), platform_(platform)
{
    setObjectName(QStringLiteral("FrmLING"));
    setWindowTitle(qs(model_.text("SELLING")));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    // The program's font in bold; the layout is scaled for that font.
    QFont f = QApplication::font();
    f.setBold(true);
    setFont(f);
    setFixedSize(twipsToPixels(kClientWidth, this), twipsToPixels(kClientHeight, this));

    auto button = [this](const char *name, const char *key, float left) {
        auto *b = new QPushButton(qs(model_.text(key)), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twipsRect(left, kButtonTop, kButtonWidth, kButtonHeight, this));
        QPalette bp = b->palette();
        bp.setColor(QPalette::Button, kFaceColour);
        b->setPalette(bp);
        return b;
    };
    cmdok_ = button("cmdok", "POK", kOkLeft);
    cmdesc_ = button("cmdesc", "PANNULLA", kEscLeft);
    connect(cmdok_, &QPushButton::clicked, this, &LanguageWindow::confirm);
    connect(cmdesc_, &QPushButton::clicked, this, [this] {
        model_.escflag = kFlagTrue;
        reject();
    });

    for (int d = 0; d < 5; ++d) {
        auto *flag = new FlagPicture(d, this);
        // A first position only: setflags() moves the flags that are shown and closes the gaps.
        flag->setGeometry(twipsRect(kFlagLeft + kFlagStep * static_cast<float>(d), kFlagTop, kFlagWidth,
                                    kFlagHeight, this));
        flag->onClick = [this](int language) { choose(language); };
        flag->onStep = [this](int from, int direction) { step(from, direction); };
        flag->setAccessibleName(qs(model_.text("LINGNAM" + std::to_string(d))));
        flags_[static_cast<std::size_t>(d)] = flag;
    }
    setflags();
    langsel_ = initialLangsel(model_);
    markflag();
    // The keyboard starts on the marked flag (or the first one shown) and
    // runs through the flags before the buttons; Enter means OK.
    QWidget *previous = nullptr;
    for (FlagPicture *flag : flags_) {
        // The window itself is not on screen yet, so isVisible() would be false for every flag;
        // isVisibleTo asks whether the flag will show once the window does.
        if (!flag->isVisibleTo(this))
            continue;
        if (previous)
            setTabOrder(previous, flag);
        previous = flag;
    }
    if (previous) {
        setTabOrder(previous, cmdok_);
        setTabOrder(cmdok_, cmdesc_);
    }
    // The first shown flag takes the focus because nothing has it yet, and the marked flag then
    // takes it over. With flags 0, 2 and 3 shown and 2 marked, the focus goes to 0, then to 2, and
    // stays there.
    for (FlagPicture *flag : flags_)
        if (flag->isVisibleTo(this) && (flag->marked() || !focusWidget()))
            flag->setFocus();
    cmdok_->setDefault(true);
    centerwin();
}

void LanguageWindow::setflags()
{
    float x = kFlagLeft;
    std::array<bool, 5> present = presentLanguages(model_);
    for (int d = 0; d < 5; ++d) {
        FlagPicture *flag = flags_[static_cast<std::size_t>(d)];
        // A missing language does not advance x, so the row has no holes: with languages 0, 2 and
        // 4 present, their flags stand at 120, 840 and 1560.
        if (!present[static_cast<std::size_t>(d)]) {
            flag->hide();
            continue;
        }
        flag->move(twipsToPixels(x, this), twipsToPixels(kFlagTop, this));
        flag->show();
        x += kFlagStep;
    }
}

void LanguageWindow::markflag()
{
    // Sets every flag, not just the new one. A click on a checkable button toggles it, so clicking
    // the marked flag would otherwise leave it unmarked.
    for (FlagPicture *flag : flags_)
        flag->setMarked(flag->language() == langsel_);
}

// Centres over the parent window when there is one, else on the primary screen.
void LanguageWindow::centerwin()
{
    QWidget *main = parentWidget();
    if (main) {
        QRect g = main->geometry();
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
        return;
    }
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        QRect g = s->availableGeometry();
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
    }
}

void LanguageWindow::choose(int language)
{
    langsel_ = language;
    markflag();
}

void LanguageWindow::step(int from, int direction)
{
    // The next flag shown in that direction, round from the last to the first.
    for (int i = 1; i <= 5; ++i) {
        // Adding 5 before the second remainder keeps the index positive, since % in C++ can give a
        // negative result: from 0 with direction -1, -1 becomes 4, and from 4 with direction 1, 5
        // becomes 0. The fifth step lands on the starting flag, so a lone flag chooses itself
        // again.
        FlagPicture *flag = flags_[static_cast<std::size_t>(((from + direction * i) % 5 + 5) % 5)];
        if (flag->isVisibleTo(this)) {
            choose(flag->language());
            // The focus follows the choice, so the next arrow key counts from this flag.
            flag->setFocus();
            return;
        }
    }
}

void LanguageWindow::confirm()
{
    // Must come before accept(), since done() leaves the model alone for an accepted window.
    storeLanguageChoice(model_, platform_, langsel_);
    accept();
}

void LanguageWindow::done(int result)
{
    // ESC, the Escape key and the close box all end here; OK has already
    // recorded its result.
    if (result == QDialog::Rejected) {
        model_.escflag = 0;
        model_.lingresult = 1;
    }
    QDialog::done(result);
}

int showLanguageWindow(Model &model, Platform &platform, QWidget *parent)
{
    // Cleared before the window opens, so that a result from an earlier visit cannot be taken for
    // this one.
    model.lingresult = 0;
    LanguageWindow w(model, platform, parent);
    w.exec();
    return model.lingresult;
}

} // namespace marlune
