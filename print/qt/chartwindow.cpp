#include "print/qt/chartwindow.h"

#include "combinations/core/ctuchart.h"
#include "model/cells.h"
#include "platform/qt/paintersurface.h"
#include "platform/qt/qtplatform.h"
#include "print/core/printwindowlogic.h"
#include "print/core/reportdriver.h"
#include "print/qt/lineprinter.h"
#include "print/qt/printwindow.h"
#include "setup/core/layout.h"
#include "ui/common/twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLocale>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace marlune {

ChartWindow::ChartWindow(Model &model, Platform &platform, QPrinter &printer, ChartSelection selection,
                         std::function<bool()> printerReady, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model), platform_(platform), printer_(printer), printerReady_(std::move(printerReady)),
      selection_(selection)
{
    setObjectName(QStringLiteral("frmCTUP"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    canvas_ = new PrintCanvas(this);
    layout->addWidget(canvas_);
    setWindowTitle(shownText({std::string(kTitlePrefix) + model_.text("PRCOMCTU") + "  -  ", model_.prffile}));
    layoutctup();
}

ChartWindow::~ChartWindow() = default;

void ChartWindow::layoutctup() { placeFixedWindow(this, model_, kDesignHeight); }

QImage ChartWindow::drawing() const
{
    return canvas_->isBlank() ? QImage() : canvas_->image().copy();
}

void ChartWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    startOnce();
}

void ChartWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        startOnce();
}

void ChartWindow::startOnce()
{
    // The run starts from the event loop once the window is up; a second
    // activation, also one during the run's own yields, starts nothing.
    if (started_)
        return;
    started_ = true;
    QTimer::singleShot(0, this, [this] { run(); });
}

void ChartWindow::run()
{
    if (ran_)
        return;
    ran_ = true;
    started_ = true;
    running_ = true;
    stop_ = false;
    const QDate today = QDate::currentDate();
    const char sep = dateSeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
    const std::string chartdate = chartDateText(today.day(), today.month(), today.year(), sep);
    const std::vector<ChartJob> jobs = chartJobs(model_, selection_.group, selection_.body);

    // Nothing to chart: no printer is asked and no document begun.
    const bool anyChart = std::any_of(jobs.begin(), jobs.end(), [&](const ChartJob &j) {
        return !groupChart(model_, j.body, j.group, chartdate).empty();
    });
    std::unique_ptr<PrinterJob> job;
    try {
        if (anyChart && printerReady_ && printerReady_())
            job = std::make_unique<PrinterJob>(printer_);
        for (std::size_t i = 0; anyChart && i < jobs.size() && !stop_; ++i) {
            platform_.setBusy(true);
            canvas_->clear();
            QCoreApplication::processEvents();
            if (onYield)
                onYield(static_cast<int>(i));
            if (stop_) {
                platform_.setBusy(false);
                break;
            }
            const GroupChart chart = groupChart(model_, jobs[i].body, jobs[i].group, chartdate);
            if (chart.empty()) {
                platform_.setBusy(false);
                continue;
            }
            {
                const double devicePerTwip = twipsToPixels(1440.0f, this) / 1440.0;
                PainterSurface window(canvas_->image(), devicePerTwip);
                drawChartOnWindow(window, chart);
            }
            canvas_->repaint();
            ++drawn_;
            if (job) {
                // Each chart after the first begins on a page of its own,
                // drawn at the scale its own extent needs.
                if (printed_ > 0)
                    job->newPage();
                DrawingExtent extent;
                {
                    PainterSurface measuring(job->painter(), printer_);
                    extent = printedChartExtent(measuring, chart);
                }
                PainterSurface paper(job->painter(), printer_, drawingScale(job->page(), extent.width, extent.height));
                if (!printChart(paper, chart))
                    throw PrintFailure(kPrinterErrorNumber, "the printer refused a new page");
                ++printed_;
            }
            platform_.setBusy(false);
        }
        // A document without a chart is dropped (the job aborts when it goes).
        if (job && printed_ > 0)
            job->finish();
    } catch (const PrintFailure &e) {
        failure_ = e.number();
    }
    const bool printing = job != nullptr;
    job.reset();
    platform_.setBusy(false);
    running_ = false;
    // Charts drawn without a document stay on the window for the builder to
    // look at, unless the run was already ended; Enter or the close box then
    // closes the window.
    if (!printing && drawn_ > 0 && failure_ == 0 && !stop_)
        return;
    canvas_->clear();
    accept();
}

void ChartWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // During the run Enter ends it after the charts already printed.
        if (running_) {
            stop_ = true;
            return;
        }
        canvas_->clear();
        accept();
    }
    // Every other key does nothing.
}

void ChartWindow::closeEvent(QCloseEvent *event)
{
    if (running_) {
        // The run closes the window when it has ended the document.
        stop_ = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ChartWindow::reject()
{
    if (running_) {
        stop_ = true;
        return;
    }
    QDialog::reject();
}

void showChartWindow(PrintWindow &window, ChartSelection selection)
{
    int failure = 0;
    {
        ChartWindow w(window.model(), window.platform(), window.printer(), selection,
                      [&window, selection] {
                          return window.ensurePrinterReady(PrintDocument::Charts, chartDocumentPart(selection));
                      },
                      &window);
        w.exec();
        failure = w.failure();
    }
    if (failure != 0)
        throw PrintFailure(failure, "the charts could not be printed");
}

} // namespace marlune
