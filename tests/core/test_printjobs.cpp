// Names of the print jobs and of the PDF files proposed for them.
#include "print/core/printjobs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace marlune;

namespace {

struct NameCase {
    PrintDocument document;
    int sheet;
    const char *jobName;
};

const NameCase kNames[] = {
    {PrintDocument::ExtendedReport, 0, "ORGANO-extended"},
    {PrintDocument::ExtendedConsole, 0, "ORGANO-extended-console"},
    {PrintDocument::ExtendedOrgan, 0, "ORGANO-extended-organ"},
    {PrintDocument::CompactReport, 0, "ORGANO-compact"},
    {PrintDocument::TablePReport, 0, "ORGANO-tableP"},
    {PrintDocument::ConnectionSheets, 0, "ORGANO-connections"},
    {PrintDocument::ConnectionSheets, 3, "ORGANO-connections-3"},
    {PrintDocument::LabelSheets, 0, "ORGANO-labels"},
    {PrintDocument::LabelSheets, 12, "ORGANO-labels-12"},
    {PrintDocument::Charts, 0, "ORGANO-charts"},
    {PrintDocument::Printout, 0, "ORGANO"},
};

} // namespace

TEST(PrintJobs, EachDocumentHasItsOwnNameAndFile)
{
    std::set<std::string> seen;
    for (const NameCase &c : kNames) {
        SCOPED_TRACE(c.jobName);
        EXPECT_EQ(printJobName("ORGANO", c.document, c.sheet), c.jobName);
        const PdfProposal p = proposePdf("/home/organ/", "ORGANO", "", c.document, c.sheet);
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
