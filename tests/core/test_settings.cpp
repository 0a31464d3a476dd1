/*
 * Checks the settings file from reading to writing, each test in a folder of its own. A file holds
 * 2120 lines: 2048 names, 24 input keys, 24 output keys and 24 settings. readsettings takes them
 * all or falls back to the defaults and keeps the unusable file aside, while importbaseprof takes
 * only the names and saves at once. offerSettingsRecovery runs that import when cfgrecover is -1.
 * convbasekeys translates between the kind keys in the file and their texts in the current
 * language.
 */
#include "files/settings.h"
#include "files/textio.h"
#include "model/errors.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <fnmatch.h>

using namespace marlune;
using marlune::testing::TempDir;

namespace {

// The file the program writes when it has nothing but defaults.
std::string defaultSettingsBytes()
{
    std::string out;
    // One empty line for each name: 1024 stops and two groups of 512.
    for (int i = 0; i < 2048; ++i)
        out += "\r\n";
    char key[16];
    for (int i = 1; i <= 24; ++i) {
        std::snprintf(key, sizeof key, "INPOR%02d\r\n", i);
        out += key;
    }
    for (int i = 1; i <= 24; ++i) {
        std::snprintf(key, sizeof key, "OUTOR%02d\r\n", i);
        out += key;
    }
    out += " 0 0\r\n";
    out += ">1 1 8 13 20 26 30 42 46 50 58 >2 1 8 13 25 32 44 49 56 61 >3 1 8 13 20 26 30 42 46 50 58 "
           ">4 1 8 13 20 26 30 42 46 50 58 >5 1 8 13 25 32 44 49 56 61 >6 1 8 13 25 32 44 49 56 61 68 "
           "75 80 85 92 97\r\n";
    out += "3\r\n\r\n0\r\n0\r\n0\r\nC:\\*.PRF\r\n";
    // The lines above hold settings 0 to 7, of which number 3 is empty. Sixteen empty ones bring
    // them to 24 and the file to 2120 lines.
    for (int i = 8; i < 24; ++i)
        out += "\r\n";
    return out;
}

// A settings file whose every line says where it stands.
std::vector<std::string> numberedSettings(int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("line " + std::to_string(i));
    // The keys stand in reverse, INPOR24 first, so a test can tell keys that were read from the
    // defaults, which begin with INPOR01. The bounds let a short file end before or within the
    // keys.
    for (int i = 0; i < 24 && 2048 + i < count; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "INPOR%02d", 24 - i);
        lines[static_cast<std::size_t>(2048 + i)] = key;
        std::snprintf(key, sizeof key, "OUTOR%02d", 24 - i);
        if (2072 + i < count)
            lines[static_cast<std::size_t>(2072 + i)] = key;
    }
    return lines;
}

// A temporary settings folder, a model that points to it and a platform that records messages. The
// two texts are the title and the opening words that the file error messages are checked against.
struct Folder {
    TempDir dir;
    std::unique_ptr<Model> m = std::make_unique<Model>();
    RecordingPlatform p;
    Folder()
    {
        m->cfgdir = dir.str();
        m->ling.lingtext["msgboxfile"] = "Title";
        m->ling.lingtext["msgfileerrg"] = "File error";
    }
};

// The settings as the next start of the program reads them.
std::unique_ptr<Model> reread(const Folder &f)
{
    auto m = std::make_unique<Model>();
    m->cfgdir = f.dir.str();
    RecordingPlatform p;
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_EQ(readsettings(*m, p), 0);
    return m;
}

// Kind texts as a language file would give them.
void setKindTexts(Model &m)
{
    char key[16];
    for (int i = 1; i <= 24; ++i) {
        std::snprintf(key, sizeof key, "INPOR%02d", i);
        m.ling.lingtext[key] = "in " + std::to_string(i);
        std::snprintf(key, sizeof key, "OUTOR%02d", i);
        m.ling.lingtext[key] = "out " + std::to_string(i);
    }
    // Input kind 14 and output kind 16 become the reserve kinds, which are not filled in when
    // missing. This must follow the loop, which gives them ordinary texts.
    m.ling.lingtext["INPOR14"] = "Reserve";
    m.ling.lingtext["OUTOR16"] = "Reserve";
}

} // namespace

TEST(SettingsFile, MissingFileGivesMessageDefaultsAndTheDefaultFile)
{
    // Both answers lead to the same defaults. They differ only in cfgrecover: Ok leaves -1, which
    // asks for the recovery dialog later, and Cancel leaves 1.
    for (MsgResult reply : {MsgResult::Ok, MsgResult::Cancel}) {
        Folder f;
        f.p.replies = {reply};
        // Old values in the model, to show that the defaults really replace what was there.
        f.m->cfgset[9] = "stale";
        f.m->baseregname[3] = "stale";
        EXPECT_EQ(readsettings(*f.m, f.p), -1);
        ASSERT_EQ(f.p.messages.size(), 1u);
        const auto &msg = f.p.messages[0];
        const std::string dir = f.dir.str();
        EXPECT_EQ(msg.text, dir + "/PLXCF.VBE:\n\nFile sorgente CONFIGURAZIONE NON TROVATO. Crea file di default su Directory: " +
                                dir +
                                "\n - Premere [OK] per recuperare i dati da File di versioni precedenti.\n"
                                " - Premere [Annulla] per continuare.\n\n"
                                "Source CONFIGURATION FILE NOT FOUND. Creating default file in Directory: " +
                                dir +
                                "\n - Press [OK] to recover CONFIGURATION data FILE from olds versions.\n"
                                " - Press [Cancel] to continue\n\n");
        EXPECT_EQ(msg.buttons, MsgButtons::OkCancel);
        EXPECT_EQ(msg.icon, MsgIcon::None);
        EXPECT_EQ(msg.title, "Title");
        EXPECT_EQ(f.m->cfgrecover, reply == MsgResult::Ok ? -1 : 1);
        // The flag marks the defaults as unsaved. Reading itself only reports; the default file is
        // written by writesettings below.
        EXPECT_EQ(f.m->modcfg, kFlagTrue);
        EXPECT_EQ(f.m->cfgset[9], "");
        EXPECT_EQ(f.m->baseregname[3], "");
        EXPECT_FALSE(f.p.busy);
        EXPECT_FALSE(fileExists(f.dir.file("PLXCF.bak.VBE"))) << "nothing to keep";

        EXPECT_EQ(writesettings(*f.m, f.p), 0);
        EXPECT_EQ(f.dir.read("PLXCF.VBE"), defaultSettingsBytes());
    }
}

TEST(SettingsFile, ShortFileFailsAndIsKept)
{
    Folder f;
    // One line short of the 2120 needed, which is enough to refuse the whole file.
    std::string bytes = joinCrlf(numberedSettings(2119));
    f.dir.write("PLXCF.VBE", bytes);
    EXPECT_EQ(readsettings(*f.m, f.p), -1);
    EXPECT_EQ(f.p.messages.size(), 1u);
    EXPECT_EQ(f.m->baseregname[0], "") << "lines read before the failure are not kept";
    EXPECT_EQ(f.m->cfgset[2], "3");
    EXPECT_EQ(f.m->baseingrkeys[0], "INPOR01");
    EXPECT_EQ(f.dir.read("PLXCF.bak.VBE"), bytes);
    EXPECT_EQ(writesettings(*f.m, f.p), 0);
    EXPECT_EQ(f.dir.read("PLXCF.VBE"), defaultSettingsBytes());
    // Saving the defaults replaces the settings file only; the copy kept aside still holds the old
    // bytes.
    EXPECT_EQ(f.dir.read("PLXCF.bak.VBE"), bytes);
}

// The settings file after an edit in a Windows editor that saved it as
// UTF-16 (little-endian, with its byte-order mark).
std::string asUtf16(const std::string &windows1252)
{
    // The mark comes first, then each character as its byte followed by a zero byte. Those zero
    // bytes are what the parser refuses.
    std::string out = "\xff\xfe";
    for (char c : windows1252) {
        out += c; // the file's letters all lie where both code pages agree
        out += '\0';
    }
    return out;
}

// Such a file is no settings file this program can use: read as it is, its
// names would be full of NUL bytes and saved back so. It fails like a
// short one: the message, the defaults, the file kept aside.
TEST(SettingsFile, AFileSavedAsUtf16IsUnusableAndKept)
{
    Folder f;
    std::string text = defaultSettingsBytes();
    text.insert(0, "Principale 8'\r\nFl\xfbte 4'\r\n");
    // Two names went in at the front, so two empty lines come out before the keys. The file keeps
    // its 2120 lines and can fail only for its encoding, not for its length.
    text.erase(text.find("\r\n\r\nINPOR01"), 4);
    ASSERT_EQ(splitLineViews(text).size(), 2120u);
    const std::string utf16 = asUtf16(text);
    f.dir.write("PLXCF.VBE", utf16);

    EXPECT_EQ(readsettings(*f.m, f.p), -1);
    ASSERT_EQ(f.p.messages.size(), 1u);
    EXPECT_EQ(f.p.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(f.m->baseregname[0], "");
    EXPECT_EQ(f.m->cfgset[2], "3");
    EXPECT_EQ(f.m->modcfg, kFlagTrue);
    EXPECT_EQ(f.dir.read("PLXCF.bak.VBE"), utf16);
    EXPECT_EQ(writesettings(*f.m, f.p), 0);
    EXPECT_EQ(f.dir.read("PLXCF.VBE"), defaultSettingsBytes());

    // Nor are its vocabularies taken by an import.
    f.m->baseregname[0] = "Bordone 16'";
    // The import refuses the file before it changes anything: the name set above stays, and
    // nothing is saved. The 321 in the message is the number of this error.
    EXPECT_EQ(importbaseprof(*f.m, f.p, f.dir.file("PLXCF.bak.VBE")), ErrInvalidFileFormat);
    EXPECT_EQ(f.p.messages.back().text, "File error  " + f.dir.file("PLXCF.bak.VBE") + ":  321");
    EXPECT_EQ(f.m->baseregname[0], "Bordone 16'");
    EXPECT_EQ(f.dir.read("PLXCF.VBE"), defaultSettingsBytes());
}

// The file kept aside is one the recovery dialog lists: the user answers OK,
// sees it under the dialog's filter and gets its vocabularies back.
TEST(SettingsFile, KeptFileIsOfferedForRecovery)
{
    Folder f;
    // Too short for the settings by one line, but the 2048 names are all there, and the import
    // needs no more.
    auto lines = numberedSettings(2119);
    lines[5] = "Voce celeste 8'";
    f.dir.write("PLXCF.VBE", joinCrlf(lines));
    f.p.replies = {MsgResult::Ok};
    EXPECT_EQ(readsettings(*f.m, f.p), -1);
    ASSERT_EQ(f.m->cfgrecover, -1);

    // The files of the folder the dialog shows under its filter's pattern:
    // the kept file is among them, and it is the whole file as it was.
    const std::string filter = kOlderSettingsFilter;
    // A filter is a label and a pattern joined by a bar; the part behind the bar is what file
    // names are matched with. fnmatch without flags respects case, so the kept name must match the
    // pattern's capitals too.
    const std::string pattern = filter.substr(filter.find('|') + 1);
    std::vector<std::string> shown;
    for (const auto &e : std::filesystem::directory_iterator(f.dir.str()))
        if (::fnmatch(pattern.c_str(), e.path().filename().c_str(), 0) == 0)
            shown.push_back(e.path().filename().string());
    const auto kept = std::find(shown.begin(), shown.end(), kSettingsKeptName);
    // Fatal, because the iterator is dereferenced next and must not be the end.
    ASSERT_NE(kept, shown.end());
    EXPECT_EQ(f.dir.read(*kept), joinCrlf(lines));
    // The defaults take the settings file's place at exit; the kept file stays.
    ASSERT_EQ(writesettings(*f.m, f.p), 0);
    // Empty after the failed read, so the name found further down can only have come from the
    // recovery.
    EXPECT_EQ(f.m->baseregname[5], "");

    f.p.openReplies = {f.dir.file(kSettingsKeptName)};
    offerSettingsRecovery(*f.m, f.p);
    EXPECT_EQ(f.m->baseregname[5], "Voce celeste 8'");
    EXPECT_EQ(f.m->cfgrecover, 0);
}

TEST(SettingsFile, ReadsEveryBlockAndIgnoresSurplusLines)
{
    Folder f;
    // Five lines more than needed. The name is in small letters, to show that the settings file is
    // found in any case.
    auto lines = numberedSettings(2125);
    f.dir.write("plxcf.vbe", joinCrlf(lines));
    EXPECT_EQ(readsettings(*f.m, f.p), 0);
    EXPECT_TRUE(f.p.messages.empty());
    EXPECT_EQ(f.m->modcfg, 0);
    EXPECT_EQ(f.m->cfgrecover, 0);
    EXPECT_EQ(f.m->baseregname[0], "line 0");
    EXPECT_EQ(f.m->baseregname[1023], "line 1023");
    EXPECT_EQ(f.m->basetastname[0], "line 1024");
    EXPECT_EQ(f.m->basetastname[511], "line 1535");
    EXPECT_EQ(f.m->basegrpname[0], "line 1536");
    EXPECT_EQ(f.m->basegrpname[511], "line 2047");
    EXPECT_EQ(f.m->baseingrkeys[0], "INPOR24");
    EXPECT_EQ(f.m->baseusckeys[23], "OUTOR01");
    EXPECT_EQ(f.m->cfgset[0], "line 2096");
    EXPECT_EQ(f.m->cfgset[23], "line 2119");
    EXPECT_EQ(f.m->cfgset[24], "");
    EXPECT_FALSE(f.p.busy);

    // Written back into the file it came from, without the surplus.
    EXPECT_EQ(writesettings(*f.m, f.p), 0);
    lines.resize(2120);
    EXPECT_EQ(f.dir.read("plxcf.vbe"), joinCrlf(lines));
    // A second file beside the first, differing only in case, would leave it open which of them
    // the next start reads.
    EXPECT_FALSE(fileExists(f.dir.file("PLXCF.VBE")));
}

// A read replaces every line the model held, long texts by empty ones too,
// and leaves the model as a read into a fresh one does.
TEST(SettingsFile, ASecondReadReplacesEveryLine)
{
    using Parse = int (*)(Model &, std::string_view);
    for (Parse parse : {Parse(&parseSettings), Parse(&parseVocabularies)}) {
        auto fresh = std::make_unique<Model>();
        auto reused = std::make_unique<Model>();
        initsettings(*fresh, SettingsReset::Everything);
        initsettings(*reused, SettingsReset::Everything);
        // Every line is made longer than its default, so a value that was only partly overwritten
        // would differ from the fresh model.
        auto long_ = numberedSettings(2120);
        for (auto &l : long_)
            l += std::string(40, 'x');
        ASSERT_EQ(parse(*reused, joinCrlf(long_)), 0);
        ASSERT_EQ(parse(*fresh, defaultSettingsBytes()), 0);
        ASSERT_EQ(parse(*reused, defaultSettingsBytes()), 0);
        EXPECT_EQ(reused->baseregname, fresh->baseregname);
        EXPECT_EQ(reused->basetastname, fresh->basetastname);
        EXPECT_EQ(reused->basegrpname, fresh->basegrpname);
        // parseVocabularies does not take the keys and settings, so in its round these three show
        // that they kept the defaults from initsettings.
        EXPECT_EQ(reused->baseingrkeys, fresh->baseingrkeys);
        EXPECT_EQ(reused->baseusckeys, fresh->baseusckeys);
        EXPECT_EQ(reused->cfgset, fresh->cfgset);
    }
}

// The smallest files that hold every line: one byte a line.
TEST(SettingsFile, SmallestFilesWithEveryLine)
{
    struct Case {
        std::string bytes;
        int settings, vocabularies;
    };
    // A last line counts even without an ending: 2119 line feeds and an x make 2120 lines, while
    // 2119 line feeds alone are one short for the settings but plenty for the 2048 names. A lone
    // carriage return ends a line too, so 2047 of them and an x just suffice for the names.
    const Case cases[] = {
        {std::string(2120, '\n'), 0, 0},
        {std::string(2119, '\n') + "x", 0, 0},
        {std::string(2119, '\n'), ErrPastEnd, 0},
        {std::string(2047, '\r') + "x", ErrPastEnd, 0},
        {std::string(2047, '\r'), ErrPastEnd, ErrPastEnd},
        // A NUL byte anywhere, even past the lines taken, makes the file
        // no single-byte text.
        {std::string(2120, '\n') + std::string(1, '\0'), ErrInvalidFileFormat, ErrInvalidFileFormat},
        {std::string(1, '\0') + std::string(2120, '\n'), ErrInvalidFileFormat, ErrInvalidFileFormat},
    };
    for (const Case &c : cases) {
        auto m = std::make_unique<Model>();
        initsettings(*m, SettingsReset::Everything);
        EXPECT_EQ(parseSettings(*m, c.bytes), c.settings) << c.bytes.size();
        EXPECT_EQ(parseVocabularies(*m, c.bytes), c.vocabularies) << c.bytes.size();
    }
}

TEST(SettingsFile, LfLinesAndBinaryContentAreRead)
{
    Folder f;
    auto lines = numberedSettings(2120);
    // Control bytes and bytes above 0x7f are kept as they are; of the odd bytes only NUL makes a
    // file unusable. The lines here end in a bare line feed.
    lines[5] = "a\x01b\x7f\xff";
    std::string bytes;
    for (const auto &l : lines)
        bytes += l + "\n";
    f.dir.write("PLXCF.VBE", bytes);
    EXPECT_EQ(readsettings(*f.m, f.p), 0);
    EXPECT_EQ(f.m->baseregname[5], lines[5]);
}

TEST(SettingsFile, LineBreaksInsideAValueCannotShiftTheFile)
{
    Folder f;
    initsettings(*f.m, SettingsReset::Everything);
    // Written as it is, this value would take two lines and move each later setting down by one:
    // cfgset[8] would read back as "b/x.PRF". The break is therefore saved as a space.
    f.m->cfgset[7] = "/home/a\nb/x.PRF";
    EXPECT_EQ(writesettings(*f.m, f.p), 0);
    auto m2 = reread(f);
    EXPECT_EQ(m2->cfgset[7], "/home/a b/x.PRF");
    EXPECT_EQ(m2->cfgset[8], "");
}

TEST(SettingsFile, FailedWriteKeepsTheOldFile)
{
    Folder f;
    std::string old = joinCrlf(numberedSettings(2120));
    f.dir.write("PLXCF.VBE", old);
    initsettings(*f.m, SettingsReset::Everything);
    int err;
    {
        // The limit holds only within this block, so the checks below run without it. The 2048
        // empty names alone take 4096 bytes, so the write is sure to fail at 1024.
        marlune::testing::FileSizeLimit limit(1024);
        err = writesettings(*f.m, f.p);
    }
    EXPECT_EQ(err, ErrDiskFull);
    // The old content is whole, not cut at the limit, so a failed save costs the user nothing
    // already on disk.
    EXPECT_EQ(f.dir.read("PLXCF.VBE"), old);
    ASSERT_EQ(f.p.messages.size(), 1u);
    // The message names the file that could not be written.
    EXPECT_EQ(f.p.messages[0].text, "File error  " + f.dir.file("PLXCF.VBE") + ":  61");
    EXPECT_EQ(f.p.messages[0].title, "Title");
    EXPECT_EQ(f.p.messages[0].icon, MsgIcon::Warning);
    EXPECT_FALSE(f.p.busy);
}

TEST(SettingsImport, TakesTheVocabulariesAndWritesAtOnce)
{
    Folder f;
    initsettings(*f.m, SettingsReset::Everything);
    // Differs from the default "3", so reading the file back shows that the import saved the
    // model's own settings along with the new names.
    f.m->cfgset[2] = "2";
    std::filesystem::create_directory(f.dir.path() / "old");
    // Only the 2048 names, without any keys or settings, which is all an import asks for.
    f.dir.write("old/PLXCF.VBE", joinCrlf(numberedSettings(2048)));
    EXPECT_EQ(importbaseprof(*f.m, f.p, f.dir.file("old/PLXCF.VBE")), 0);
    EXPECT_TRUE(f.p.messages.empty());
    EXPECT_EQ(f.m->baseregname[7], "line 7");
    EXPECT_EQ(f.m->basegrpname[511], "line 2047");
    EXPECT_EQ(f.m->baseingrkeys[0], "INPOR01") << "the orders are not imported";
    // No writesettings is called in this test; whatever is read here was saved by the import
    // itself.
    auto m2 = reread(f);
    EXPECT_EQ(m2->basetastname[0], "line 1024");
    EXPECT_EQ(m2->cfgset[2], "2");
}

TEST(SettingsImport, ShortFileChangesNothing)
{
    Folder f;
    initsettings(*f.m, SettingsReset::Everything);
    f.m->baseregname[0] = "Principale 8'";
    EXPECT_EQ(writesettings(*f.m, f.p), 0);
    std::string onDisk = f.dir.read("PLXCF.VBE");
    // 48 lines short of the names. The lines that are there must not be taken either, so name 0
    // keeps its text and name 1 stays empty.
    f.dir.write("short.vbe", joinCrlf(numberedSettings(2000)));
    f.m->ling.lingtext["POK"] = "OK";
    EXPECT_EQ(importbaseprof(*f.m, f.p, f.dir.file("short.vbe")), ErrPastEnd);
    ASSERT_EQ(f.p.messages.size(), 1u);
    EXPECT_EQ(f.p.messages[0].text, "File error  " + f.dir.file("short.vbe") + ":  62");
    EXPECT_EQ(f.p.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(f.m->baseregname[0], "Principale 8'");
    EXPECT_EQ(f.m->baseregname[1], "");
    EXPECT_EQ(f.dir.read("PLXCF.VBE"), onDisk);
    // A failed import must leave the language texts in the model alone as well.
    EXPECT_EQ(f.m->text("POK"), "OK");

    EXPECT_EQ(importbaseprof(*f.m, f.p, f.dir.file("missing.vbe")), ErrFileNotFound);
    EXPECT_EQ(f.m->baseregname[0], "Principale 8'");
}

TEST(SettingsImport, RecoveryOffer)
{
    Folder f;
    f.dir.write("OLD.VBE", joinCrlf(numberedSettings(2120)));
    initsettings(*f.m, SettingsReset::Everything);
    f.m->cfgrecover = -1;
    f.p.openReplies = {f.dir.file("OLD.VBE")};
    offerSettingsRecovery(*f.m, f.p);
    ASSERT_EQ(f.p.openRequests.size(), 1u);
    EXPECT_EQ(f.p.openRequests[0].filter, "Marlune cfg file(PLXCF*.vbe)|PLXCF*.VBE");
    EXPECT_EQ(f.p.openRequests[0].filterIndex, 1);
    // The request is used up by the offer, so the dialog does not come a second time.
    EXPECT_EQ(f.m->cfgrecover, 0);
    EXPECT_EQ(f.m->baseregname[1], "line 1");
    EXPECT_TRUE(fileExists(f.dir.file("PLXCF.VBE")));

    // Cancelled: nothing imported; no offer unless asked for.
    Folder g;
    initsettings(*g.m, SettingsReset::Everything);
    g.m->cfgrecover = -1;
    // No file is queued for the dialog, which counts as cancelling it. The request is used up all
    // the same.
    offerSettingsRecovery(*g.m, g.p);
    EXPECT_EQ(g.m->cfgrecover, 0);
    EXPECT_FALSE(fileExists(g.dir.file("PLXCF.VBE")));
    g.m->cfgrecover = 1;
    offerSettingsRecovery(*g.m, g.p);
    // Still the one request from before: with cfgrecover 1 no dialog is opened, and the value
    // stays.
    EXPECT_EQ(g.p.openRequests.size(), 1u);
    EXPECT_EQ(g.m->cfgrecover, 1);
}

TEST(BaseKinds, KeysToTextsAppendsMissingKindsButNotTheReserve)
{
    auto m = std::make_unique<Model>();
    setKindTexts(*m);
    initsettings(*m, SettingsReset::Everything);
    // The key is searched for within the entry, so letters around INPOR02 do no harm. INPOR99
    // names no kind and INPOR has no number, so both count as unusable, like the empty entries
    // that follow.
    m->baseingrkeys[0] = "INPOR07";
    m->baseingrkeys[1] = "xxINPOR02yy";
    m->baseingrkeys[2] = "INPOR99";
    m->baseingrkeys[3] = "INPOR";
    for (int i = 4; i < 24; ++i)
        m->baseingrkeys[static_cast<std::size_t>(i)] = "";
    m->baseingrlist[24] = "untouched";
    convbasekeys(*m, KeyConversion::KeysToTexts);
    EXPECT_EQ(m->baseingrlist[0], "in 7");
    EXPECT_EQ(m->baseingrlist[1], "in 2");
    // Entries without a usable key take the kinds not yet listed, in order,
    // the reserve excepted.
    EXPECT_EQ(m->baseingrlist[2], "in 1");
    // Kinds 7 and 2 are listed already, so the free entries from index 2 on get 1, 3, 4, 5, 6, 8
    // and so forth. Kind 14, the reserve, is passed over, which puts 13 at index 12 and 15 at
    // index 13. That makes 23 kinds, and the last entry stays empty.
    EXPECT_EQ(m->baseingrlist[3], "in 3");
    EXPECT_EQ(m->baseingrlist[6], "in 6");
    EXPECT_EQ(m->baseingrlist[7], "in 8");
    EXPECT_EQ(m->baseingrlist[12], "in 13");
    EXPECT_EQ(m->baseingrlist[13], "in 15");
    EXPECT_EQ(m->baseingrlist[22], "in 24");
    EXPECT_EQ(m->baseingrlist[23], "");
    EXPECT_EQ(m->baseingrlist[24], "untouched");
    // A key that names the reserve kind keeps it in its place.
    EXPECT_EQ(m->baseusclist[14], "out 15");
    EXPECT_EQ(m->baseusclist[15], "Reserve");
    EXPECT_EQ(m->baseusclist[23], "out 24");
}

TEST(BaseKinds, MissingKindInTheKeys)
{
    auto m = std::make_unique<Model>();
    setKindTexts(*m);
    initsettings(*m, SettingsReset::Everything);
    // The other keys are the defaults in order, so the gap is the only free entry and kind 4 the
    // only one missing. The entries after it do not move up.
    m->baseusckeys[3] = ""; // OUTOR04 named by no key
    m->baseusckeys[4] = "OUTOR05";
    convbasekeys(*m, KeyConversion::KeysToTexts);
    EXPECT_EQ(m->baseusclist[2], "out 3");
    EXPECT_EQ(m->baseusclist[3], "out 4") << "the missing kind fills the first empty entry";
    EXPECT_EQ(m->baseusclist[4], "out 5");
}

TEST(BaseKinds, FirstKeyEmptyLeavesTheLists)
{
    auto m = std::make_unique<Model>();
    setKindTexts(*m);
    initsettings(*m, SettingsReset::Everything);
    m->baseingrlist[0] = "kept";
    m->baseusclist[0] = "kept too";
    // The first input key alone decides for both lists: the output keys are all in place, yet
    // their list is not filled either.
    m->baseingrkeys[0] = "";
    convbasekeys(*m, KeyConversion::KeysToTexts);
    EXPECT_EQ(m->baseingrlist[0], "kept");
    EXPECT_EQ(m->baseusclist[0], "kept too");
}

TEST(BaseKinds, TextsToKeys)
{
    auto m = std::make_unique<Model>();
    setKindTexts(*m);
    initsettings(*m, SettingsReset::Everything);
    for (int i = 0; i < 24; ++i) {
        m->baseingrlist[static_cast<std::size_t>(i)] = "";
        m->baseusclist[static_cast<std::size_t>(i)] = "";
    }
    // Texts are looked up among the language's kind texts. One that matches none gives an empty
    // key, and so does an empty entry, which also clears the default key that stood there.
    m->baseingrlist[0] = "in 9";
    m->baseingrlist[1] = "no such kind";
    m->baseingrlist[2] = "in 1";
    m->baseusclist[0] = "out 24";
    convbasekeys(*m, KeyConversion::TextsToKeys);
    EXPECT_EQ(m->baseingrkeys[0], "INPOR09");
    EXPECT_EQ(m->baseingrkeys[1], "");
    EXPECT_EQ(m->baseingrkeys[2], "INPOR01");
    EXPECT_EQ(m->baseingrkeys[3], "");
    EXPECT_EQ(m->baseusckeys[0], "OUTOR24");
    EXPECT_EQ(m->baseusckeys[1], "");

    // An empty list leaves the keys alone.
    m->baseusclist[0] = "";
    m->baseusckeys[0] = "OUTOR03";
    convbasekeys(*m, KeyConversion::TextsToKeys);
    EXPECT_EQ(m->baseusckeys[0], "OUTOR03");
}

TEST(BaseKinds, LanguageWithoutKindKeysWritesTheDefaultKeys)
{
    Folder f;
    initsettings(*f.m, SettingsReset::Everything);
    // Not the default for this place, to show that the fallback replaces the keys as a whole and
    // does not keep the ones it finds.
    f.m->baseingrkeys[0] = "INPOR05";
    for (int i = 0; i < 24; ++i) {
        f.m->baseingrlist[static_cast<std::size_t>(i)] = "??";
        f.m->baseusclist[static_cast<std::size_t>(i)] = "??";
    }
    char key[16];
    for (int i = 1; i <= 24; ++i) {
        std::snprintf(key, sizeof key, "INPOR%02d", i);
        // With the same text for every kind, no text can be traced back to its key. Saving then
        // writes the default keys, so the file equals the default one byte for byte.
        f.m->ling.lingtext[key] = "??";
        std::snprintf(key, sizeof key, "OUTOR%02d", i);
        f.m->ling.lingtext[key] = "??";
    }
    EXPECT_EQ(writesettings(*f.m, f.p), 0);
    EXPECT_EQ(f.dir.read("PLXCF.VBE"), defaultSettingsBytes());
}
