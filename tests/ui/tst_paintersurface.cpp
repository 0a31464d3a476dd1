// The painter back-end of the drawing interface: twips land where they should
// on a window's image and on a PDF page, fonts measure alike on both, and
// pages follow newPage.

#include "platform/qt/paintersurface.h"
#include "support/pdftools.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace marlune;

// Drives PainterSurface over two devices, an in-memory image and a PDF printer, and checks the
// result by reading pixels back or by extracting words from the written file. Positions go in as
// twips and are checked after conversion by hand to pixels or points. Each surface lives in an
// inner block, so it is gone before its image is read or its painter is ended. The slots share no
// state, so each can run alone.
class TstPainterSurface : public QObject {
    Q_OBJECT
private slots:
    void bgrValuesBecomeTheirColours();
    void linesLandOnTheImageAtTheirTwips();
    void clearWhitensTheWholeImage();
    void textsLandOnThePdfAtTheirTwipsPageByPage();
    void aTextMeasuresAlikeOnWindowAndPaper();
};

void TstPainterSurface::bgrValuesBecomeTheirColours()
{
    // Red sits in the lowest byte and blue in the highest: 0xD8E9EC gives blue 0xD8 = 216, green
    // 0xE9 = 233, red 0xEC = 236.
    QCOMPARE(bgrColour(0xD8E9EC), QColor(236, 233, 216));
    QCOMPARE(bgrColour(0x80), QColor(128, 0, 0));
    QCOMPARE(bgrColour(0x8000), QColor(0, 128, 0));
}

void TstPainterSurface::linesLandOnTheImageAtTheirTwips()
{
    // 15 twips a pixel, as a 96-dpi window.
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        PainterSurface s(image, 1.0 / 15.0);
        QCOMPARE(s.width(), 3000.0);
        s.drawLine(150, 300, 1500, 300, 0x80, 1); // pixels 10..100 on row 20
        // The second pair is the far corner, not a size: pixels 100..120 by 50..70. Taken as a
        // width, 1800 twips would reach pixel 220 and colour the probe at 130, which must stay
        // white.
        s.fillRect(1500, 750, 1800, 1050, 0xD8E9EC);
    }
    QCOMPARE(image.pixelColor(50, 20), QColor(128, 0, 0));
    QCOMPARE(image.pixelColor(50, 25), QColor(Qt::white));
    QCOMPARE(image.pixelColor(110, 55), QColor(236, 233, 216));
    QCOMPARE(image.pixelColor(130, 55), QColor(Qt::white));
}

void TstPainterSurface::clearWhitensTheWholeImage()
{
    QImage image(50, 40, QImage::Format_RGB32);
    // Starting from black means white pixels can only come from clear().
    image.fill(Qt::black);
    {
        PainterSurface s(image, 1.0 / 15.0);
        s.clear();
    }
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(49, 39), QColor(Qt::white));
}

void TstPainterSurface::textsLandOnThePdfAtTheirTwipsPageByPage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("surface.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const QRectF area = printer.pageLayout().paintRectPoints();
    QPainter painter(&printer);
    {
        PainterSurface s(painter, printer);
        s.setFont(SurfaceFont{"Arial", 12, false});
        s.drawText(1440, 2880, "FIRSTPAGE");
        QVERIFY(s.newPage());
        s.drawText(2880, 1440, "SECONDPAGE");
    }
    // Ending the painter completes the PDF, so this has to come before the file is read.
    painter.end();

    QCOMPARE(testing::pdfPages(path), 2);
    const auto words = testing::pdfWords(path);
    // A wrong count ends the test here, before words[0] and words[1] are indexed.
    QCOMPARE(words.size(), std::size_t(2));
    // Points are twips / 20 from the printable area's corner; the word's box
    // starts at the text's left edge and a little below its top.
    QCOMPARE(words[0].page, 1);
    QCOMPARE(words[0].text, QStringLiteral("FIRSTPAGE"));
    QVERIFY2(std::abs(words[0].xMin - (area.left() + 72)) < 2, qPrintable(QString::number(words[0].xMin)));
    QVERIFY2(std::abs(words[0].yMin - (area.top() + 144)) < 3, qPrintable(QString::number(words[0].yMin)));
    QCOMPARE(words[1].page, 2);
    // The offsets are page one's swapped, 2880 / 20 = 144 across and 1440 / 20 = 72 down, so
    // exchanged axes would show.
    QVERIFY(std::abs(words[1].xMin - (area.left() + 144)) < 2);
    QVERIFY(std::abs(words[1].yMin - (area.top() + 72)) < 3);
}

void TstPainterSurface::aTextMeasuresAlikeOnWindowAndPaper()
{
    QImage image(400, 300, QImage::Format_RGB32);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QTemporaryDir dir;
    printer.setOutputFileName(dir.filePath(QStringLiteral("m.pdf")));
    QPainter painter(&printer);
    double onWindow = 0, onPaper = 0;
    const SurfaceFont font{"Arial", 8, false};
    {
        PainterSurface w(image, 1.0 / 15.0);
        w.setFont(font);
        onWindow = w.textWidth("Grand Orgue 16'");
        QCOMPARE(w.font().size, 8.0);
    }
    {
        PainterSurface p(painter, printer);
        p.setFont(font);
        onPaper = p.textWidth("Grand Orgue 16'");
    }
    painter.end();
    // Keeps two equally wrong widths, such as zero, from passing the comparison below.
    QVERIFY(onWindow > 800 && onWindow < 2000);
    // 20 twips is one point, or 1.33 window pixels.
    QVERIFY2(std::abs(onWindow - onPaper) < 20, qPrintable(QStringLiteral("%1 %2").arg(onWindow).arg(onPaper)));
}

QTEST_MAIN(TstPainterSurface)
#include "tst_paintersurface.moc"
