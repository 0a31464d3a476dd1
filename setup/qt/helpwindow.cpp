/*
 * Shows one help topic as plain lines in a list of fixed size, centred on the primary screen. The
 * constructor does all the work: it picks a fixed-pitch font, builds the list and the close
 * button, and fills the list from the topic number in the model. That number is read once, so it
 * must be set before the window is created.
 */
#include "setup/qt/helpwindow.h"

#include "files/language.h"
#include "setup/core/layout.h"
#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/twips.h"
#include "setup/qt/mainwindow.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace marlune {

namespace {

// Compares a narrow letter with a wide one: equal advances mean fixed pitch. Measuring is needed
// because Qt silently substitutes another font for a missing family, so asking for a name does not
// prove that it was found.
bool monospaced(const QFont &f)
{
    QFontMetricsF m(f);
    return qFuzzyCompare(m.horizontalAdvance(QLatin1Char('i')), m.horizontalAdvance(QLatin1Char('W')));
}

// Courier New where it exists, else the first fixed-pitch font that does:
// help pages line their columns up with blanks.
QFont listFont()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(9.75);
    if (monospaced(f))
        return f;
    for (const char *family : {"Liberation Mono", "DejaVu Sans Mono", "Nimbus Mono PS"}) {
        QFont alt(QString::fromLatin1(family));
        alt.setPointSizeF(9.75);
        if (monospaced(alt))
            return alt;
    }
    // Last resort, taken without measuring: the font the system itself names as its fixed-pitch
    // one.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(9.75);
    return fixed;
}

} // namespace

HelpWindow::HelpWindow(const Model &model, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmHELP"));
    setWindowTitle(qs(std::string(kTitlePrefix) + kHelpTitleSuffix));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFaceColour);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setGeometry(twipsRect(0, 0, kDesignWidth, 6300, this));
    QPalette lp = list_->palette();
    lp.setColor(QPalette::Base, Qt::white);
    lp.setColor(QPalette::Text, Qt::black);
    list_->setPalette(lp);
    list_->setFont(listFont());

    cmdesc_ = new QPushButton(qs(model.text("PUSC")), this);
    cmdesc_->setObjectName(QStringLiteral("cmdesc"));
    cmdesc_->setGeometry(twipsRect(4020, 6360, 1335, 420, this));
    QPalette bp = cmdesc_->palette();
    bp.setColor(QPalette::Button, kFaceColour);
    cmdesc_->setPalette(bp);
    connect(cmdesc_, &QPushButton::clicked, this, &QDialog::close);

    sethelpwin();

    list_->clear();
    // Hidden while it fills, so that the list is not redrawn for each line added.
    list_->hide();
    const std::vector<std::string> lines = helpWindowLines(model, model.hlptopic);
    for (const std::string &line : lines)
        list_->addItem(qs(line));
    list_->show();
    // A screen reader names the page by its first line, the topic's heading.
    if (!lines.empty())
        nameAfter(list_, qs(lines.front()));
}

void HelpWindow::sethelpwin()
{
    // Always the design size in the middle of the screen, whatever the
    // window mode.
    setFixedSize(twipsToPixels(kDesignWidth, this), twipsToPixels(kDesignHeight, this));
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        QRect g = s->availableGeometry();
        // Half the spare space goes on each side: on an available area 1920 pixels wide starting
        // at 0, a window 800 wide gets its left edge at 560. Adding g.left() and g.top() allows
        // for a taskbar or panel at those edges.
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
    }
}

void showHelpWindow(const Model &model, QWidget *parent)
{
    // exec() returns only once the window is closed, so the window can live on the stack.
    HelpWindow w(model, parent);
    w.exec();
}

} // namespace marlune
