#pragma once
// What the print window tests share: a fresh model, recording platform and
// temporary folder for every test, the print window opened on them as on a
// system without a printer, and its printer sent into a PDF file of the
// folder.

#include "model/model.h"
#include "print/qt/printwindow.h"
#include "support/recordingplatform.h"
#include "support/tempdir.h"

#include <QPrinter>
#include <QString>

#include <memory>

namespace marlune::testing {

class PrintWindowFixture {
protected:
    std::unique_ptr<Model> m;
    std::unique_ptr<RecordingPlatform> p;
    std::unique_ptr<TempDir> dir;

    // Called by each test's init() and cleanup().
    void freshFixture()
    {
        m = std::make_unique<Model>();
        p = std::make_unique<RecordingPlatform>();
        dir = std::make_unique<TempDir>();
    }
    void dropFixture()
    {
        dir.reset();
        p.reset();
        m.reset();
    }

    // The window, shown, on a system without a printer: a job asks for a PDF
    // file unless the test names one first.
    std::unique_ptr<PrintWindow> makeWindow()
    {
        auto w = std::make_unique<PrintWindow>(*m, *p);
        w->systemPrinterPresent = [] { return false; };
        w->show();
        return w;
    }

    // Puts the window's printer on `paper` with the same margin, in points,
    // on every side; gives back the printable area, in points.
    static QRectF setPage(PrintWindow &w, QPageSize::PageSizeId paper, double margin)
    {
        w.printer().setPageSize(QPageSize(paper));
        w.printer().setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
        return w.printer().pageLayout().paintRectPoints();
    }

    // Sends the window's next jobs into `name` in the temporary folder.
    QString pdfTo(PrintWindow &w, const char *name)
    {
        const QString pdf = QString::fromStdString(dir->file(name));
        w.printer().setOutputFormat(QPrinter::PdfFormat);
        w.printer().setOutputFileName(pdf);
        return pdf;
    }
};

} // namespace marlune::testing
