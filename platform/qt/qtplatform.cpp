#include "platform/qt/qtplatform.h"

#include "model/textform.h"
#include "platform/core/messagetext.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <memory>

namespace marlune {

QString qs(const std::string &bytes) { return QString::fromStdString(cp1252ToUtf8(bytes)); }

std::string bytesOf(const QString &text) { return utf8ToCp1252(text.toStdString()); }

QString pathText(const std::string &fsBytes) { return QFile::decodeName(QByteArray::fromStdString(fsBytes)); }

QString shownText(const NamedText &t) { return qs(t.text) + pathText(t.name); }

std::string pathBytes(const QString &path) { return QFile::encodeName(path).toStdString(); }

namespace {

// The dialog shows the patterns itself after the description, so a
// description that already ends with its patterns in brackets ("Projects
// (*.PRF)") would show them twice: that part is left to the dialog.
QString withoutPatternList(const QString &description)
{
    QString d = description.trimmed();
    if (d.endsWith(QLatin1Char(')'))) {
        const qsizetype open = d.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            d = d.left(open).trimmed();
    }
    return d;
}

} // namespace

QStringList qtNameFilters(const std::string &pairs)
{
    QStringList parts = qs(pairs).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList globs;
        for (const QString &g : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QString t = g.trimmed();
            globs << t;
            // Linux names are case-sensitive; projects come from Windows
            // machines in either case.
            if (t.toUpper() != t)
                globs << t.toUpper();
            if (t.toLower() != t)
                globs << t.toLower();
        }
        globs.removeDuplicates();
        filters << QStringLiteral("%1 (%2)")
                       .arg(withoutPatternList(parts[i]), globs.join(QLatin1Char(' ')))
                       .trimmed();
    }
    return filters;
}

bool applyQtLanguage(char digit)
{
    static std::unique_ptr<QTranslator> current;
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    static const char *const codes[5] = {"it", "en", "fr", "de", "es"};
    if (digit < '0' || digit > '4')
        digit = '0';
    // Dates, numbers and month names the way the chosen language writes
    // them, whatever the machine's own settings.
    QLocale::setDefault(QLocale(QLatin1String(codes[digit - '0'])));
    auto translator = std::make_unique<QTranslator>();
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + QLatin1String(codes[digit - '0']), dir))
        return false;
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    return true;
}

namespace {

// The message of a box, shown exactly as it is written: its lines wrap at
// blanks, and a name or a path longer than a line wraps inside itself, so
// that nothing is cut at the right edge and no character is added (a
// screen reader reads the text as written, a name copied from the box is
// the file's name).
class MessageText : public QLabel {
public:
    MessageText(const QString &text, QWidget *parent) : QLabel(text, parent)
    {
        setObjectName(QStringLiteral("marlune_msgbox_text"));
        setTextFormat(Qt::PlainText);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        const QMargins m = contentsMargins();
        QTextLayout layout;
        return layOut(layout, width - m.left() - m.right()) + m.top() + m.bottom();
    }

    // As wide as the longest line, up to a comfortable reading width.
    QSize minimumSizeHint() const override
    {
        constexpr int kReadingWidthInCharacters = 64;
        int longest = 0;
        for (const QString &line : shownText().split(QChar::LineSeparator))
            longest = std::max(longest, fontMetrics().horizontalAdvance(line));
        const QMargins m = contentsMargins();
        const int width = std::min(longest + 1, fontMetrics().averageCharWidth() * kReadingWidthInCharacters) +
                          m.left() + m.right();
        return {width, heightForWidth(width)};
    }

    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect room = contentsRect();
        QTextLayout layout;
        layOut(layout, room.width());
        layout.draw(&painter, room.topLeft());
    }

private:
    // The messages break their lines with CR, LF or both.
    QString shownText() const
    {
        QString shown = text();
        shown.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
        shown.replace(QLatin1Char('\r'), QChar(QChar::LineSeparator));
        shown.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
        return shown;
    }

    // Lines of the given width, broken at blanks where possible and
    // anywhere else where not; returns the height they take.
    int layOut(QTextLayout &layout, int width) const
    {
        layout.setText(shownText());
        layout.setFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(width, 1));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        return static_cast<int>(std::ceil(y));
    }
};

// The box keeps its own label with the text as it is (for its copy command
// and its text()), hidden, and shows the text in a MessageText in its place.
void showWrappedText(QMessageBox &box, const QString &text)
{
    auto *own = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!own || !grid || grid->indexOf(own) < 0)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(own), &row, &column, &rows, &columns);
    own->hide();
    grid->addWidget(new MessageText(text, &box), row, column, rows, columns);
}

} // namespace

namespace {

// The window a box or a file dialog is raised over, with the control that
// had the focus there. Under a window manager the focus does not always go
// back to it when the box closes: it may stay with the manager itself, and
// every key the builder types is lost until a click. So the window is made
// active again and its control given the focus back, by the program.
class FocusReturn {
public:
    FocusReturn()
        : window_(QApplication::activeWindow() ? QApplication::activeWindow() : QApplication::activeModalWidget()),
          control_(window_ ? window_->focusWidget() : nullptr)
    {
    }
    ~FocusReturn()
    {
        if (!window_ || !window_->isVisible())
            return;
        window_->activateWindow();
        if (control_ && control_->isVisible() && control_->isEnabled())
            control_->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusReturn(const FocusReturn &) = delete;
    FocusReturn &operator=(const FocusReturn &) = delete;

    // The box's owner: centred over it, and above it on the screen.
    QWidget *window() const { return window_; }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> control_;
};

} // namespace

void prepareMessageBox(QMessageBox &box, const std::string &text, MsgButtons buttons, MsgIcon icon,
                       const std::string &title)
{
    box.setWindowTitle(qs(title.empty() ? std::string(kProgramName) : title));
    box.setTextFormat(Qt::PlainText);
    // A name out of a damaged file may be of any length: the box shows it
    // shortened, never lays it out whole.
    const QString shown = qs(shownMessageText(text));
    box.setText(shown);
    switch (icon) {
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    showWrappedText(box, shown);
}

MsgResult QtPlatform::message(const std::string &text, MsgButtons buttons, MsgIcon icon,
                              const std::string &title)
{
    FocusReturn focus;
    QMessageBox box(focus.window());
    prepareMessageBox(box, text, buttons, icon, title);
    // A modal box must not show the hourglass over itself.
    bool wasBusy = busy_;
    if (wasBusy)
        setBusy(false);
    int r = box.exec();
    if (wasBusy)
        setBusy(true);
    switch (r) {
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: break;
    }
    // Closing a Yes/No box with its close button means No.
    if (buttons == MsgButtons::YesNo && r != QMessageBox::Yes)
        return MsgResult::No;
    if (buttons == MsgButtons::YesNoCancel || buttons == MsgButtons::OkCancel)
        return r == QMessageBox::Ok ? MsgResult::Ok : MsgResult::Cancel;
    return MsgResult::Ok;
}

void QtPlatform::beep() { QApplication::beep(); }

void QtPlatform::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Qt's own file dialog opens small, and the headers and cells of its
// detail view are cut in the longer languages ("Ultima modifica", "Ultima
// modificacion", a type such as "plain text document"): each column gets
// the room of its header and of its widest cell, and the dialog grows
// until its columns fit beside the places panel. It runs again whenever a
// folder's files have come in. A native dialog sizes itself.
static void fitDetailColumns(QFileDialog &dlg)
{
    auto *view = dlg.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView *header = view->header();
    int columns = 0;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const int before = header->sectionSize(i);
        view->resizeColumnToContents(i);
        header->resizeSection(i, std::max({before, header->sectionSize(i), header->sectionSizeHint(i)}));
        columns += header->sectionSize(i);
    }
    const int room = view->viewport()->width();
    if (columns > room)
        dlg.resize(dlg.width() + columns - room, dlg.height());
}

namespace {

// The dialog's dates written the way the chosen language writes them: Qt's
// file model writes them in the machine's own settings, so a program
// speaking Italian on an English machine showed English dates.
class LanguageDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kDateColumn = 3; // name, size, type, date
};

} // namespace

static QString dialogStart(const FileDialogRequest &req)
{
    QString dir = pathText(req.initialDir);
    if (!req.initialName.empty())
        return dir.isEmpty() ? pathText(req.initialName) : dir + QLatin1Char('/') + pathText(req.initialName);
    return dir;
}

std::string QtPlatform::runFileDialog(const FileDialogRequest &req, bool save)
{
    FocusReturn focus;
    QFileDialog dlg(focus.window(), qs(req.title), dialogStart(req));
    if (save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!req.confirmOverwrite)
            dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(req.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!req.acceptLabel.empty())
        dlg.setLabelText(QFileDialog::Accept, qs(req.acceptLabel));
    QStringList filters = qtNameFilters(req.filter);
    dlg.setNameFilters(filters);
    if (req.filterIndex >= 1 && req.filterIndex <= filters.size())
        dlg.selectNameFilter(filters[req.filterIndex - 1]);
    // Qt's own dialog only; a native dialog writes its dates itself.
    dlg.setProxyModel(new LanguageDates(&dlg));
    // The columns are measured once the dialog has laid itself out, and
    // again when a folder's files have come in.
    QTimer::singleShot(0, &dlg, [&dlg] { fitDetailColumns(dlg); });
    if (auto *files = dlg.findChild<QFileSystemModel *>())
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &dlg, [&dlg] { fitDetailColumns(dlg); });
    // The dialog must not show the hourglass over itself.
    bool wasBusy = busy_;
    if (wasBusy)
        setBusy(false);
    std::string chosen;
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        chosen = pathBytes(dlg.selectedFiles().first());
    if (wasBusy)
        setBusy(true);
    return chosen;
}

std::string QtPlatform::openFile(const FileDialogRequest &req) { return runFileDialog(req, false); }

std::string QtPlatform::saveFile(const FileDialogRequest &req) { return runFileDialog(req, true); }

} // namespace marlune
