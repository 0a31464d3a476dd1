/*
 * Names print jobs and decides where their output goes. The document's word and part numbers form
 * the job name, which also becomes the proposed PDF name. JobFiles remembers the last file
 * reported through taken, and that memory steers both whether next asks again and which folder
 * proposal offers.
 */
#include "print/core/printjobs.h"

namespace marlune {

PrintDocument ioReportDocument(ReportMode mode)
{
    switch (mode) {
    case ExtendedAll: return PrintDocument::ExtendedReport;
    case ExtendedConsole: return PrintDocument::ExtendedConsole;
    case ExtendedOrgan: return PrintDocument::ExtendedOrgan;
    case Compact: return PrintDocument::CompactReport;
    }
    // A value outside the four modes ends here and prints under the bare project name.
    return PrintDocument::Printout;
}

std::string_view documentWord(PrintDocument document)
{
    switch (document) {
    case PrintDocument::Printout: return {};
    case PrintDocument::ExtendedReport: return "extended";
    case PrintDocument::ExtendedConsole: return "extended-console";
    case PrintDocument::ExtendedOrgan: return "extended-organ";
    case PrintDocument::CompactReport: return "compact";
    case PrintDocument::TablePReport: return "tableP";
    case PrintDocument::ConnectionSheets: return "connections";
    case PrintDocument::LabelSheets: return "labels";
    case PrintDocument::Charts: return "charts";
    }
    return {};
}

std::string printJobName(std::string_view projectBase, PrintDocument document, DocumentPart part)
{
    std::string name(projectBase.empty() ? std::string_view("Marlune") : projectBase);
    const std::string_view word = documentWord(document);
    // A document without a word ignores its part numbers too.
    if (word.empty())
        return name;
    name += '-';
    name += word;
    if (part.sheet > 0)
        name += "-" + std::to_string(part.sheet);
    // A group counts only within a body: base "demo", charts, body 2, group 3 give
    // "demo-charts-body2-group3", while group 3 with body 0 adds nothing.
    if (part.body > 0) {
        name += "-body" + std::to_string(part.body);
        if (part.group > 0)
            name += "-group" + std::to_string(part.group);
    }
    return name;
}

PdfProposal proposePdf(std::string_view projectDir, std::string_view projectBase, std::string_view lastPdf,
                       PrintDocument document, DocumentPart part)
{
    PdfProposal p;
    const std::size_t slash = lastPdf.find_last_of('/');
    // The slash is kept, so "/a.pdf" yields "/" and not an empty folder. A last file without any
    // slash falls back to the project folder.
    p.dir = std::string(slash == std::string_view::npos ? projectDir : lastPdf.substr(0, slash + 1));
    p.name = printJobName(projectBase, document, part) + ".pdf";
    return p;
}

JobOutput JobFiles::next(std::string_view printerFile, bool systemPrinter) const
{
    // A file name equal to the last one taken is treated as left over, not as a new choice, unless
    // chosenAnew_ is set. Such a leftover leads to asking, even when a system printer is present,
    // because the next test needs an empty name.
    if (!printerFile.empty() && (chosenAnew_ || printerFile != lastFile_))
        return JobOutput::ChosenFile;
    if (printerFile.empty() && systemPrinter)
        return JobOutput::SystemPrinter;
    return JobOutput::AskForFile;
}

void JobFiles::taken(std::string_view file)
{
    lastFile_ = std::string(file);
    // Without this reset the same file would pass as freshly chosen for the following job as well.
    chosenAnew_ = false;
}

PdfProposal JobFiles::proposal(std::string_view projectDir, std::string_view projectBase, PrintDocument document,
                               DocumentPart part) const
{
    return proposePdf(projectDir, projectBase, lastFile_, document, part);
}

} // namespace marlune
