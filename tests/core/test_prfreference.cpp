// The project file reader, writer and order-key conversions against a plain
// reference that does the same the straightforward way (every entry copied,
// every key rebuilt, every kind text searched for every entry). The fast
// code must leave exactly what the reference leaves, on generated files and
// order lists full of the awkward cases: duplicates, keys of no kind, kinds
// sharing one text, reserve texts and counts, untagged and unknown versions,
// short and missing lines, any line ends.
#include "files/convert.h"
#include "files/prffile.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/project.h"
#include "model/textform.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>

using namespace marlune;

namespace {

namespace reference {

// Runs a slow, plain implementation beside the library on the same seeded random input and
// compares what both leave behind. In the reference, parse splits the lines, fills the entries in
// file order and ends with the conversion from keys to texts; bytesOf starts with the opposite
// conversion and writes the same entries out. The generators build languages, keys, order entries
// and lines that collide with each other. The tests keep one model for each implementation and
// carry both through the rounds, so every change made to one has to be made to the other as well.
constexpr int kKinds = 24;
using OrderTexts = std::array<std::string, 49>;

// One of the two order lists with its key prefix and the number of its reserve kind. The lists are
// references, so assigning to them through a const Side still changes the model.
struct Side {
    const char *prefix;
    int reserve;
    OrderTexts &list;
    OrderTexts &keys;
};

std::string kindKey(const Side &s, int kind)
{
    std::string key(s.prefix);
    key += static_cast<char>('0' + kind / 10);
    key += static_cast<char>('0' + kind % 10);
    return key;
}

const std::string &kindText(const Model &m, const Side &s, int kind) { return m.text(kindKey(s, kind)); }

// Kind 0 means that the text is no key. The count is kept wide so that a value beyond 16 bits is
// still there when keysToTexts checks it.
struct Parsed {
    int kind = 0;
    bool counted = false;
    long long count = 0;
};

Parsed parseKey(std::string_view key, const Side &s)
{
    // The prefix may stand anywhere in the key, so "xINPOR03" is kind 3 as well. From the prefix
    // on, 7 characters are needed: "INPOR7" has only 6 and gives no kind.
    std::size_t at = key.find(s.prefix);
    if (at == std::string_view::npos)
        return {};
    std::string_view rest = key.substr(at);
    if (rest.size() < 7)
        return {};
    long long k = numericValue(rest.substr(5, 2));
    if (k < 1 || k > kKinds)
        return {};
    Parsed r{static_cast<int>(k)};
    // Only the reserve kind carries a count; for other kinds the text behind the two digits is
    // ignored, so "INPOR03junk" is plain kind 3. A bare "INPOR14" stays uncounted and shows no
    // number, while "INPOR14 0" is counted and becomes 1.
    if (rest.size() >= 8 && k == s.reserve) {
        r.counted = true;
        r.count = numericValue(rest.substr(7));
        if (r.count == 0)
            r.count = 1;
    }
    return r;
}

std::string suffix(const Parsed &k) { return k.counted ? printForm(k.count) : std::string(); }

std::string displayOf(const Model &m, const Side &s, const Parsed &k)
{
    return k.kind ? kindText(m, s, k.kind) + suffix(k) : std::string();
}

// An empty head matches nothing. Otherwise, in a language without a reserve text, every entry
// would count as a reserve.
bool beginsWith(const std::string &text, const std::string &head)
{
    return !head.empty() && text.compare(0, head.size(), head) == 0;
}

// Builds the list in two steps: first the valid keys in their order, then the kinds not yet
// listed, by rising number. The results go to the caller's arrays, which must come in empty
// because the slots behind the last entry are not written.
int keysToTexts(const Model &m, const Side &s, OrderTexts &list, OrderTexts &keys)
{
    bool present[kKinds + 1] = {};
    int n = 0;
    for (int i = 0; i < kOrderEntries; ++i) {
        Parsed k = parseKey(s.keys[i], s);
        if (!k.kind)
            continue;
        // Checked before the kind's text is looked up, so a count that does not fit refuses the
        // file even if the reserve has no text in this language.
        if (k.counted && !fitsCell(k.count))
            return ErrOverflow;
        std::string text = displayOf(m, s, k);
        if (text.empty())
            continue;
        // Dropped keys leave no gap: with "garbage" before "INPOR03", kind 3 becomes entry 0. The
        // key is rebuilt from its parts, which turns "xINPOR03junk" into "INPOR03".
        list[n] = text;
        keys[n] = kindKey(s, k.kind) + suffix(k);
        present[k.kind] = true;
        ++n;
    }
    const std::string reserveText = kindText(m, s, s.reserve);
    for (int k = 1; k <= kKinds && n < kOrderEntries; ++k) {
        if (k == s.reserve || present[k])
            continue;
        const std::string &text = kindText(m, s, k);
        // A kind that shows exactly the reserve's text is not added, since textsToKeys would turn
        // such an entry into a reserve key.
        if (text.empty() || text == reserveText)
            continue;
        list[n] = text;
        keys[n] = kindKey(s, k);
        ++n;
    }
    return ErrNone;
}

// Works out the keys from the edited list and from the keys as they were before. Entries that
// still stand at their old place are settled first; the rest look for an old key that moved, and
// then for a kind with their text.
void textsToKeys(const Model &m, const Side &s)
{
    const std::string reserveText = kindText(m, s, s.reserve);
    // The entry must begin with the reserve's text, which the callers check first; the rest is
    // read as the count and held within 16 bits. "Reserve 40000" thus gives 32767.
    auto reserveKey = [&](const std::string &entry) {
        long long count = numericValue(std::string_view(entry).substr(reserveText.size()));
        count = std::clamp<long long>(count, -32768, 32767);
        return kindKey(s, s.reserve) + printForm(count);
    };
    std::array<std::string, kKinds + 1> texts;
    for (int k = 1; k <= kKinds; ++k)
        texts[k] = kindText(m, s, k);
    // The old keys and the texts they show now are taken before anything is assigned. The new keys
    // grow in an array of their own and replace the old ones at the very end.
    Parsed old[kOrderEntries];
    std::string oldText[kOrderEntries];
    for (int i = 0; i < kOrderEntries; ++i) {
        old[i] = parseKey(s.keys[i], s);
        oldText[i] = displayOf(m, s, old[i]);
    }
    OrderTexts keys{};
    bool taken[kOrderEntries] = {};
    bool done[kOrderEntries] = {};
    bool used[kKinds + 1] = {};
    // Gives an entry the kind of an old key and records three things: the old key is spent, the
    // entry is settled and the kind is listed. It writes no count, so it is used for kinds other
    // than the reserve.
    auto take = [&](int entry, int from) {
        keys[entry] = kindKey(s, old[from].kind);
        taken[from] = done[entry] = used[old[from].kind] = true;
    };
    // Unmoved entries come first so that no earlier entry takes their key. If kinds 4 and 5 share
    // a text, entry 1 holds INPOR05 and the same text is typed into entry 0, entry 1 keeps INPOR05
    // and entry 0 has to find another.
    for (int i = 0; i < kOrderEntries; ++i) {
        const std::string &e = s.list[i];
        if (e.empty() || !old[i].kind)
            continue;
        // The reserve is recognised by the beginning of its text alone, because the editor may
        // have changed the count: with the old key "INPOR14 4", "Reserve 9" becomes "INPOR14 9".
        if (old[i].kind == s.reserve) {
            if (beginsWith(e, reserveText)) {
                keys[i] = reserveKey(e);
                taken[i] = done[i] = true;
            }
        } else if (oldText[i] == e) {
            take(i, i);
        }
    }
    for (int i = 0; i < kOrderEntries; ++i) {
        const std::string &e = s.list[i];
        if (e.empty() || done[i])
            continue;
        if (beginsWith(e, reserveText)) {
            keys[i] = reserveKey(e);
            continue;
        }
        // The first old key that shows this text and is not yet spent wins. That is how a moved
        // entry keeps its own kind when several kinds share the text.
        int from = -1;
        for (int j = 0; j < kOrderEntries && from < 0; ++j)
            if (old[j].kind && old[j].kind != s.reserve && !taken[j] && oldText[j] == e)
                from = j;
        if (from >= 0) {
            take(i, from);
            continue;
        }
        // Prefers the lowest kind with this text that is not listed yet. If all of them are
        // listed, the lowest one is used again, so two entries can end up with the same key.
        int kind = 0;
        for (int k = 1; k <= kKinds; ++k) {
            if (k == s.reserve || texts[k].empty() || texts[k] != e)
                continue;
            if (!kind)
                kind = k;
            if (!used[k]) {
                kind = k;
                break;
            }
        }
        if (kind) {
            keys[i] = kindKey(s, kind);
            used[kind] = true;
        } else if (old[i].kind && old[i].kind != s.reserve && !taken[i]) {
            take(i, i);
        }
    }
    s.keys = keys;
}

int convprofkeys(Model &m, int mode)
{
    Side in{"INPOR", 14, m.ingrlist, m.ingrkeys}, out{"OUTOR", 16, m.usclist, m.usckeys};
    if (mode == 1) {
        textsToKeys(m, in);
        textsToKeys(m, out);
        return ErrNone;
    }
    if (mode != 0)
        return ErrNone;
    // The keys are emptied first: they come from the file and could not be used, so they must not
    // count as the former keys of the entries now in the lists.
    auto keysFollowLists = [&] {
        m.ingrkeys = {};
        m.usckeys = {};
        textsToKeys(m, in);
        textsToKeys(m, out);
    };
    // Both first keys must hold their prefix. If either does not, as in a file that ends before
    // the orders, both lists stay and their keys are made from them.
    if (m.ingrkeys[0].find("INPOR") == std::string::npos || m.usckeys[0].find("OUTOR") == std::string::npos) {
        keysFollowLists();
        return ErrNone;
    }
    // Both sides are converted into local arrays before the model is touched. An overflow on the
    // output side therefore leaves the input list unchanged too.
    OrderTexts inList{}, inKeys{}, outList{}, outKeys{};
    int err = keysToTexts(m, in, inList, inKeys);
    if (!err)
        err = keysToTexts(m, out, outList, outKeys);
    if (err) {
        keysFollowLists();
        return err;
    }
    m.ingrlist = inList;
    m.ingrkeys = inKeys;
    m.usclist = outList;
    m.usckeys = outKeys;
    return ErrNone;
}

// Every entry of the file after the tag line, in line order.
std::vector<std::string *> entries(Model &m, std::vector<bool> *isName = nullptr)
{
    // The order of these loops is the file's layout: entry i stands on line i + 1. Reading and
    // writing both go through this list, so a change here moves the lines in both directions. The
    // pointers lead into the model and are valid only as long as it is.
    std::vector<std::string *> e;
    auto add = [&](std::string &s, bool name) {
        e.push_back(&s);
        if (isName)
            isName->push_back(name);
    };
    for (int i = 0; i < kMaxStops; ++i)
        add(m.regname[i], true);
    for (int i = 0; i < kMaxKeyboards; ++i)
        add(m.tastname[i], true);
    for (int g = 0; g < kMaxGroups; ++g)
        add(m.grpname[0][g], true);
    for (int i = 0; i < kOrderEntries; ++i)
        add(m.ingrkeys[i], false);
    for (int i = 0; i < kOrderEntries; ++i)
        add(m.usckeys[i], false);
    for (int i = 0; i < kOrderEntries; ++i)
        add(m.prjset[i], false);
    // The groups of body 0 stand before the order keys, those of the other bodies at the very end,
    // which makes grpname[4][31] the last line.
    for (int b = 1; b < kMaxBodies; ++b)
        for (int g = 0; g < kMaxGroups; ++g)
            add(m.grpname[b][g], true);
    return e;
}

std::string tagOf(const Model &m) { return m.curver.empty() ? std::string(kCurrentVersionTag) : m.curver; }

int parse(Model &m, Platform &p, std::string_view bytes)
{
    std::vector<std::string_view> lines = splitLineViews(bytes, kPrfReadLines);
    // A short file is filled up with empty lines, so the loop below can index a line for every
    // entry.
    if (lines.size() < static_cast<std::size_t>(kPrfLines))
        lines.resize(kPrfLines);
    const std::string tag = tagOf(m);
    // Only the first 14 characters are compared, but the whole line is kept as the version.
    // "PLXCF_FILEVER_22" therefore counts as a tag and goes to convfilever, while "r1   no tag" is
    // read as version 10.
    if (lines[0].substr(0, 14) == std::string_view(tag).substr(0, 14))
        m.prfver = lines[0];
    else
        m.prfver = kVersionTag10;
    // Runs before any entry is filled, so an unknown version changes nothing but prfver. It gets
    // the lines themselves because the loop below starts at lines[1], also for an untagged file
    // whose first line is an entry.
    VersionResult conv = convfilever(m, p, m.prfver, &lines, nullptr, nullptr, 0, 0);
    if (conv.version != kCurrentVersionTag)
        return ErrInvalidFileFormat;
    std::vector<bool> isName;
    const std::vector<std::string *> e = entries(m, &isName);
    for (std::size_t i = 0; i < e.size(); ++i) {
        *e[i] = lines[i + 1];
        // Names are padded to the five characters of their prefix, "ab" to "ab   "; keys and
        // settings stay as read.
        if (isName[i] && e[i]->size() < 5)
            e[i]->resize(5, ' ');
    }
    // Up to here the keys are raw lines. The conversion cleans them and fills the display lists,
    // and its error becomes the result of the read.
    return reference::convprofkeys(m, 0);
}

std::string bytesOf(Model &m)
{
    // The keys must follow the lists before they are written, or the file would get the order from
    // before the edit. This changes the model as well as the output.
    reference::convprofkeys(m, 1);
    std::string out;
    std::vector<std::string *> lines = entries(m);
    std::string tag = tagOf(m);
    lines.insert(lines.begin(), &tag);
    for (std::string *e : lines) {
        std::string line = *e;
        // Works on a copy, so the entry in the model keeps its line ends. The tag goes through
        // here too: "PLXCF_FILEVER_21\r" is written with a blank at its end.
        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        out += line + "\r\n";
    }
    return out;
}

} // namespace reference

// The kind texts, chosen to collide: shared texts, texts that begin with
// the reserve's text, long texts, empty ones and a reserve without text.
void randomLanguage(Model &m, std::mt19937 &rng)
{
    const char *pool[] = {"", "in 01", "in 01", "Reserve", "Reserve 2", "Res", "x", "a kind text longer than sixteen",
                          "a kind text longer than sixteeN", "out 03"};
    for (const char *prefix : {"INPOR", "OUTOR"})
        for (int k = 1; k <= 24; ++k) {
            const std::string key = prefix + std::string(1, static_cast<char>('0' + k / 10)) +
                                    static_cast<char>('0' + k % 10);
            // About a quarter of the kinds get a colliding text, a quarter lose their entry, and
            // half get an ordinary one such as "in 03".
            switch (rng() % 4) {
            case 0:
                m.ling.lingtext[key] = pool[rng() % std::size(pool)];
                break;
            case 1:
                m.ling.lingtext.erase(key);
                break;
            default:
                m.ling.lingtext[key] = std::string(prefix[0] == 'I' ? "in " : "out ") + key.substr(5);
            }
        }
}

// Changes kind texts where they stand, adding and removing no key.
void retypeLanguage(Model &m, std::mt19937 &rng)
{
    const char *pool[] = {"", "in 01", "Reserve", "Reserve 2", "x", "out 03", "a kind text longer than sixteen"};
    for (auto it = m.ling.lingtext.begin(); it != m.ling.lingtext.end(); ++it)
        if (rng() % 3 == 0)
            it->second = pool[rng() % std::size(pool)];
}

std::string randomKey(std::mt19937 &rng, const char *prefix, int reserve)
{
    const std::string p(prefix);
    const std::string other = p == "INPOR" ? "OUTOR" : "INPOR";
    auto two = [](int k) { return std::string(1, static_cast<char>('0' + k / 10)) + static_cast<char>('0' + k % 10); };
    const std::string r = p + two(reserve);
    // Four of the 22 draws give an ordinary key; each of the others has an oddity of its own.
    switch (rng() % 22) {
    case 0:
        return "";
    case 1:
        return r;
    case 2:
        return r + " " + std::to_string(rng() % 50);
    case 3:
        return r + " 0";
    case 4:
        return r + "-3";
    case 5:
        return r + " 2.5";
    case 6: {
        // Counts at the 16-bit limits and one past them, and one beyond
        // any integer.
        const char *limits[] = {" 40000", " 32767", " 32768", " -32768", " -32769", " 99999999999999999999"};
        return r + limits[rng() % std::size(limits)];
    }
    case 7:
        return r + "\t5";
    case 8:
        return "x" + p + two(1 + static_cast<int>(rng() % 24));
    case 9:
        return p + " 7";
    case 10:
        return p + ".9";
    case 11:
        return p + "7";
    case 12:
        return p + "99";
    case 13:
        return p + "00";
    case 14:
        return "garbage";
    // A key of the other list does not contain this prefix and so has no kind here.
    case 15:
        return other + two(3);
    case 16:
        return p + two(1 + static_cast<int>(rng() % 24)) + "junk";
    case 17:
        return p + "1e1";
    default:
        return p + two(1 + static_cast<int>(rng() % 24));
    }
}

std::string randomEntry(const Model &m, std::mt19937 &rng, const char *prefix)
{
    auto two = [](int k) { return std::string(1, static_cast<char>('0' + k / 10)) + static_cast<char>('0' + k % 10); };
    switch (rng() % 10) {
    case 0:
        return "";
    case 1:
        // This is a reserve entry only if the random language gave the reserve a text it begins
        // with, such as "Reserve" or "Res". Otherwise it is looked up like any other text.
        return "Reserve " + std::to_string(rng() % 40);
    case 2:
        return "Reserve";
    case 3:
        return "Reservex";
    case 4:
        return "no kind shows this";
    case 5:
        return "in 01";
    default:
        return m.text(prefix + two(1 + static_cast<int>(rng() % 24)));
    }
}

void randomOrders(Model &m, std::mt19937 &rng)
{
    // From none to all 49 slots. With none, the first key is empty and the conversion takes the
    // way that makes keys from the lists. Keys and lists are drawn independently, so they rarely
    // agree at first.
    const int fill = static_cast<int>(rng() % 50);
    for (int i = 0; i < 49; ++i) {
        m.ingrkeys[i] = i < fill ? randomKey(rng, "INPOR", 14) : "";
        m.usckeys[i] = i < fill ? randomKey(rng, "OUTOR", 16) : "";
        m.ingrlist[i] = i < fill ? randomEntry(m, rng, "INPOR") : "";
        m.usclist[i] = i < fill ? randomEntry(m, rng, "OUTOR") : "";
    }
}

std::string randomLine(std::mt19937 &rng, std::size_t i)
{
    std::string line;
    switch (rng() % 8) {
    case 0:
        break;
    case 1:
        line = "ab";
        break;
    case 2:
        line = "r" + std::to_string(i) + "   ";
        break;
    case 3:
        line = "r" + std::to_string(i) + "   a stop name of some length " + std::to_string(rng() % 3);
        break;
    case 4:
        line = std::string(1 + rng() % 40, static_cast<char>('!' + rng() % 90));
        break;
    case 5:
        line = "\x80\xff nul";
        // The zero byte is added on its own because it would end a string literal.
        line += '\0';
        line += "inside";
        break;
    default:
        line = "r" + std::to_string(i) + "   Flauto";
    }
    return line;
}

void expectSameOrders(const Model &a, const Model &b, int round)
{
    EXPECT_EQ(a.ingrlist, b.ingrlist) << round;
    EXPECT_EQ(a.ingrkeys, b.ingrkeys) << round;
    EXPECT_EQ(a.usclist, b.usclist) << round;
    EXPECT_EQ(a.usckeys, b.usckeys) << round;
}

// Reads `file` into `fast` with the reader and into `slow` with the plain
// reference: both give the same result and end alike, beeps included.
void expectReadsAlike(Model &fast, Model &slow, const std::string &file, int round)
{
    // Each side gets its own platform, so the beeps of one cannot hide a difference in the other.
    RecordingPlatform pf, ps;
    const int err = parseprffile(fast, pf, file);
    ASSERT_EQ(err, reference::parse(slow, ps, file)) << round;
    EXPECT_EQ(fast.prfver, slow.prfver) << round;
    EXPECT_EQ(fast.regname, slow.regname) << round;
    EXPECT_EQ(fast.tastname, slow.tastname) << round;
    EXPECT_EQ(fast.grpname, slow.grpname) << round;
    EXPECT_EQ(fast.prjset, slow.prjset) << round;
    expectSameOrders(fast, slow, round);
    EXPECT_EQ(pf.beeps, ps.beeps) << round;
}

} // namespace

// Both directions of the order-key conversion, on random keys and lists,
// and saving after an editor moved entries or a kind text changed.
TEST(ProjectFileReference, OrderKeyConversionsMatch)
{
    // The fixed seed gives the same sequence on every run, so the round printed with a failure can
    // be reached again. An added or removed draw changes all the rounds after it.
    std::mt19937 rng(20261217);
    auto fast = std::make_unique<Model>();
    auto slow = std::make_unique<Model>();
    for (int round = 0; round < 400; ++round) {
        randomLanguage(*fast, rng);
        randomOrders(*fast, rng);
        slow->ling = fast->ling;
        slow->ingrlist = fast->ingrlist;
        slow->ingrkeys = fast->ingrkeys;
        slow->usclist = fast->usclist;
        slow->usckeys = fast->usckeys;
        // In every third round the keys are first made from the lists, so the conversion below
        // starts from written keys; in the others it starts from the random ones.
        if (round % 3 == 0) {
            ASSERT_EQ(convprofkeys(*fast, 1), reference::convprofkeys(*slow, 1)) << round;
            expectSameOrders(*fast, *slow, round);
        }
        ASSERT_EQ(convprofkeys(*fast, 0), reference::convprofkeys(*slow, 0)) << round;
        expectSameOrders(*fast, *slow, round);
        // An editor swaps entries, another one is typed in, a text changes.
        for (int n = static_cast<int>(rng() % 4); n > 0; --n) {
            // Only the lists are swapped, not the keys, so the next conversion has to find out
            // which key belongs to which entry.
            const std::size_t a = rng() % 48, b = rng() % 48;
            std::swap(fast->ingrlist[a], fast->ingrlist[b]);
            std::swap(fast->usclist[b], fast->usclist[a]);
        }
        if (rng() % 2)
            fast->ingrlist[rng() % 48] = randomEntry(*fast, rng, "INPOR");
        if (rng() % 3 == 0)
            randomLanguage(*fast, rng);
        else if (rng() % 2)
            retypeLanguage(*fast, rng);
        // The keys are not copied: each side goes on with those its own conversion left, which
        // were just found equal.
        slow->ling = fast->ling;
        slow->ingrlist = fast->ingrlist;
        slow->usclist = fast->usclist;
        ASSERT_EQ(convprofkeys(*fast, 1), reference::convprofkeys(*slow, 1)) << round;
        expectSameOrders(*fast, *slow, round);
        // A mode other than 0 and 1 does nothing and returns no error.
        ASSERT_EQ(convprofkeys(*fast, 7), reference::convprofkeys(*slow, 7)) << round;
    }
}

// Whole files: read into models that already hold an earlier file, then
// written; the reads and the written bytes must match the reference's.
TEST(ProjectFileReference, ReadAndWriteMatch)
{
    std::mt19937 rng(20240611);
    auto fast = std::make_unique<Model>();
    randomLanguage(*fast, rng);
    auto slow = std::make_unique<Model>(*fast);
    const char *tags[] = {"PLXCF_FILEVER_21", "PLXCF_FILEVER_21", "PLXCF_FILEVER_10", "PLXCF_FILEVER_20",
                          "PLXCF_FILEVER_2",  "PLXCF_FILEVER_21x", "r1   no tag",     "", "PLXCF_FILEVER_22"};
    const char *ends[] = {"\r\n", "\r\n", "\n", "\r"};
    // Kept from round to round and indexed by line number; element 0 is not used because the tag
    // stands there.
    std::vector<std::string> body(1200);
    for (int round = 0; round < 300; ++round) {
        if (round % 50 == 0) {
            randomLanguage(*fast, rng);
            slow->ling = fast->ling;
        }
        // Also takes away the line end that a later step puts into the tag in some rounds.
        if (round % 7 == 3) {
            fast->curver = "PLXCF_FILEVER_21";
            slow->curver = fast->curver;
        }
        std::string file = tags[rng() % std::size(tags)];
        // One file in five has a random length, from the tag alone to about twice the full size;
        // the others have the full 568 lines.
        const int lines = rng() % 5 == 0 ? static_cast<int>(rng() % 1200) : 568;
        // Mostly the lines of the last file: the reader then finds many
        // entries already holding their line.
        for (int n = round == 0 ? 1200 : static_cast<int>(rng() % 60); n > 0; --n) {
            const std::size_t i = rng() % body.size();
            body[i] = i >= 296 && i < 392 && rng() % 4 ? randomKey(rng, i < 344 ? "INPOR" : "OUTOR", i < 344 ? 14 : 16)
                                                       : randomLine(rng, i);
        }
        for (int i = 1; i < lines; ++i) {
            file += ends[rng() % 8 == 0 ? rng() % std::size(ends) : 0];
            file += body[static_cast<std::size_t>(i)];
        }
        if (rng() % 2)
            file += "\r\n";
        expectReadsAlike(*fast, *slow, file, round);
        // Line ends an editor let into entries (or the tag) are written as blanks.
        if (round % 5 == 1) {
            const char *inside[] = {"a\rb", "\n", "stop name\r\n", "\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\n"};
            for (Model *m : {fast.get(), slow.get()}) {
                m->regname[round % 255] = inside[round % 4];
                m->prjset[round % 48] = inside[(round + 1) % 4];
                m->grpname[4][31] = inside[(round + 2) % 4];
            }
        }
        if (round % 25 == 6) {
            fast->curver = "PLXCF_FILEVER_21\r";
            slow->curver = fast->curver;
        }
        ASSERT_EQ(prffileBytes(*fast), reference::bytesOf(*slow)) << round;
        // The string starts with text in it to show that this overload replaces the content
        // instead of adding to it. Both models are written a second time, so a save must also give
        // the same bytes when repeated.
        std::string reused = "left from before";
        prffileBytes(*fast, reused);
        ASSERT_EQ(reused, reference::bytesOf(*slow)) << round;
        expectSameOrders(*fast, *slow, round);
    }
}

// Files of any shape: lines of every length from none to thousands of bytes
// (across every 64-byte boundary), any mix of line ends, bytes 0 and above
// 127, a last line with or without an end; read into models whose entries
// hold texts shorter and longer than the lines that replace them.
TEST(ProjectFileReference, ReadMatchesOnAnyLineShape)
{
    std::mt19937 rng(20261218);
    auto fast = std::make_unique<Model>();
    randomLanguage(*fast, rng);
    auto slow = std::make_unique<Model>(*fast);
    const char *tags[] = {"PLXCF_FILEVER_21", "PLXCF_FILEVER_10", "PLXCF_FILEVER_20", "r1", ""};
    const char *ends[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r", "\n\n"};
    // The lengths lie around the five-character padding and around 16, 64 and 128 bytes, with two
    // far longer ones.
    const std::size_t lengths[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 14, 15, 16, 17, 31, 63, 64, 65, 127, 128, 129, 700, 5000};
    auto randomText = [&](std::size_t n) {
        std::string t(n, 'x');
        for (char &c : t) {
            // Any byte may occur except CR and LF, which would split the line and undo its chosen
            // length.
            c = static_cast<char>(rng() % 256);
            if (c == '\r' || c == '\n')
                c = rng() % 2 ? '\0' : ' ';
        }
        return t;
    };
    for (int round = 0; round < 300; ++round) {
        // Entries left by an earlier file, of any length.
        for (int n = 0; n < 80; ++n) {
            // A third of the held texts have up to 39 bytes, the others at most 5, so a line
            // replaces both shorter and longer content. Both models must get the same text.
            const std::string held = randomText(rng() % 3 == 0 ? rng() % 40 : rng() % 6);
            const std::size_t i = rng() % 255;
            fast->regname[i] = held;
            slow->regname[i] = held;
            fast->prjset[i % 48] = held;
            slow->prjset[i % 48] = held;
            fast->grpname[i % 5][i % 32] = held;
            slow->grpname[i % 5][i % 32] = held;
        }
        std::string file = tags[rng() % std::size(tags)];
        const int lines = static_cast<int>(rng() % 700);
        const bool longLines = rng() % 4 == 0;
        for (int i = 0; i < lines; ++i) {
            // Some of these ends hold an extra empty line, so the file can have more lines than
            // the loop count.
            file += ends[rng() % 4 == 0 ? rng() % std::size(ends) : 0];
            const std::size_t pick = rng() % std::size(lengths);
            // Unless the file was picked for long lines, a length of 100 or more is replaced by
            // one below 12, which keeps most files small.
            file += randomText(longLines || lengths[pick] < 100 ? lengths[pick] : rng() % 12);
        }
        if (rng() % 2)
            file += ends[rng() % std::size(ends)];
        expectReadsAlike(*fast, *slow, file, round);
        // After a difference the two models no longer start alike, so later rounds would only
        // repeat the failure.
        if (::testing::Test::HasFailure())
            break;
    }
}
