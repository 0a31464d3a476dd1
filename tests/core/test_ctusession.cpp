/*
 * Exercises the editing window for the lines of one body, from loading a stored table to writing
 * it back. A CtuSession works on a copy of its own: edits arrive through the model's exchange
 * block, change that copy and its counts, and reach the stored table when ok() goes through, while
 * cancel() leaves the table as it was. Coupler lines are made by a separate job that needs
 * beginCouplerJob, runCouplerJob, finishCouplerJob and then activate, in that order. Further tests
 * cover paging, the 768 line limit, the output chart and the group number box.
 */
#include "combinations/core/ctusession.h"
#include "combinations/core/lineeditor.h"
#include "model/cells.h"
#include "model/project.h"
#include "model/textform.h"
#include "support/emptyproject.h"
#include "support/linefields.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace marlune;

namespace {

using marlune::testing::lineWords;
using marlune::testing::Words;

// Two manuals of 61 keys and a pedalboard, 20 stops with stop 19 a unison stop, coupler
// stops 12 (II 16' on I) and 13 (II 4' on I); body 1 has two groups.
std::unique_ptr<Model> fixture(const std::vector<std::vector<Words>> &groups)
{
    // The counts, keyboard sizes and coupler names have to be in the model before a session is
    // built on it, because the couplers are recognised from this data.
    auto m = marlune::testing::emptyProject();
    m->tasttab[tast::Count] = 3;
    m->tasttab[tastrecBase(1) + tastrec::Keys] = 61;
    m->tasttab[tastrecBase(2) + tastrec::Keys] = 61;
    m->tasttab[tastrecBase(3) + tastrec::Keys] = 32;
    m->regtab[reg::Count] = 20;
    m->regtab[reg::UnisonFirst] = 19;
    m->regname[12] = nameSlotPrefix('r', 12) + " II  16  I";
    m->regname[13] = nameSlotPrefix('r', 13) + " II  4  I";
    m->corgsel = 0;
    // Body 1 sits at index 0 here, matching corgsel, while groups, keyboards and lines are
    // numbered from 1 through their base functions.
    auto &g = m->grptab[0];
    g[grp::Count] = static_cast<Cell>(groups.size());
    int i = 1;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        g[grprecBase(k + 1) + grprec::Lines] = static_cast<Cell>(groups[k].size());
        g[grprecBase(k + 1) + grprec::Outputs] = 127;
        for (const Words &w : groups[k]) {
            std::copy(w.begin(), w.end(), m->ctutab[0].begin() + i);
            i += kLineWords;
        }
    }
    return m;
}

// Each line is here for the coupler tests as well. The two stop line on keyboard 2 couples at both
// pitches, the one on keyboard 1 does not couple, keys 1 to 12 are too low for the 4' coupler, and
// stop 19 is the unison stop that coupled lines leave out.
const std::vector<std::vector<Words>> kBody = {
    {
        lineWords({.keyboard = 2, .firstKey = 1, .lastKey = 61, .firstOutput = 1, .stops = {5, 7}}),
        lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 61, .firstOutput = 1, .stops = {3}, .kind = LineLocked}),
        lineWords({.keyboard = 2, .firstKey = 1, .lastKey = 12, .firstOutput = 1, .stops = {4}, .selector = 10}),
    },
    {
        lineWords({.keyboard = 2, .firstKey = 1, .lastKey = 30, .firstOutput = 1, .stops = {19, 6}}),
    },
};

Words storedLine(const Model &m, int n)
{
    Words w{};
    std::copy_n(m.ctutab[0].begin() + lineBase(n), kLineWords, w.begin());
    return w;
}

Words resultLine(const CouplerJobResult &r, int n)
{
    Words w{};
    std::copy_n(r.lines.begin() + lineBase(n), kLineWords, w.begin());
    return w;
}

EditorLine editorLine(const Words &w) { return lineFromWords(w); }

// Holds the model, the platform and the session together. The session refers to the model, so it
// is declared after it and destroyed before it.
struct Session {
    std::unique_ptr<Model> m;
    RecordingPlatform p;
    std::unique_ptr<CtuSession> s;
    explicit Session(const std::vector<std::vector<Words>> &body) : m(fixture(body))
    {
        // The window has to be activated before a test uses it; later activate calls also take in
        // what a coupler job has left in the model.
        s = std::make_unique<CtuSession>(*m);
        s->activate(p);
    }
    // The round trip with an editor that answers a line and a command.
    void edit(int n, const EditorLine &l, int cmd)
    {
        // The callback stands in for the line editor. It runs inside editLine, between loading the
        // exchange block and applying the answer, so the line and command must be in the block by
        // the time it returns.
        s->editLine(p, n, [&] {
            LineExchange x(m->xchgblk);
            x.setLine(l);
            x.setCommand(cmd);
        });
    }
};

// Key and output both equal the line number, so a test can tell which line it is looking at after
// lines have moved.
std::vector<Words> numberedLines(int count)
{
    std::vector<Words> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(lineWords({.keyboard = 1, .firstKey = i, .lastKey = i, .firstOutput = i, .stops = {1}}));
    return lines;
}

} // namespace

TEST(CtuSession, LoadsAndListsTheGroups)
{
    Session t(kBody);
    EXPECT_EQ(t.s->groupCount(), 2);
    EXPECT_EQ(t.s->ncouplers, 2);
    EXPECT_EQ(t.s->lineCount(1), 3);
    EXPECT_EQ(t.s->lineCount(2), 1);
    EXPECT_EQ(t.m->ctutotal, 4);
    EXPECT_EQ(t.s->line(1, 3), editorLine(kBody[0][2]));
    EXPECT_EQ(t.s->line(2, 1), editorLine(kBody[1][0]));
    // The first page has room for 24 lines, but group 1 has three.
    EXPECT_EQ(t.s->rowsshown, 3);
    // A group number past the end is brought back to the last group, so 9 becomes 2.
    t.s->setGroup(t.p, 9);
    EXPECT_EQ(t.s->curgrp, 2);
    EXPECT_EQ(t.s->rowsshown, 1);
    // Group 2 is full at one line, but the body holds 4 of 768, so a row for a further line is
    // still offered.
    EXPECT_TRUE(t.s->newLineOffered());
}

TEST(CtuSession, PagesAGroupOfThirtyLines)
{
    std::vector<Words> many;
    for (int i = 1; i <= 30; ++i)
        many.push_back(lineWords({.keyboard = 1, .firstKey = i, .lastKey = i, .firstOutput = i, .stops = {1}}));
    Session t({many});
    EXPECT_EQ(t.s->grpcount, 30);
    EXPECT_EQ(t.s->rowsshown, 24);
    t.s->page(t.p, ctupage::PageDown);
    EXPECT_EQ(t.s->firstline, 24);
    EXPECT_EQ(t.s->rowsshown, 7);
    t.s->page(t.p, ctupage::PageDown);
    EXPECT_EQ(t.s->firstline, 24);
    t.s->page(t.p, ctupage::PageUp);
    EXPECT_EQ(t.s->firstline, 1);
    // Set by hand to reach the last line, from which a line down has nowhere to go.
    t.s->firstline = 30;
    t.s->page(t.p, ctupage::LineDown);
    EXPECT_EQ(t.s->firstline, 30);
    EXPECT_EQ(t.s->rowsshown, 1);
    // a paging command acts once
    t.s->activate(t.p);
    EXPECT_EQ(t.s->firstline, 30);
}

// The window's whole part in editing a line is editLine: the line editor's
// own rules run between, and its answer comes back applied, counted and
// paged.
TEST(CtuSession, LineEditorRoundTrip)
{
    Session t({numberedLines(30)});
    t.s->page(t.p, ctupage::PageDown);
    ASSERT_EQ(t.s->firstline, 24);

    // The platform's busy flag is read inside the callback, because by then the block has been
    // loaded and editLine has not yet returned.
    bool busyWhileLoading = false;
    t.s->editLine(t.p, 25, [&] {
        busyWhileLoading = t.p.busy;
        LineEditor e(*t.m);
        e.typeStop(0, "9");
        EXPECT_EQ(e.accept(t.p), EditorExit::Close);
    });
    EXPECT_TRUE(busyWhileLoading);
    EXPECT_EQ(t.s->line(1, 25), editorLine(lineWords({.keyboard = 1, .firstKey = 25, .lastKey = 25, .firstOutput = 25, .stops = {9}})));
    EXPECT_EQ(t.s->firstline, 24); // a replaced line keeps the page
    EXPECT_EQ(t.m->xchgblk[xchg::Command], linecmd::Applied);

    // The row under the last line: the line is added and the page follows it.
    t.s->editLine(t.p, 31, [&] {
        LineEditor e(*t.m);
        e.typeStop(0, "4");
        e.accept(t.p);
    });
    EXPECT_EQ(t.s->lineCount(1), 31);
    EXPECT_EQ(t.s->line(1, 31).stops[0], 4);
    EXPECT_EQ(t.s->firstline, 25);
    EXPECT_EQ(t.m->ctutotal, 31);
    EXPECT_TRUE(t.s->statusLine().ends_with("   ( 31 / 768)")) << t.s->statusLine();

    // Left with ESC: nothing changes.
    t.s->editLine(t.p, 26, [&] {
        LineEditor e(*t.m);
        e.typeStop(0, "12");
        e.leave();
    });
    EXPECT_EQ(t.s->line(1, 26), editorLine(lineWords({.keyboard = 1, .firstKey = 26, .lastKey = 26, .firstOutput = 26, .stops = {1}})));
    EXPECT_EQ(t.m->xchgblk[xchg::Command], linecmd::NoChange);

    // Deleted after the editor's question: the lines after it move up.
    t.p.replies = {MsgResult::Yes};
    t.s->editLine(t.p, 24, [&] { LineEditor(*t.m).deleteLine(t.p); });
    EXPECT_EQ(t.s->lineCount(1), 30);
    EXPECT_EQ(t.s->line(1, 24).stops[0], 9);
    EXPECT_EQ(t.m->ctutotal, 30);
}

TEST(CtuSession, StatusLineNamesTheGroupAndCountsTheBodysLines)
{
    Session t(kBody);
    // Texts, names and flags are set after the session was built, so the status line has to read
    // them from the model at the time it is called.
    t.m->ling.lingtext["COMSEL"] = "Group";
    t.m->ling.lingtext["GRPUSCS"] = utf8ToCp1252("Groupes PROPORTIONNELS À");
    t.m->grpname[0][0] = nameSlotPrefix('g', 1) + "Great";
    t.m->grpname[0][1] = nameSlotPrefix('g', 2) + "Pedal";
    t.m->grptab[0][grprecBase(1) + grprec::Proportional] = 0;
    t.m->grptab[0][grprecBase(2) + grprec::Proportional] = 1;
    // The count covers the whole body, 3 + 1 lines, whichever group is shown. Without the
    // proportional flag the last text is left empty but its spacing stays.
    EXPECT_EQ(t.s->statusLine(), "Group 1   --    ( g1   Great )    --       ( 4 / 768)");
    t.s->setGroup(t.p, 2);
    // The text is put in lower case in its single byte encoding, so the accented capital has to
    // change along with the plain letters.
    EXPECT_EQ(t.s->statusLine(),
              "Group 2   --    ( g2   Pedal )    --    " + utf8ToCp1252("groupes proportionnels à") + "   ( 4 / 768)");
}

TEST(CtuSession, PagingBarMovesALineOrAPage)
{
    Session t({numberedLines(40)});
    ASSERT_TRUE(t.s->barShown);
    EXPECT_EQ(t.s->barline, 1);
    struct Step {
        int value;
        bool moved;
        int firstline;
    };
    // From line 1: an arrow down, a page down (23 lines), a step that is
    // no move, an arrow up, a page up (25 lines).
    for (const Step &st : {Step{2, true, 2}, Step{8, true, 25}, Step{25, false, 25}, Step{24, true, 24},
                           Step{19, true, 1}}) {
        EXPECT_EQ(t.s->barMoved(t.p, st.value), st.moved) << st.value;
        EXPECT_EQ(t.s->firstline, st.firstline) << st.value;
        EXPECT_EQ(t.s->barline, st.firstline) << st.value;
    }
    // Downwards only while three rows or more show lines.
    t.s->firstline = 39;
    t.s->page(t.p, ctupage::None);
    t.s->barline = 39;
    ASSERT_EQ(t.s->rowsshown, 2);
    EXPECT_FALSE(t.s->barMoved(t.p, 40));
    EXPECT_EQ(t.s->firstline, 39);
    // The limit on rows applies downwards; the same two rows do not stop a move up.
    EXPECT_TRUE(t.s->barMoved(t.p, 38));
    EXPECT_EQ(t.s->firstline, 38);
}

TEST(CtuSession, PagingBarShowsFromTwentyFiveLinesAndComesBackAtTheFirstLineShown)
{
    // One group just below the limit and one on it: 24 lines fit the page, 25 do not.
    Session t({numberedLines(24), numberedLines(25)});
    EXPECT_FALSE(t.s->barShown);
    t.s->setGroup(t.p, 2);
    EXPECT_TRUE(t.s->barShown);
    EXPECT_EQ(t.s->barline, 1);
    // The page moves without the bar (a line added from the editor): the
    // bar keeps its place until a modal window has been shown.
    t.s->page(t.p, ctupage::LineDown);
    EXPECT_EQ(t.s->firstline, 2);
    EXPECT_EQ(t.s->barline, 1);
    t.s->activate(t.p);
    EXPECT_EQ(t.s->barline, 2);
    t.s->setGroup(t.p, 1);
    EXPECT_FALSE(t.s->barShown);
}

TEST(CtuSession, EditedLineIsStoredAtOk)
{
    Session t(kBody);
    EditorLine l = editorLine(lineWords({.keyboard = 1, .firstKey = 5, .lastKey = 20, .firstOutput = 3, .stops = {8, 9}}));
    t.edit(2, l, linecmd::Replace);
    EXPECT_EQ(t.m->xchgblk[xchg::Command], linecmd::Applied);
    EXPECT_EQ(t.s->line(1, 2), l);
    EXPECT_EQ(storedLine(*t.m, 2), kBody[0][1]); // nothing stored yet
    // The question comes up because the fixture has two coupler stops while none of the lines is a
    // coupler line.
    t.p.replies = {MsgResult::Ok};               // couplers but no coupler line: go on
    EXPECT_TRUE(t.s->ok(t.p));
    ASSERT_EQ(t.p.messages.size(), 1u);
    EXPECT_EQ(storedLine(*t.m, 2), lineWords({.keyboard = 1, .firstKey = 5, .lastKey = 20, .firstOutput = 3, .stops = {8, 9}}));
    EXPECT_EQ(storedLine(*t.m, 1), kBody[0][0]);
    EXPECT_EQ(t.m->modnum, kFlagTrue);
}

TEST(CtuSession, OkCancelledByTheCouplerQuestionWritesNothing)
{
    Session t(kBody);
    // Deleting goes by the line number; the line handed back is what the block held before the
    // edit.
    t.edit(1, LineExchange(t.m->xchgblk).line(), linecmd::Delete);
    t.p.replies = {MsgResult::Cancel};
    EXPECT_FALSE(t.s->ok(t.p));
    // The question comes before any writing, so a refusal leaves the change flag, the group counts
    // and the lines as they were.
    EXPECT_EQ(t.m->modnum, 0);
    EXPECT_EQ(t.m->grptab[0][grprecBase(1) + grprec::Lines], 3);
    EXPECT_EQ(storedLine(*t.m, 1), kBody[0][0]);
}

TEST(CtuSession, InsertAndDeleteWriteGroupCountsAtOk)
{
    Session t(kBody);
    EditorLine l = editorLine(lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 10, .firstOutput = 1, .stops = {2}}));
    t.edit(2, l, linecmd::Insert);
    EXPECT_EQ(t.s->lineCount(1), 4);
    EXPECT_EQ(t.s->line(1, 2), l);
    EXPECT_EQ(t.s->line(1, 3), editorLine(kBody[0][1]));
    t.edit(1, t.s->line(1, 1), linecmd::Delete);
    EXPECT_EQ(t.s->lineCount(1), 3);
    EXPECT_EQ(t.s->line(1, 1), l);
    // One line added and one removed leave the body's total where it began, at 3 + 1.
    EXPECT_EQ(t.m->ctutotal, 4);
    t.s->setGroup(t.p, 2);
    t.edit(1, t.s->line(2, 1), linecmd::Delete);
    // A group may become empty; its count is then stored as 0 and the group itself remains.
    EXPECT_EQ(t.s->lineCount(2), 0);
    t.p.defaultReply = MsgResult::Ok;
    ASSERT_TRUE(t.s->ok(t.p));
    EXPECT_EQ(t.m->grptab[0][grprecBase(1) + grprec::Lines], 3);
    EXPECT_EQ(t.m->grptab[0][grprecBase(2) + grprec::Lines], 0);
    EXPECT_EQ(storedLine(*t.m, 1), lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 10, .firstOutput = 1, .stops = {2}}));
    EXPECT_EQ(storedLine(*t.m, 2), kBody[0][1]);
    EXPECT_EQ(storedLine(*t.m, 3), kBody[0][2]);
    Words unset;
    unset.fill(kUnset);
    // Four lines were stored before and three are left, so the place of the old fourth line must
    // not keep its words.
    EXPECT_EQ(storedLine(*t.m, 4), unset); // after the last line nothing is set
    EXPECT_EQ(t.m->modnum, kFlagTrue);
}

// An older file may keep lines after the counted ones. OK stores the table
// with everything after the last line unset, and that is a change; the
// header word and the table's last word keep their values.
TEST(CtuSession, OkClearsWhatFollowsTheLastLine)
{
    auto m = fixture(kBody);
    auto &stored = m->ctutab[0];
    const Words left = lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 10, .firstOutput = 1, .stops = {2}});
    std::copy(left.begin(), left.end(), stored.begin() + lineBase(5));
    // Two marks outside the lines, at each end of the table, to show that storing passes over
    // them.
    stored[0] = 5;
    stored[kCtutabSize - 1] = 77;
    RecordingPlatform p;
    CtuSession s(*m);
    s.activate(p);
    EXPECT_EQ(s.lineCount(1), 3);
    EXPECT_EQ(s.lineCount(2), 1);

    // No line was edited, yet ESC has a change to ask about, since the table to be stored lacks
    // the leftover fifth line.
    p.replies = {MsgResult::Cancel};
    EXPECT_FALSE(s.cancel(p)); // ESC asks first
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, m->text("msgannull"));

    p.defaultReply = MsgResult::Ok; // couplers but no coupler line: go on
    EXPECT_TRUE(s.ok(p));
    EXPECT_EQ(m->modnum, kFlagTrue);
    Words unset;
    unset.fill(kUnset);
    EXPECT_EQ(storedLine(*m, 4), kBody[1][0]);
    EXPECT_EQ(storedLine(*m, 5), unset);
    // Stops one short of the end, because the last word is checked by itself below and keeps its
    // value while no line reaches it.
    EXPECT_TRUE(std::all_of(stored.begin() + lineBase(5), stored.end() - 1, [](Cell c) { return c == kUnset; }));
    EXPECT_EQ(stored[0], 5);
    EXPECT_EQ(stored[kCtutabSize - 1], 77);
    EXPECT_EQ(m->grptab[0][grprecBase(1) + grprec::Lines], 3);
    EXPECT_EQ(m->grptab[0][grprecBase(2) + grprec::Lines], 1);
}

// Line 768 ends on the table's last word, which then holds the line's zero word.
TEST(CtuSession, TheLastLineTakesTheTablesLastWord)
{
    // One line below the limit of 768, so that exactly one more can be added.
    std::vector<Words> many;
    for (int i = 1; i < kMaxLines; ++i)
        many.push_back(lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 1, .firstOutput = 1, .stops = {i % 20 + 1}}));
    Session t({many});
    // A mark to be overwritten: the line added next ends on this word, and its last word is 0.
    t.m->ctutab[0][kCtutabSize - 1] = 77;
    ASSERT_TRUE(t.s->newLineOffered());
    // Replace on the row under the last line adds a line, here number 768.
    t.edit(kMaxLines, editorLine(lineWords({.keyboard = 2, .firstKey = 1, .lastKey = 5, .firstOutput = 1, .stops = {4}})), linecmd::Replace);
    EXPECT_EQ(t.m->ctutotal, kMaxLines);
    t.p.defaultReply = MsgResult::Ok;
    ASSERT_TRUE(t.s->ok(t.p));
    EXPECT_EQ(storedLine(*t.m, kMaxLines), lineWords({.keyboard = 2, .firstKey = 1, .lastKey = 5, .firstOutput = 1, .stops = {4}}));
    EXPECT_EQ(t.m->ctutab[0][kCtutabSize - 1], 0);
}

TEST(CtuSession, SeriesWritesOneLinePerStop)
{
    std::vector<Words> ten;
    for (int i = 1; i <= 10; ++i)
        ten.push_back(lineWords({.keyboard = 1, .firstKey = i, .lastKey = i, .firstOutput = i, .stops = {1}}));
    Session t({ten});
    EditorLine l = editorLine(lineWords({.keyboard = 2, .firstKey = 1, .lastKey = 5, .firstOutput = 1, .stops = {10, 12, 3, 4}}));
    t.edit(5, l, linecmd::Series);
    EXPECT_EQ(t.s->lineCount(1), 10);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(t.s->line(1, 5 + k), editorLine(lineWords({.keyboard = 2, .firstKey = 1, .lastKey = 5, .firstOutput = 1, .stops = {10 + k, 3, 4}}))) << k;
    EXPECT_EQ(t.s->line(1, 8), editorLine(ten[7]));
}

TEST(CtuSession, EscAsksOnlyAfterAChange)
{
    Session t(kBody);
    EXPECT_TRUE(t.s->cancel(t.p));
    EXPECT_TRUE(t.p.messages.empty());

    t.edit(1, t.s->line(1, 1), linecmd::Delete);
    t.p.replies = {MsgResult::Cancel};
    EXPECT_FALSE(t.s->cancel(t.p));
    ASSERT_EQ(t.p.messages.size(), 1u);
    EXPECT_EQ(t.s->lineCount(1), 2); // kept open with its data
    t.p.replies = {MsgResult::Ok};
    EXPECT_TRUE(t.s->cancel(t.p));
    EXPECT_EQ(storedLine(*t.m, 1), kBody[0][0]);
    // Leaving after a confirmed question drops the edit: the deleted line is still stored and the
    // change flag is not set.
    EXPECT_EQ(t.m->modnum, 0);
}

TEST(CtuSession, OkWithoutChangeLeavesModnum)
{
    Session t(kBody);
    t.edit(1, t.s->line(1, 1), linecmd::NoChange);
    // Answers the coupler question, which can come up without an edit; the change flag must stay
    // unset all the same.
    t.p.defaultReply = MsgResult::Ok;
    EXPECT_TRUE(t.s->ok(t.p));
    EXPECT_EQ(t.m->modnum, 0);
}

TEST(CouplerLines, GenerateGivesTheWorkedTable)
{
    Session t(kBody);
    // Argument 0 generates coupler lines and 1 removes them. The job itself is given just the
    // model, so the session has to hand its lines over first.
    t.s->beginCouplerJob(0);
    CouplerJobResult r = runCouplerJob(*t.m);
    ASSERT_FALSE(r.refused);
    // Coupled lines follow their source. For 16' the keys move up 12 and are cut at key 61, so 1
    // to 61 becomes 13 to 61 from output 1. For 4' they move down 12, leaving 1 to 49, and as the
    // first 12 keys fall away the outputs start at 13. The coupler's own stop is added after the
    // source's stops, and the selector is carried over.
    const std::vector<Words> expected = {
        kBody[0][0],
        lineWords({.keyboard = 1, .firstKey = 13, .lastKey = 61, .firstOutput = 1, .stops = {5, 7, 12}, .kind = LineCoupler}),
        lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 49, .firstOutput = 13, .stops = {5, 7, 13}, .kind = LineCoupler}),
        kBody[0][1],
        kBody[0][2],
        lineWords({.keyboard = 1, .firstKey = 13, .lastKey = 24, .firstOutput = 1, .stops = {4, 12}, .selector = 10, .kind = LineCoupler}), // 4' from keys 1..12 gives nothing
        kBody[1][0],
        lineWords({.keyboard = 1, .firstKey = 13, .lastKey = 42, .firstOutput = 1, .stops = {6, 12}, .kind = LineCoupler}), // unison stop 19 left out
        lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 18, .firstOutput = 13, .stops = {6, 13}, .kind = LineCoupler}),
    };
    // Group 1 has 3 lines and gains 2 + 1 + 0, which makes 6; group 2 has 1 line and gains 2.
    EXPECT_EQ(r.counts[0], 6);
    EXPECT_EQ(r.counts[1], 3);
    EXPECT_EQ(r.total, 9);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(resultLine(r, static_cast<int>(i) + 1), expected[i]) << i;
    // Past the last line the job's table holds zeros, not the unset value that ok() stores there.
    EXPECT_EQ(resultLine(r, 10), Words{});

    finishCouplerJob(*t.m, &r);
    // The session sees the job's result after the next activate, which finds the finished table in
    // the model.
    t.s->activate(t.p);
    EXPECT_EQ(t.m->xchgblk[xchg::Command], linecmd::Reload);
    EXPECT_EQ(t.s->lineCount(1), 6);

    // generating again gives the same lines
    t.s->beginCouplerJob(0);
    CouplerJobResult again = runCouplerJob(*t.m);
    EXPECT_EQ(again.lines, r.lines);
    EXPECT_EQ(again.counts, r.counts);

    // removing gives the original lines back
    t.s->beginCouplerJob(1);
    CouplerJobResult back = runCouplerJob(*t.m);
    finishCouplerJob(*t.m, &back);
    t.s->activate(t.p);
    EXPECT_EQ(t.s->lineCount(1), 3);
    EXPECT_EQ(t.s->lineCount(2), 1);
    // The same lines as stored; only the table's last word differs, as the
    // coupler job hands back a table cleared to 0, and ESC asks for that.
    t.s->flatten();
    const Ctutab &stored = t.m->ctutab[0];
    EXPECT_TRUE(std::equal(stored.begin() + 1, stored.end() - 1, t.m->ctuwork.begin() + 1));
    EXPECT_EQ(t.m->ctuwork[kCtutabSize - 1], 0);
    t.p.defaultReply = MsgResult::Ok;
    EXPECT_TRUE(t.s->cancel(t.p));
    ASSERT_EQ(t.p.messages.size(), 1u);
    EXPECT_EQ(t.p.messages[0].text, t.m->text("msgannull"));
}

TEST(CouplerLines, StripStopsAndSixStopLines)
{
    auto body = kBody;
    body[1] = {
        lineWords({.keyboard = 2, .firstKey = 1, .lastKey = 30, .firstOutput = 1, .stops = {19, 6}}),
        lineWords({.keyboard = 2, .firstKey = 1, .lastKey = 30, .firstOutput = 1, .stops = {1, 2, 3, 4, 5, 6}}),
    };
    Session t(body);
    t.m->grptab[0][grprecBase(2) + grprec::StripStops] = 1;
    t.s->beginCouplerJob(0);
    CouplerJobResult r = runCouplerJob(*t.m);
    ASSERT_EQ(r.counts[1], 4);
    EXPECT_EQ(resultLine(r, 8), lineWords({.keyboard = 1, .firstKey = 13, .lastKey = 42, .firstOutput = 1, .stops = {12}, .kind = LineCoupler}));
    EXPECT_EQ(resultLine(r, 9), lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 18, .firstOutput = 13, .stops = {13}, .kind = LineCoupler}));
    EXPECT_EQ(resultLine(r, 10), body[1][1]);
}

TEST(CtuLimit, NothingGoesPastTheBodysLines)
{
    std::vector<Words> big; // distinct lines, so none is a duplicate of another
    for (int i = 0; i < kMaxLines - 1; ++i)
        big.push_back(lineWords({.keyboard = 2, .firstKey = 1, .lastKey = 1 + i % 61, .firstOutput = 1 + i / 61, .stops = {5}}));
    Session t({big, {lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 61, .firstOutput = 1, .stops = {5}})}});
    EXPECT_EQ(t.m->ctutotal, kMaxLines);
    EXPECT_FALSE(t.s->newLineOffered());

    struct Case { int group, lineNo, cmd; EditorLine l; };
    const std::vector<Case> refused = {
        {2, 1, linecmd::Insert, editorLine(lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 5, .firstOutput = 1, .stops = {2}}))},
        {1, 1, linecmd::Insert, editorLine(lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 5, .firstOutput = 1, .stops = {2}}))},
        {1, 766, linecmd::Series, editorLine(lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 5, .firstOutput = 1, .stops = {1, 3}}))},
        {2, 2, linecmd::Replace, editorLine(lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 5, .firstOutput = 1, .stops = {2}}))},
    };
    for (const Case &c : refused) {
        t.p.messages.clear();
        t.s->setGroup(t.p, c.group);
        t.edit(c.lineNo, c.l, c.cmd);
        // One message per refusal. The command still ends as applied, which marks the answer as
        // dealt with, while the counts stay as they were.
        EXPECT_EQ(t.p.messages.size(), 1u) << c.cmd;
        EXPECT_EQ(t.m->xchgblk[xchg::Command], linecmd::Applied);
        EXPECT_EQ(t.s->lineCount(1), kMaxLines - 1);
        EXPECT_EQ(t.s->lineCount(2), 1);
        EXPECT_EQ(t.m->ctutotal, kMaxLines);
    }
    // a series that stays inside the group's lines is fine
    t.p.messages.clear();
    t.s->setGroup(t.p, 1);
    t.edit(765, editorLine(lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 5, .firstOutput = 1, .stops = {1, 3}})), linecmd::Series);
    EXPECT_TRUE(t.p.messages.empty());
    EXPECT_EQ(t.s->line(1, 767).stops[0], 3);

    // coupler lines for 767 sources do not fit: the job is refused
    t.s->beginCouplerJob(0);
    // Kept to show that a refused job leaves the work table exactly as it was handed over.
    const Ctutab before = t.m->ctuwork;
    CouplerJobResult r = runCouplerJob(*t.m);
    EXPECT_TRUE(r.refused);
    finishCouplerJob(*t.m, &r);
    EXPECT_EQ(t.m->ctuwork, before);
    EXPECT_EQ(t.m->ctutotal, kMaxLines);
    EXPECT_EQ(t.m->xchgblk[xchg::Command], linecmd::CouplerDone);
}

// The first 60 lines give outputs 1 to 120, a first output of 0 gives none, and the last line adds
// 125 but neither 134 nor the outputs between: 121 in all.
TEST(CtuChart, PlacesEveryDistinctOutput)
{
    std::vector<EditorLine> lines;
    for (int i = 1; i <= 60; ++i)
        lines.push_back(editorLine(lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 2, .firstOutput = 2 * i - 1, .stops = {1}}))); // outputs 2i-1 and 2i
    lines.push_back(editorLine(lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 1, .firstOutput = 0, .stops = {1}})));
    lines.push_back(editorLine(lineWords({.keyboard = 1, .firstKey = 1, .lastKey = 10, .firstOutput = 125, .stops = {1}}))); // last output 134 is off the scale
    const std::vector<int> outs = chartOutputs(lines);
    ASSERT_EQ(outs.size(), 121u);
    EXPECT_EQ(outs.front(), 1);
    EXPECT_EQ(outs[119], 120);
    EXPECT_EQ(outs.back(), 125);
}

// While a number is being typed, text that gives no group is left in the box and the shown group
// stays; leaving the box replaces such text with group 1. In both cases a number above the group
// count is brought down to the last group.
TEST(CtuSession, GroupBoxFollowsTypingAndLeaving)
{
    struct Case {
        const char *typed;
        int current;
        const char *text;
        int group;
    };
    // Five groups, group 2 shown.
    for (const Case c : {Case{"9", 2, "5", 5}, Case{"3", 2, "3", 3}, Case{"2.6", 2, "3", 3}, Case{"2", 2, "2", 2},
                         Case{"", 2, "", 2}, Case{"x", 2, "x", 2}, Case{"0", 2, "0", 2}}) {
        const GroupBox b = groupTyped(c.typed, 5, c.current);
        EXPECT_EQ(b.text, c.text) << c.typed;
        EXPECT_EQ(b.group, c.group) << c.typed;
    }
    for (const Case c : {Case{"", 3, "1", 1}, Case{"abc", 3, "1", 1}, Case{"0", 3, "1", 1}, Case{"7", 3, "5", 5},
                         Case{"4", 3, "4", 4}}) {
        const GroupBox b = groupBoxLeft(c.typed, 5);
        EXPECT_EQ(b.text, c.text) << c.typed;
        EXPECT_EQ(b.group, c.group) << c.typed;
    }
}

// A body whose stored count says 9999 lines: the window works on the lines
// there are and its comparisons stay inside the table.
TEST(CtuSession, AnUnsetStoredLineCountStaysInsideTheTable)
{
    auto m = fixture(kBody);
    // Group 2 really has one line; just its count is replaced by the unset value, and the session
    // has to arrive at 1 by itself.
    m->grptab[0][grprecBase(2) + grprec::Lines] = kUnset;
    RecordingPlatform p;
    CtuSession s(*m);
    s.activate(p);
    EXPECT_EQ(s.lineCount(2), 1);
    // No further line is offered here, although the table holds four lines.
    EXPECT_FALSE(s.newLineOffered());
    // Lets cancel() go through whether or not it asks; what counts is that it finishes.
    p.defaultReply = MsgResult::Ok;
    EXPECT_TRUE(s.cancel(p));
}
