// The connection and label sheets of the largest installation the tables can
// describe: the count passes the print window runs when it opens, and a
// count followed by printing every sheet of both kinds into PDF files.

#include "model/addresses.h"
#include "platform/qt/paintersurface.h"
#include "print/core/sheetrun.h"
#include "print/qt/lineprinter.h"
#include "print/qt/sheetdrivers.h"
#include "tests/support/installations.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace marlune;

std::unique_ptr<Model> largestProject()
{
    auto m = std::make_unique<Model>();
    testing::largestInstallation(*m);
    m->prffile = "LARGEST.PRF";
    refreshlists(*m, ListRefresh::Recompute);
    assignFurtherBodies(*m);
    return m;
}

// Prints into a PDF file, the document begun at the first page.
class PdfTargets : public SheetTargets {
public:
    // Format and file name are set here because Qt wants both settled before painting on the
    // printer begins.
    explicit PdfTargets(const QString &path) : printer_(QPrinter::HighResolution)
    {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(path);
    }
    // The first call opens the print job and the surface that draws with its painter. Later calls
    // return the same surface, so all pages land in one document.
    DrawingSurface &paper() override
    {
        if (!paper_) {
            job_ = std::make_unique<PrinterJob>(printer_);
            paper_ = std::make_unique<PainterSurface>(job_->painter(), printer_);
        }
        return *paper_;
    }
    void finish()
    {
        // The surface draws through the job's painter, so it goes first. When no page was ever
        // asked for there is no job, and nothing is done.
        paper_.reset();
        if (job_)
            job_->finish();
    }

private:
    // Members are destroyed in reverse order: surface, then job, then printer. Each one thus goes
    // before the object it was built on, so keep this order.
    QPrinter printer_;
    std::unique_ptr<PrinterJob> job_;
    std::unique_ptr<PainterSurface> paper_;
};

// The variables a sheet run works on. They outlive the single run, so a print run gets the totals
// of the count before it and the counters can read them afterwards.
struct Vars {
    int noprint = 0, connsheets = 0, labelsheets = 0;
    std::string errtag;
};

// Counting draws nothing, so both runs get a null target and no PDF is opened.
void BM_CountSheets(benchmark::State &state)
{
    const auto m = largestProject();
    const SheetEnv env{*m, modelTexts(*m), painterTextMeasure(), "  (1/2/26)", true};
    Vars v;
    for (auto _ : state) {
        runSheets(SheetBook::Connection, kCountSheets, env, {v.noprint, v.connsheets, v.errtag}, nullptr);
        runSheets(SheetBook::Label, kCountSheets, env, {v.noprint, v.labelsheets, v.errtag}, nullptr);
    }
    state.counters["connection_sheets"] = v.connsheets;
    state.counters["label_sheets"] = v.labelsheets;
}
BENCHMARK(BM_CountSheets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CountAndPrintEverySheet(benchmark::State &state)
{
    const auto m = largestProject();
    const SheetEnv env{*m, modelTexts(*m), painterTextMeasure(), "  (1/2/26)", true};
    // Removes itself with the PDF files at the end of the benchmark. Every iteration writes to the
    // same two file names.
    QTemporaryDir dir;
    Vars v;
    int pages = 0;
    for (auto _ : state) {
        // Starts again in each iteration, so the counter gives the pages of one full print and not
        // the sum of all iterations.
        pages = 0;
        runSheets(SheetBook::Connection, kCountSheets, env, {v.noprint, v.connsheets, v.errtag}, nullptr);
        runSheets(SheetBook::Label, kCountSheets, env, {v.noprint, v.labelsheets, v.errtag}, nullptr);
        PdfTargets conn(dir.filePath(QStringLiteral("connections.pdf")));
        pages += runSheets(SheetBook::Connection, kPrintEverySheet, env, {v.noprint, v.connsheets, v.errtag}, &conn).pagesPrinted;
        // Ending the job inside the loop makes the time for completing the PDF part of the
        // measurement.
        conn.finish();
        PdfTargets labels(dir.filePath(QStringLiteral("labels.pdf")));
        pages += runSheets(SheetBook::Label, kPrintEverySheet, env, {v.noprint, v.labelsheets, v.errtag}, &labels).pagesPrinted;
        labels.finish();
    }
    state.counters["pages"] = pages;
    state.counters["connection_sheets"] = v.connsheets;
    state.counters["label_sheets"] = v.labelsheets;
}
BENCHMARK(BM_CountAndPrintEverySheet)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// A main of its own is needed because QPrinter and text drawing require a QGuiApplication. The
// offscreen platform must be chosen before that object exists; it lets the benchmark run without a
// display, and a platform already set in the environment is kept.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
