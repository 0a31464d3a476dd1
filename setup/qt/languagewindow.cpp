#include "setup/qt/languagewindow.h"

#include "files/language.h"
#include "platform/qt/qtplatform.h"
#include "ui/common/twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QApplication>
#include <QPushButton>
#include <QScreen>

namespace marlune {

namespace {

// Design positions in twips.
constexpr float kClientWidth = 8280, kClientHeight = 810;
constexpr float kFlagLeft = 120, kFlagStep = 720, kFlagTop = 240;
constexpr float kFlagWidth = 555, kFlagHeight = 375;
constexpr float kButtonTop = 180, kButtonWidth = 1335, kButtonHeight = 375;
constexpr float kOkLeft = 5280, kEscLeft = 6840;

// The flag proper is a 34 x 22 picture inside its 37 x 25 box.
constexpr double kBoxW = 37, kBoxH = 25, kFlagW = 34, kFlagH = 22;

void verticalBands(QPainter &p, const QRectF &r, std::initializer_list<QColor> colours)
{
    double w = r.width() / static_cast<double>(colours.size());
    double x = r.left();
    for (const QColor &c : colours) {
        p.fillRect(QRectF(x, r.top(), w, r.height()), c);
        x += w;
    }
}

void horizontalBands(QPainter &p, const QRectF &r, std::initializer_list<std::pair<QColor, double>> bands)
{
    double total = 0;
    for (auto &b : bands)
        total += b.second;
    double y = r.top();
    for (auto &[c, share] : bands) {
        double h = r.height() * share / total;
        p.fillRect(QRectF(r.left(), y, r.width(), h), c);
        y += h;
    }
}

void unionFlag(QPainter &p, const QRectF &r)
{
    const QColor blue(1, 33, 105), red(200, 16, 46);
    p.fillRect(r, blue);
    p.save();
    p.setClipRect(r);
    double unit = r.height() / 30.0;
    QPen pen(Qt::white, 6 * unit);
    p.setPen(pen);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    pen.setColor(red);
    pen.setWidthF(2 * unit);
    p.setPen(pen);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    QPointF c = r.center();
    p.fillRect(QRectF(c.x() - 5 * unit, r.top(), 10 * unit, r.height()), Qt::white);
    p.fillRect(QRectF(r.left(), c.y() - 5 * unit, r.width(), 10 * unit), Qt::white);
    p.fillRect(QRectF(c.x() - 3 * unit, r.top(), 6 * unit, r.height()), red);
    p.fillRect(QRectF(r.left(), c.y() - 3 * unit, r.width(), 6 * unit), red);
    p.restore();
}

void paintFlag(QPainter &p, int language, const QRectF &r)
{
    switch (language) {
    case 0: verticalBands(p, r, {QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)}); break;
    case 1: unionFlag(p, r); break;
    case 2: verticalBands(p, r, {QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)}); break;
    case 3: horizontalBands(p, r, {{Qt::black, 1}, {QColor(221, 0, 0), 1}, {QColor(255, 206, 0), 1}}); break;
    case 4: horizontalBands(p, r, {{QColor(198, 11, 30), 1}, {QColor(255, 196, 0), 2}, {QColor(198, 11, 30), 1}}); break;
    default: break;
    }
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

} // namespace

FlagPicture::FlagPicture(int language, QWidget *parent) : QWidget(parent), language_(language)
{
    setObjectName(QStringLiteral("Picture1_%1").arg(language));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void FlagPicture::setMarked(bool marked)
{
    if (marked_ == marked)
        return;
    marked_ = marked;
    update();
}

void FlagPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kFaceColour);
    double sx = width() / kBoxW, sy = height() / kBoxH;
    QRectF flagRect(1.5 * sx, 1.5 * sy, (kFlagW - 1) * sx, (kFlagH - 1) * sy);
    paintFlag(p, language_, flagRect);
    if (marked_) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void FlagPicture::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Space:
        if (onClick)
            onClick(language_);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (onStep)
            onStep(language_, -1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (onStep)
            onStep(language_, 1);
        return;
    default:
        // Enter and Escape go on to the window: OK and ESC.
        QWidget::keyPressEvent(e);
    }
}

void FlagPicture::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    update();
}

void FlagPicture::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    update();
}

void FlagPicture::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
        onClick(language_);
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
    for (FlagPicture *flag : flags_)
        flag->setMarked(flag->language() == langsel_);
}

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
        FlagPicture *flag = flags_[static_cast<std::size_t>(((from + direction * i) % 5 + 5) % 5)];
        if (flag->isVisibleTo(this)) {
            choose(flag->language());
            flag->setFocus();
            return;
        }
    }
}

void LanguageWindow::confirm()
{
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
    model.lingresult = 0;
    LanguageWindow w(model, platform, parent);
    w.exec();
    return model.lingresult;
}

} // namespace marlune
