#pragma once
// Reads a printed text report back from its PDF as lines, and gives the
// lines a preview should have printed, so a test can compare the two.

#include "platform/qt/qtplatform.h"
#include "print/core/reportdriver.h"
#include "print/qt/lineprinter.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace marlune::testing {

// The text lines of the PDF, page after page, trailing blanks and the page
// feeds left out.
inline QStringList pdfLines(const QString &path)
{
    QProcess p;
    // The reports' font is fixed-pitch: told its character width, the tool
    // keeps every blank of a line.
    QPrinter printer(QPrinter::HighResolution);
    const double charWidth = QFontMetricsF(reportFont(kPrintPointSize, true), &printer).horizontalAdvance(QLatin1Char('x')) *
                             72.0 / printer.resolution();
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-fixed"), QString::number(charWidth, 'f', 3), path,
             QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    QStringList out;
    for (QString line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\f'));
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out << line;
    }
    while (!out.isEmpty() && out.back().isEmpty())
        out.removeLast();
    return out;
}

// What the printer should have received: every preview line but the last,
// behind its margin; markers left out.
inline QStringList expectedPrint(const std::vector<std::string> &preview, const std::string &margin)
{
    QStringList out;
    for (std::size_t i = 0; i + 1 < preview.size(); ++i) {
        if (preview[i] == kPageMarker)
            continue;
        QString line = qs(margin + preview[i]);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out << line;
    }
    return out;
}

// pdftotext counts blanks from the page's edge, not from the printable
// area; the lines are compared with their common indent taken off.
inline QStringList withoutCommonIndent(QStringList lines)
{
    qsizetype indent = -1;
    for (const QString &l : lines) {
        if (l.isEmpty())
            continue;
        qsizetype n = 0;
        while (n < l.size() && l[n] == QLatin1Char(' '))
            ++n;
        indent = indent < 0 ? n : std::min(indent, n);
    }
    for (QString &l : lines)
        l = l.mid(std::max<qsizetype>(indent, 0));
    return lines;
}

} // namespace marlune::testing
