#pragma once
// Reads back a PDF the program printed, with poppler's command-line tools.

#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace marlune::testing {

// The number of pages pdfinfo reports; -1 when it cannot read the file.
inline int pdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000))
        return -1;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// A field of pdfinfo's report ("Title", "Page size"), trimmed; empty when
// the file has none or cannot be read.
inline QString pdfInfo(const QString &path, const QString &field)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000))
        return {};
    const QString prefix = field + QLatin1Char(':');
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    return {};
}

// A page of the PDF as pdftoppm renders it in grey at `dpi`; a null image
// when it cannot.
inline QImage pdfPageImage(const QString &path, int page, double dpi)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi, 'f', 3),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QImage image;
    image.loadFromData(p.readAllStandardOutput());
    return image;
}

// One word as pdftotext -bbox places it: page from 1, corners in points from
// the page's top-left corner.
struct PdfWord {
    int page = 0;
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline std::vector<PdfWord> pdfWords(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    std::vector<PdfWord> words;
    if (!p.waitForFinished(30000))
        return words;
    static const QRegularExpression wordRe(QStringLiteral(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    int page = 0;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const auto m = wordRe.match(line);
        if (!m.hasMatch())
            continue;
        PdfWord w;
        w.page = page;
        w.xMin = m.captured(1).toDouble();
        w.yMin = m.captured(2).toDouble();
        w.xMax = m.captured(3).toDouble();
        w.yMax = m.captured(4).toDouble();
        w.text = m.captured(5).replace(QLatin1String("&amp;"), QLatin1String("&"))
                     .replace(QLatin1String("&lt;"), QLatin1String("<"))
                     .replace(QLatin1String("&gt;"), QLatin1String(">"))
                     .replace(QLatin1String("&quot;"), QLatin1String("\""));
        words.push_back(w);
    }
    return words;
}

// The first word that lies outside `area` (in points, with half a point of
// slack for the PDF's rounding), described for a failure message; empty when
// every word lies inside.
inline QString wordOutside(const std::vector<PdfWord> &words, const QRectF &area)
{
    for (const PdfWord &word : words)
        if (word.xMin < area.left() - 0.5 || word.xMax > area.right() + 0.5 || word.yMin < area.top() - 0.5 ||
            word.yMax > area.bottom() + 0.5)
            return QStringLiteral("%1 on page %2 at %3,%4-%5,%6 outside %7,%8-%9,%10")
                .arg(word.text.left(12))
                .arg(word.page)
                .arg(word.xMin)
                .arg(word.yMin)
                .arg(word.xMax)
                .arg(word.yMax)
                .arg(area.left())
                .arg(area.top())
                .arg(area.right())
                .arg(area.bottom());
    return {};
}

} // namespace marlune::testing
