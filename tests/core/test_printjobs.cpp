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
