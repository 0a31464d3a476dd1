#include "print/qt/sheetdrivers.h"

#include "platform/qt/paintersurface.h"
#include "platform/qt/qtplatform.h"
#include "print/core/sheetrun.h"
#include "print/qt/lineprinter.h"
#include "print/qt/printwindow.h"
#include "ui/common/twips.h"

#include <QFontMetricsF>
#include <QLabel>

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

// The window's canvas and the print window's printer, each taken when the
// run first draws on it; the printed document is aborted when the run does
// not reach finish().
class WindowSheetTargets : public SheetTargets {
public:
    // The printed document is titled `document`, a single sheet with its number.
    WindowSheetTargets(PrintWindow &w, PrintDocument document, int sheet) : w_(w), document_(document), sheet_(sheet)
    {
    }

    DrawingSurface *window() override
    {
        if (!screen_) {
            PrintCanvas *canvas = w_.canvas();
            const double perTwip = twipsToPixels(14400, canvas) / 14400.0;
            screen_ = std::make_unique<PainterSurface>(canvas->image(), perTwip);
        }
        return screen_.get();
    }

    DrawingSurface &paper() override
    {
        if (!paper_) {
            if (!w_.ensurePrinterReady(document_, sheet_))
                throw PrintDeclined{};
            job_ = std::make_unique<PrinterJob>(w_.printer());
            paper_ = std::make_unique<PainterSurface>(
                job_->painter(), w_.printer(), drawingScale(job_->page(), kDrawingWidthTwips, kDrawingHeightTwips));
        }
        return *paper_;
    }

    // Ends the window's drawing and the document.
    void finish()
    {
        if (screen_) {
            screen_.reset();
            w_.canvas()->update();
        }
        if (job_) {
            paper_.reset();
            job_->finish();
        }
    }

private:
    PrintWindow &w_;
    PrintDocument document_;
    int sheet_;
    std::unique_ptr<PainterSurface> screen_;
    std::unique_ptr<PrinterJob> job_;
    std::unique_ptr<PainterSurface> paper_; // before job_ goes
};

QFont labelFont(const SurfaceFont &f)
{
    QFont q(QString::fromStdString(f.name));
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    return q;
}

// What a run changes on the window and gives back however it ends: the
// measuring label's font and the menus.
class RunScope {
public:
    RunScope(PrintWindow &w, const SurfaceFont &screenFont) : w_(w), kept_(w.measureLabel()->font())
    {
        w_.measureLabel()->setFont(labelFont(screenFont));
        w_.setMenusVisible(false);
    }
    ~RunScope()
    {
        w_.measureLabel()->setFont(kept_);
        w_.setMenusVisible(true);
    }
    RunScope(const RunScope &) = delete;
    RunScope &operator=(const RunScope &) = delete;

private:
    PrintWindow &w_;
    QFont kept_;
};

void runBook(PrintWindow &w, SheetBook book, SheetRun run)
{
    PrintWindowState &st = w.state();
    int &total = book == SheetBook::Connection ? st.connsheets : st.labelsheets;
    const SheetEnv env{w.model(), w.texts(), painterTextMeasure(), st.prndate, w.connectorNumbering()};
    SheetRunOutcome outcome;
    {
        RunScope scope(w, screenFontOf(book));
        BusyPointer busy(w.platform());
        const PrintDocument document =
            book == SheetBook::Connection ? PrintDocument::ConnectionSheets : PrintDocument::LabelSheets;
        // A sheet printed alone gives its number to the document; 0 when every sheet is.
        WindowSheetTargets targets(w, document, run.action == SheetRun::Action::PrintOne ? run.sheet : 0);
        try {
            outcome = runSheets(book, run, env, {st.noprint, total, st.errtag}, &targets);
            targets.finish();
        } catch (const PrintDeclined &) {
            return; // nothing is printed; the document was never begun
        }
        if (outcome.clearWindow)
            w.canvas()->clear();
    }
    if (outcome.warnOutOfRange)
        w.platform().message(w.model().text("PRNSHRNG"), MsgButtons::Ok, MsgIcon::Warning, kProgramName);
    if (outcome.status == SheetRunOutcome::NothingToPrint)
        w.platform().message(w.model().text("PRNSHEMP"), MsgButtons::Ok, MsgIcon::Information, kProgramName);
}

} // namespace

void prnconnsheets(PrintWindow &window, SheetRun run) { runBook(window, SheetBook::Connection, run); }
void prnlabelsheets(PrintWindow &window, SheetRun run) { runBook(window, SheetBook::Label, run); }

} // namespace marlune
