/*
 * Shows a snapshot of address details in a modal dialog that only displays, built completely in
 * the constructor. The data is gathered once, before the widgets, and is not refreshed while the
 * window is open. Six lists stand three to a frame, and the list index alone gives both places: n
 * / 3 is the frame and n % 3 the column. A third frame carries the summary and is hidden when the
 * data has none to show.
 */
#include "combinations/qt/addressdetailwindow.h"

#include "platform/qt/qtplatform.h"
#include "setup/core/layout.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/twips.h"

#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace marlune {

namespace {

// Inside each list frame: names, first and last address side by side.
constexpr float kListTop = 320, kListHeight = 4900;
constexpr float kNameWidth = 2500, kAddressWidth = 800;

// Each item adds one row to all three lists, so equal row numbers belong to the same item. Leaving
// out an empty address here would shift the rows below it against their names.
void fill(QListWidget *names, QListWidget *first, QListWidget *last, const std::vector<DetailItem> &items)
{
    for (const DetailItem &i : items) {
        names->addItem(qs(i.name));
        first->addItem(qs(i.first));
        last->addItem(qs(i.last));
    }
}

} // namespace

AddressDetailWindow::AddressDetailWindow(Model &m, QWidget *parent) : QDialog(parent), detail_(buildAddressDetail(m))
{
    setObjectName(QStringLiteral("FrmADDET"));
    setModal(true);
    setWindowTitle(qs(detail_.caption));

    for (int f = 0; f < 3; ++f) {
        frames_[f] = new QGroupBox(this);
        frames_[f]->setObjectName(QStringLiteral("Frame%1").arg(f + 1));
    }
    frames_[0]->setGeometry(twipsRect(240, 150, 4450, 5350, this));
    frames_[1]->setGeometry(twipsRect(4895, 150, 4450, 5350, this));
    frames_[2]->setGeometry(twipsRect(240, 5600, 9105, 850, this));
    for (int n = 0; n < 6; ++n) {
        // List index 4, for example, goes to frame 4 / 3 = 1 and column 4 % 3 = 1, the first
        // addresses of the second frame.
        QGroupBox *frame = frames_[n / 3];
        auto *list = new QListWidget(frame);
        list->setObjectName(QStringLiteral("List%1").arg(n + 1));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setTextElideMode(Qt::ElideNone);
        const int role = n % 3;
        // The columns start at 120, 120 + 2500 + 40 = 2660 and 120 + 2500 + 800 + 80 = 3500 twips.
        // The last one ends at 4300, inside the frame's 4450; widening a column means checking
        // that sum again.
        const float left = role == 0 ? 120 : role == 1 ? 120 + kNameWidth + 40 : 120 + kNameWidth + kAddressWidth + 80;
        list->setGeometry(twipsRect(left, kListTop, role == 0 ? kNameWidth : kAddressWidth, kListHeight, this));
        // Nothing stays highlighted: a click only clears the selection.
        connect(list, &QListWidget::itemClicked, list, [list] { list->clearSelection(); });
        lists_[n] = list;
    }
    label1_ = new QLabel(frames_[2]);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont fixed(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint makes Qt look for another monospaced font, so
    // characters keep equal widths.
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFixedPitch(true);
    fixed.setPointSizeF(9.75);
    label1_->setFont(fixed);
    label1_->setTextFormat(Qt::PlainText);
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setGeometry(twipsRect(120, 280, 8865, 520, this));

    cmdesc_ = new QPushButton(qs(m.text("PUSC")), this);
    cmdesc_->setObjectName(QStringLiteral("cmdesc"));
    // Without this, QDialog could treat the button as its default and close the window on Return.
    cmdesc_->setAutoDefault(false);
    cmdesc_->setGeometry(twipsRect(7845, 6600, 1500, 420, this));
    connect(cmdesc_, &QPushButton::clicked, this, &QDialog::reject);

    fill(lists_[0], lists_[1], lists_[2], detail_.frame1);
    fill(lists_[3], lists_[4], lists_[5], detail_.frame2);
    // The titles must be set before the naming loop below, which reads them back from the frames.
    frames_[0]->setTitle(qs(detail_.frame1Caption));
    frames_[1]->setTitle(qs(detail_.frame2Caption));
    frames_[2]->setVisible(detail_.summaryShown);
    label1_->setVisible(detail_.summaryShown);
    label1_->setText(qs(detail_.summary));
    frames_[2]->setTitle(qs(detail_.summaryCaption));
    // The lists are named for screen readers by their frame and column, as
    // the main window's address lists are. The keyboards' frames have no
    // caption: their lists go by the window's, so the list of keyboard
    // names is not left without a name.
    static const char *const columnKeys[3] = {"", "LBDA", "LBA"};
    for (int n = 0; n < 6; ++n) {
        const QString frameCaption = frames_[n / 3]->title();
        nameAfterRow(lists_[n], frameCaption.isEmpty() ? windowTitle() : frameCaption, qs(m.text(columnKeys[n % 3])));
    }

    // Centred over the main window in every window mode, never maximised.
    resize(twipsToPixels(kDesignWidth, this), twipsToPixels(kDesignHeight, this));
    QRect over = parent ? parent->frameGeometry() : QRect();
    if (over.isEmpty())
        if (QScreen *s = QGuiApplication::primaryScreen())
            over = s->availableGeometry();
    // Uses the size set by resize() above, so the order matters. Without a parent the rectangle is
    // empty and the primary screen's available area takes its place.
    move(over.center() - QPoint(width() / 2, height() / 2));
    applyFaceColours(this);
}

void openAddressDetailWindow(Model &m, QWidget *parent)
{
    AddressDetailWindow w(m, parent);
    w.exec();
}

} // namespace marlune
