#pragma once
// The names of the documents the print window sends out: the title each job
// carries in the printer's queue and the PDF file proposed for it when there
// is no printer, both built from the same words, so that a queue listing and
// a folder of PDF files read alike ("ORGANO-extended", "ORGANO-tableP").

#include "print/core/reportdriver.h"

#include <string>
#include <string_view>

namespace marlune {

// What one job prints.
enum class PrintDocument {
    Printout,        // not known yet: a file named at the printer set-up takes the next job
    ExtendedReport,  // console and organ bodies
    ExtendedConsole, // console only
    ExtendedOrgan,   // organ outputs only
    CompactReport,
    TablePReport,
    ConnectionSheets,
    LabelSheets,
    Charts,
};

// The document an input/output report mode prints.
PrintDocument ioReportDocument(ReportMode mode);

// The part of a document one job prints; all zero for the whole document.
struct DocumentPart {
    int sheet = 0; // a single sheet, by its number
    int body = 0;  // the charts of one organ body (1..5)
    int group = 0; // with its body: the chart of one output group
};

// The word that tells a document apart ("extended", "tableP", ...); empty
// for a printout not known yet.
std::string_view documentWord(PrintDocument document);

// The title of a job: the project's name ("Marlune" while the project has
// none), a hyphen and the document's word; a single sheet adds its number
// ("ORGANO-connections-3"), the charts of one organ body or of one of its
// groups add those ("ORGANO-charts-body2", "ORGANO-charts-body2-group3"), so
// that printing a part never proposes the file of the whole.
std::string printJobName(std::string_view projectBase, PrintDocument document, DocumentPart part = {});

// Where the PDF dialog opens and the file name it proposes: the job's name
// with ".pdf", in the folder of the PDF chosen last, or the project's folder
// before the first one.
struct PdfProposal {
    std::string dir;
    std::string name;
};
PdfProposal proposePdf(std::string_view projectDir, std::string_view projectBase, std::string_view lastPdf,
                       PrintDocument document, DocumentPart part = {});

// Where one job goes.
enum class JobOutput {
    SystemPrinter, // the printer, as set up
    ChosenFile,    // the file the printer was set to write, named by the user and not yet written by a job
    AskForFile,    // a file the user names now, for this job alone
};

// The files the jobs of one print window go into. A file named at the
// printer set-up (the window's own, or the system's print dialog with its
// "print to file") takes the next job; every later job asks for a file of
// its own rather than write over what an earlier job of the run wrote,
// whether or not a printer is installed. Without a file the jobs go to the
// system printer, or, when there is none, each asks for its file.
class JobFiles {
public:
    // The user confirmed the printer set-up: a file named there takes the
    // next job even when an earlier job wrote it, as the user chose it anew.
    void setUpConfirmed() { chosenAnew_ = true; }
    // Where the next job goes: `printerFile` is the file the printer is set
    // to write (empty: it prints on paper), `systemPrinter` whether the
    // system has a printer.
    JobOutput next(std::string_view printerFile, bool systemPrinter) const;
    // The job was handed `file`; a later job will not write over it.
    void taken(std::string_view file);
    // The file proposed to a job that asks: its document's name, in the
    // folder of the file the last job went into (the project's folder
    // before any).
    PdfProposal proposal(std::string_view projectDir, std::string_view projectBase, PrintDocument document,
                         DocumentPart part = {}) const;

private:
    std::string lastFile_;   // the file the last job was handed
    bool chosenAnew_ = false; // a set-up since then
};

} // namespace marlune
