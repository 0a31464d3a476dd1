// Names of the print jobs and of the PDF files proposed for them.
#include "print/core/printjobs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace marlune;

namespace {

struct NameCase {
    PrintDocument document;
    DocumentPart part;
    const char *jobName;
};

const NameCase kNames[] = {
    {PrintDocument::ExtendedReport, {}, "ORGANO-extended"},
    {PrintDocument::ExtendedConsole, {}, "ORGANO-extended-console"},
    {PrintDocument::ExtendedOrgan, {}, "ORGANO-extended-organ"},
    {PrintDocument::CompactReport, {}, "ORGANO-compact"},
    {PrintDocument::TablePReport, {}, "ORGANO-tableP"},
    {PrintDocument::ConnectionSheets, {}, "ORGANO-connections"},
    {PrintDocument::ConnectionSheets, {.sheet = 3}, "ORGANO-connections-3"},
    {PrintDocument::LabelSheets, {}, "ORGANO-labels"},
    {PrintDocument::LabelSheets, {.sheet = 12}, "ORGANO-labels-12"},
    {PrintDocument::Charts, {}, "ORGANO-charts"},
    {PrintDocument::Charts, {.body = 2}, "ORGANO-charts-body2"},
    {PrintDocument::Charts, {.body = 1, .group = 3}, "ORGANO-charts-body1-group3"},
    {PrintDocument::Charts, {.body = 2, .group = 3}, "ORGANO-charts-body2-group3"},
    {PrintDocument::Printout, {}, "ORGANO"},
};

} // namespace

TEST(PrintJobs, EachDocumentHasItsOwnNameAndFile)
{
    std::set<std::string> seen;
    for (const NameCase &c : kNames) {
        SCOPED_TRACE(c.jobName);
        EXPECT_EQ(printJobName("ORGANO", c.document, c.part), c.jobName);
        const PdfProposal p = proposePdf("/home/organ/", "ORGANO", "", c.document, c.part);
        EXPECT_EQ(p.name, std::string(c.jobName) + ".pdf");
        EXPECT_EQ(p.dir, "/home/organ/");
        EXPECT_TRUE(seen.insert(p.name).second) << "two documents would share " << p.name;
    }
}

TEST(PrintJobs, AProjectWithoutANameUsesTheProgramsName)
{
    EXPECT_EQ(printJobName("", PrintDocument::CompactReport), "Marlune-compact");
    EXPECT_EQ(proposePdf("", "", "", PrintDocument::Printout).name, "Marlune.pdf");
}

TEST(PrintJobs, ALaterFileIsProposedInTheFolderChosenBefore)
{
    EXPECT_EQ(proposePdf("/home/organ/", "ORGANO", "/tmp/out/ORGANO-extended.pdf", PrintDocument::TablePReport).dir,
              "/tmp/out/");
    // A name without a folder leaves the project's folder.
    EXPECT_EQ(proposePdf("/home/organ/", "ORGANO", "loose.pdf", PrintDocument::TablePReport).dir, "/home/organ/");
}

namespace {

// One decision of where a job goes, from the printer as it stands and what
// the run's jobs did before.
struct OutputCase {
    const char *what;
    const char *printerFile; // "" = the printer prints on paper
    bool systemPrinter;
    const char *earlierJobFile; // the file the last job was handed; "" = none yet
    bool setUpSince;            // the set-up was confirmed after that job
    JobOutput want;
};

const OutputCase kOutputs[] = {
    {"a printer, no file", "", true, "", false, JobOutput::SystemPrinter},
    {"a printer after a job into a file", "", true, "/out/a.pdf", false, JobOutput::SystemPrinter},
    {"no printer, no file", "", false, "", false, JobOutput::AskForFile},
    {"file chosen, not yet written", "/out/a.pdf", true, "", false, JobOutput::ChosenFile},
    {"file chosen, no printer", "/out/a.pdf", false, "", false, JobOutput::ChosenFile},
    {"file written by the last job", "/out/a.pdf", true, "/out/a.pdf", false, JobOutput::AskForFile},
    {"file written by the last job, no printer", "/out/a.pdf", false, "/out/a.pdf", false, JobOutput::AskForFile},
    {"another file chosen since", "/out/b.pdf", true, "/out/a.pdf", false, JobOutput::ChosenFile},
    {"the same file chosen again at the set-up", "/out/a.pdf", true, "/out/a.pdf", true, JobOutput::ChosenFile},
};

} // namespace

TEST(PrintJobs, WhereAJobGoes)
{
    for (const OutputCase &c : kOutputs) {
        SCOPED_TRACE(c.what);
        JobFiles files;
        if (*c.earlierJobFile)
            files.taken(c.earlierJobFile);
        if (c.setUpSince)
            files.setUpConfirmed();
        EXPECT_EQ(files.next(c.printerFile, c.systemPrinter), c.want);
    }
}

// A file named in the system's print dialog takes one job; each later job
// asks for a file of its own, proposed under its document's name in the
// folder chosen, and never goes back into a file an earlier job wrote.
TEST(PrintJobs, AFileChosenAtTheSetUpTakesOneJobOnly)
{
    JobFiles files;
    files.setUpConfirmed();
    ASSERT_EQ(files.next("/out/mine.pdf", true), JobOutput::ChosenFile);
    files.taken("/out/mine.pdf");

    EXPECT_EQ(files.next("/out/mine.pdf", true), JobOutput::AskForFile);
    const PdfProposal p = files.proposal("/home/organ/", "ORGANO", PrintDocument::TablePReport);
    EXPECT_EQ(p.dir, "/out/");
    EXPECT_EQ(p.name, "ORGANO-tableP.pdf");
    files.taken("/out/ORGANO-tableP.pdf");

    EXPECT_EQ(files.next("/out/ORGANO-tableP.pdf", true), JobOutput::AskForFile);
    EXPECT_EQ(files.proposal("/home/organ/", "ORGANO", PrintDocument::ConnectionSheets, {.sheet = 2}).name,
              "ORGANO-connections-2.pdf");
}
