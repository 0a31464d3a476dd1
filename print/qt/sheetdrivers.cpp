#include "print/qt/sheetdrivers.h"

#include "platform/qt/paintersurface.h"
#include "platform/qt/qtplatform.h"
#include "print/core/sheetrun.h"
#include "print/qt/lineprinter.h"
#include "print/qt/printwindow.h"
#include "ui/common/twips.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include <map>
#include <memory>
#include <tuple>

namespace marlune {

TextMeasure painterTextMeasure()
{
    using Key = std::tuple<std::string, double, bool>;
    auto metrics = std::make_shared<std::map<Key, QFontMetricsF>>();
    return [metrics](const SurfaceFont &font, std::string_view text) {
        const Key key{font.name, font.size, font.bold};
        auto it = metrics->find(key);
        if (it == metrics->end())
            it = metrics->emplace(key, QFontMetricsF(twipsFont(font))).first;
        return it->second.horizontalAdvance(qs(std::string(text)));
    };
}

namespace {

// The user gave no file for a job that has no system printer.
struct PrintDeclined {};

// The print window's printer, taken when the run first draws on it; the
// printed document is aborted when the run does not reach finish().
class PrinterSheetTargets : public SheetTargets {
public:
    // The printed document is titled `document`, a single sheet with its number.
    PrinterSheetTargets(PrintWindow &w, PrintDocument document, int sheet) : w_(w), document_(document), sheet_(sheet)
    {
    }

    DrawingSurface &paper() override
    {
        if (!paper_) {
            if (!w_.ensurePrinterReady(document_, {.sheet = sheet_}))
                throw PrintDeclined{};
            job_ = std::make_unique<PrinterJob>(w_.printer());
            paper_ = std::make_unique<PainterSurface>(
                job_->painter(), w_.printer(), drawingScale(job_->page(), kDrawingWidthTwips, kDrawingHeightTwips));
        }
        return *paper_;
    }

    // Ends the document.
    void finish()
    {
        if (job_) {
            paper_.reset();
            job_->finish();
        }
    }

private:
    PrintWindow &w_;
    PrintDocument document_;
    int sheet_;
    std::unique_ptr<PrinterJob> job_;
    std::unique_ptr<PainterSurface> paper_; // before job_ goes
};

// A preview is the printed page itself at the screen's size: the sheet drawn
// as on paper, scaled as on paper, inside the printer's printable area, on a
// sheet of white paper of the printer's size. The builder sees what will
// come out, the whole page, and scrolls where the window is smaller.
class PageSheetTarget : public SheetTargets {
public:
    PageSheetTarget(const PageGeometry &page, double screenPerTwip) : page_(page), screenPerTwip_(screenPerTwip) {}

    DrawingSurface &paper() override
    {
        if (!surface_) {
            const double perPoint = screenPerTwip_ * kTwipsPerPoint;
            printable_ = QImage(std::max(1, static_cast<int>(std::lround(page_.printableWidth() * perPoint))),
                                std::max(1, static_cast<int>(std::lround(page_.printableHeight() * perPoint))),
                                QImage::Format_RGB32);
            printable_.fill(Qt::white);
            const double scale = drawingScale(page_, kDrawingWidthTwips, kDrawingHeightTwips);
            surface_ = std::make_unique<PainterSurface>(printable_, screenPerTwip_ * scale);
        }
        return *surface_;
    }

    // The grey the page lies on.
    static inline const QColor kDesk{160, 160, 160};

    // The page with the drawing at the printable area's place, on the
    // grey; a null image when nothing was drawn.
    QImage page()
    {
        if (!surface_)
            return {};
        surface_.reset();
        const double perPoint = screenPerTwip_ * kTwipsPerPoint;
        const int gap = static_cast<int>(std::lround(kPageGapTwips * screenPerTwip_));
        const QSize paper(static_cast<int>(std::lround(page_.paperWidth * perPoint)),
                          static_cast<int>(std::lround(page_.paperHeight * perPoint)));
        QImage image(paper + QSize(2 * gap, 2 * gap), QImage::Format_RGB32);
        image.fill(kDesk);
        QPainter p(&image);
        p.fillRect(QRect(QPoint(gap, gap), paper), Qt::white);
        p.drawImage(QPointF(gap + page_.left * perPoint, gap + page_.top * perPoint), printable_);
        return image;
    }

private:
    static constexpr double kTwipsPerPoint = 20;
    static constexpr double kPageGapTwips = 150; // the grey around the page
    PageGeometry page_;
    double screenPerTwip_;
    QImage printable_;
    std::unique_ptr<PainterSurface> surface_; // draws on printable_
};

// The menus are hidden while a run draws, and come back however it ends.
class HiddenMenus {
public:
    explicit HiddenMenus(PrintWindow &w) : w_(w) { w_.setMenusVisible(false); }
    ~HiddenMenus() { w_.setMenusVisible(true); }
    HiddenMenus(const HiddenMenus &) = delete;
    HiddenMenus &operator=(const HiddenMenus &) = delete;

private:
    PrintWindow &w_;
};

SheetEnv sheetEnv(PrintWindow &w)
{
    return SheetEnv{w.model(), w.texts(), painterTextMeasure(), w.state().prndate, w.connectorNumbering()};
}

void warnOutOfRange(PrintWindow &w, const SheetRunOutcome &outcome)
{
    if (outcome.warnOutOfRange)
        w.platform().message(w.model().text("PRNSHRNG"), MsgButtons::Ok, MsgIcon::Warning, kProgramName);
}

} // namespace

void previewSheetPage(PrintWindow &w, SheetBook book, int sheet)
{
    PrintWindowState &st = w.state();
    int &total = book == SheetBook::Connection ? st.connsheets : st.labelsheets;
    int noprint = 0;
    SheetRunOutcome outcome;
    QImage page;
    {
        HiddenMenus hidden(w);
        BusyPointer busy(w.platform());
        PageSheetTarget target(pageGeometry(w.printer()), twipsToPixels(14400, w.canvas()) / 14400.0);
        // The preview is the sheet printed alone, on an image of the page.
        outcome = runSheets(book, printOneSheet(sheet), sheetEnv(w), {noprint, total, st.errtag}, &target);
        page = target.page();
    }
    if (!page.isNull())
        w.canvas()->showPage(page, PageSheetTarget::kDesk);
    warnOutOfRange(w, outcome);
}

namespace {

void runBook(PrintWindow &w, SheetBook book, SheetRun run)
{
    PrintWindowState &st = w.state();
    int &total = book == SheetBook::Connection ? st.connsheets : st.labelsheets;
    SheetRunOutcome outcome;
    int noprint = 0; // the run's own: it counts or prints
    {
        HiddenMenus hidden(w);
        BusyPointer busy(w.platform());
        const PrintDocument document =
            book == SheetBook::Connection ? PrintDocument::ConnectionSheets : PrintDocument::LabelSheets;
        // A sheet printed alone gives its number to the document; 0 when every sheet is.
        PrinterSheetTargets targets(w, document, run.action == SheetRun::Action::PrintOne ? run.sheet : 0);
        try {
            outcome = runSheets(book, run, sheetEnv(w), {noprint, total, st.errtag}, &targets);
            targets.finish();
        } catch (const PrintDeclined &) {
            return; // nothing is printed; the document was never begun
        }
        // Printing every sheet or counting them leaves no preview on the window;
        // a sheet printed alone is the one previewed.
        if (run.action != SheetRun::Action::PrintOne)
            w.canvas()->clear();
    }
    warnOutOfRange(w, outcome);
    if (outcome.status == SheetRunOutcome::NothingToPrint)
        w.platform().message(w.model().text("PRNSHEMP"), MsgButtons::Ok, MsgIcon::Information, kProgramName);
}

} // namespace

void prnconnsheets(PrintWindow &window, SheetRun run) { runBook(window, SheetBook::Connection, run); }
void prnlabelsheets(PrintWindow &window, SheetRun run) { runBook(window, SheetBook::Label, run); }

} // namespace marlune
