// Files whose entries are of any length: each reader keeps a path up to
// the system's path limit and a name or text up to a length far above any
// real one, and reads everything else of the file as usual.
#include "files/ascfile.h"
#include "files/language.h"
#include "files/prffile.h"
#include "files/settings.h"
#include "files/textio.h"
#include "model/cells.h"
#include "model/project.h"
#include "support/projectmodel.h"
#include "support/recordingplatform.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace marlune;
using marlune::testing::languageModel;
using marlune::testing::populatedModel;
using marlune::testing::TempDir;

namespace {

// Has to exceed kMaxTextBytes, and 30 times this kMaxPathBytes, or the substr comparisons below
// would accept an entry that was never shortened.
const std::size_t kMegabyte = 1u << 20;

} // namespace

TEST(LongEntries, ProjectFileKeepsLongNamesShortAndEverythingElse)
{
    // A stop name of 1 MB and a transcoding path of 30 MB, between
    // ordinary entries.
    auto written = populatedModel();
    // The five characters before the filler count towards the limit too, because the expected text
    // is cut from the start of the whole entry.
    written->regname[4] = "r5   " + std::string(kMegabyte, 'S');
    written->prjset[prj::TranscodingFile] = "/organs/" + std::string(30 * kMegabyte, 'p') + ".NUM";
    RecordingPlatform p;
    const std::string bytes = prffileBytes(*written);

    // Parsing into a separate model means that matching values come from the bytes and not from
    // the model that produced them.
    auto m = languageModel();
    ASSERT_EQ(parseprffile(*m, bytes), 0);
    EXPECT_EQ(m->regname[4], written->regname[4].substr(0, kMaxTextBytes));
    EXPECT_EQ(m->prjset[prj::TranscodingFile], written->prjset[prj::TranscodingFile].substr(0, kMaxPathBytes));
    // The neighbours of the long name show that the reader skipped the rest of it. If the surplus
    // were taken for the next entry, the names behind it would shift.
    EXPECT_EQ(m->regname[3], written->regname[3]);
    EXPECT_EQ(m->regname[5], written->regname[5]);
    EXPECT_EQ(m->tastname, written->tastname);
    EXPECT_EQ(m->grpname, written->grpname);
    EXPECT_EQ(m->prjset[prj::SystemMode], written->prjset[prj::SystemMode]);
    EXPECT_EQ(m->prjset[4], written->prjset[4]);
    EXPECT_EQ(m->ingrlist, written->ingrlist);
    EXPECT_EQ(m->usclist, written->usclist);
}

TEST(LongEntries, SettingsFileKeepsLongEntriesShortAndEverythingElse)
{
    TempDir d;
    RecordingPlatform p;
    auto written = languageModel();
    written->cfgdir = d.str();
    // The reset has to come before the assignments below, as it would otherwise overwrite them.
    initsettings(*written, SettingsReset::Everything);
    for (int i = 0; i < kBaseStopNames; ++i)
        written->baseregname[static_cast<std::size_t>(i)] = "Principal " + std::to_string(i);
    written->baseregname[7] = std::string(kMegabyte, 'V');
    written->cfgset[7] = d.str() + "/" + std::string(30 * kMegabyte, 'n') + ".PRF";
    written->cfgset[8] = "1";
    ASSERT_EQ(writesettings(*written, p), 0);

    auto m = languageModel();
    // Both models need the same directory, since the second one reads the file that the first one
    // wrote.
    m->cfgdir = d.str();
    ASSERT_EQ(readsettings(*m, p), 0);
    EXPECT_EQ(m->cfgset[7], written->cfgset[7].substr(0, kMaxPathBytes));
    EXPECT_EQ(m->baseregname[7], written->baseregname[7].substr(0, kMaxTextBytes));
    EXPECT_EQ(m->baseregname[6], "Principal 6");
    EXPECT_EQ(m->baseregname[8], "Principal 8");
    // Element 7 is left out because it holds the path that was shortened and is compared above.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kStoredSettings); ++i) {
        if (i != 7) {
            EXPECT_EQ(m->cfgset[i], written->cfgset[i]) << i;
        }
    }
    // Shortening is silent: the user gets no message about it.
    EXPECT_TRUE(p.messages.empty());
}

TEST(LongEntries, LanguageAndTablePFilesKeepLongTextsShort)
{
    RecordingPlatform p;
    auto m = languageModel();
    const std::string text(kMegabyte, 'T');
    // The long text stands between two short ones, so PANNULLA is found only if reading resumes
    // behind the closing quote of the long entry.
    loadlingBytes(*m, p, "POK=\"OK\"\r\nmsgboxfile=\"" + text + "\"\r\nPANNULLA=\"Cancel\"\r\n");
    EXPECT_EQ(m->text("msgboxfile"), text.substr(0, kMaxTextBytes));
    EXPECT_EQ(m->text("POK"), "OK");
    EXPECT_EQ(m->text("PANNULLA"), "Cancel");

    const std::string row(kMegabyte, 'R');
    // A comma separates rows just as a line end does, and the last row needs neither behind it.
    // The reader must drop the surplus of the long row up to the comma, or "third" would not land
    // in row 2.
    ASSERT_EQ(parseascfile(*m, "first\r\n" + row + ",third\r\nfourth"), 0);
    EXPECT_EQ(m->tabprows[0], "first");
    EXPECT_EQ(m->tabprows[1], row.substr(0, kMaxTextBytes));
    EXPECT_EQ(m->tabprows[2], "third");
    EXPECT_EQ(m->tabprows[3], "fourth");
}
