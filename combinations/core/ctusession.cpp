/*
 * Keeps an editable copy of one organ body's combination lines and moves it between two forms. The
 * flat table ctuwork, cut into groups by ctucount, is what the coupler jobs read and what is
 * compared with and written to ctutab; the per-group arrays in grplines_ are what the editor
 * commands and paging work on. unflatten fills the arrays from the table and flatten writes them
 * back, so activate must run once after construction before anything flattens. Window, line editor
 * and coupler job talk through the command word of xchgblk, which activate and refresh read on
 * return.
 */
#include "combinations/core/ctusession.h"

#include "model/cells.h"
#include "model/couplers.h"
#include "model/numbertext.h"
#include "model/textform.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace marlune {

namespace {

bool isKeyboard(int k) { return k >= 1 && k <= kMaxKeyboards; }

// The stored count is clamped because it sizes vectors and bounds indexes into ctucount and
// grplines_.
int bodyGroups(const Model &m)
{
    return std::clamp<int>(m.grptab[m.corgsel][grp::Count], 0, kMaxGroups);
}

using Words = std::array<Cell, kLineWords>;

// The caller must make sure that index + kLineWords stays within the table; nothing is checked
// here.
Words wordsAt(const Ctutab &t, int index) // index of the line's first word
{
    Words w{};
    std::copy_n(t.begin() + index, kLineWords, w.begin());
    return w;
}

// Looks through the full list of entries, while couplerLinesOf generates only from the active
// ones.
bool isCouplerStop(const Model &m, int stop)
{
    for (int e = 0; e < coupler::Entries; ++e)
        if (m.couplertab[coupler::Stop][e] == stop)
            return true;
    return false;
}

bool isUnison(const Model &m, int stop)
{
    for (int i = reg::UnisonFirst; i <= reg::UnisonLast; ++i)
        if (m.regtab[i] == stop)
            return true;
    return false;
}

// The coupler lines one source line gives, in couplertab order.
std::vector<Words> couplerLinesOf(const Model &m, const Words &src, int strip)
{
    std::vector<Words> out;
    const int d = src[linectu::Keyboard], e = src[linectu::FirstKey], f = src[linectu::LastKey],
              g = src[linectu::FirstOutput];
    // Yields nothing for a locked line; otherwise at most one line per active coupler whose source
    // is this line's keyboard.
    if (src[linectu::Kind] == LineLocked)
        return out; // a line locked by the user never serves as a source
    for (int c = 0; c < coupler::Active; ++c) {
        if (m.couplertab[coupler::Source][c] != d)
            continue;
        const int t = m.couplertab[coupler::Destination][c];
        // A destination outside the keyboard range gets 0 keys, so the compass test below drops
        // the line.
        const int o = (t >= 1 && t <= kMaxKeyboards) ? m.tasttab[tastrecBase(t) + tastrec::Keys] : 0;
        Words nl{};
        nl[linectu::Keyboard] = t;
        const int pitch = m.couplertab[coupler::Pitch][c];
        int fk = e, lk = f, fo = g;
        // Pitch 16 moves the keys up an octave and keeps the outputs: keys 1-30 from output 1
        // become keys 13-42, still from output 1.
        if (pitch == 16) {
            fk = e + 12;
            lk = f + 12;
        } else if (pitch == 4) {
            // Pitch 4 moves the keys down an octave. Source keys below 13 have no place there, so
            // the first output skips as many as are cut: for keys 5-40 from output 1, eight keys
            // (5-12) fall away and key 1 plays output 9.
            fk = std::max(e - 12, 1);
            lk = std::max(f - 12, 1);
            fo = e <= 13 ? g + (13 - e) : g;
        }
        // The upper end is cut to the destination's compass; a line that would start above it is
        // dropped altogether.
        lk = std::min(lk, o);
        if (fk > o)
            continue;
        // f - e + g is the source's last output. Keys 1-10 from output 1 at pitch 4 would start at
        // output 13, past output 10, so no key is left to couple.
        if (pitch == 4 && (lk < 1 || fo > f - e + g))
            continue;
        nl[linectu::FirstKey] = fk;
        nl[linectu::LastKey] = lk;
        nl[linectu::FirstOutput] = fo;
        int slot = linectu::StopsFirst;
        // Unison stops are left out and the others close up to the front, so the last stop word is
        // filled only when six remain.
        for (int s = linectu::StopsFirst; s <= linectu::StopsLast; ++s) {
            const int stop = src[s];
            if (stop > 0 && !isUnison(m, stop))
                nl[slot++] = stop;
        }
        if (nl[linectu::StopsLast] > 0)
            continue; // six stops: no room for the coupler stop
        bool coupled = false;
        for (int s = linectu::StopsFirst; s <= linectu::StopsLast; ++s)
            coupled = coupled || (nl[s] > 0 && isCouplerStop(m, nl[s]));
        if (coupled)
            continue; // coupler lines never breed coupler lines
        // Stripping comes after the two tests above, so a source with six remaining stops or with
        // a coupler stop gives no line even when its stops would be cleared.
        if (strip == 1)
            std::fill(nl.begin() + linectu::StopsFirst, nl.begin() + linectu::StopsLast + 1, 0);
        const int cstop = m.couplertab[coupler::Stop][c];
        for (int s = linectu::StopsFirst; s <= linectu::StopsLast; ++s)
            if (nl[s] == 0) {
                nl[s] = cstop;
                break;
            }
        if (cstop > m.regtab[reg::Count])
            continue;
        nl[linectu::Selector] = src[linectu::Selector];
        nl[linectu::Kind] = LineCoupler;
        out.push_back(nl);
    }
    return out;
}

// Compares only the words before Kind, so a coupler line and a hand-entered line with the same
// content count as equal.
bool sameLine(const Words &a, const Words &b)
{
    return std::equal(a.begin(), a.begin() + linectu::Kind, b.begin());
}

// Packs the groups' lines into a result; refused beyond 768 lines.
CouplerJobResult pack(const std::vector<std::vector<Words>> &groups)
{
    // When refused, the lines and counts stay empty; a caller must not store such a result.
    CouplerJobResult r;
    int total = 0;
    for (const auto &g : groups)
        total += static_cast<int>(g.size());
    if (total > kMaxLines) {
        r.refused = true;
        return r;
    }
    // Lines start at word 1; word 0 of the table is its header.
    int j = 1;
    for (std::size_t l = 0; l < groups.size(); ++l) {
        for (const Words &w : groups[l]) {
            std::copy(w.begin(), w.end(), r.lines.begin() + j);
            j += kLineWords;
        }
        r.counts[l] = static_cast<Cell>(groups[l].size());
    }
    r.total = total;
    return r;
}

// A refused result that still carries the current lines, so that a caller showing it has valid
// data.
CouplerJobResult unchanged(const Model &m)
{
    CouplerJobResult r;
    r.lines = m.ctuwork;
    r.counts = m.ctucount;
    r.total = m.ctutotal;
    r.refused = true;
    return r;
}

} // namespace

CouplerJobResult generateCouplerLines(const Model &m)
{
    const int keyboards = m.tasttab[tast::Count];
    std::vector<std::vector<Words>> groups(bodyGroups(m));
    // i runs on through the whole table across groups, because the records carry no group mark; it
    // must advance for dropped lines too.
    int i = 1;
    for (int l = 0; l < bodyGroups(m); ++l) {
        const int strip = m.grptab[m.corgsel][grprecBase(l + 1) + grprec::StripStops];
        std::vector<Words> buf;
        for (int k = 0; k < m.ctucount[l] && i + kLineWords <= kCtutabSize; ++k, i += kLineWords) {
            Words src = wordsAt(m.ctuwork, i);
            buf.push_back(src);
            // Coupler lines go directly behind their source. Those left from an earlier run breed
            // nothing, and where a source yields the same line again, the later copy is dropped
            // below.
            for (const Words &c : couplerLinesOf(m, src, strip))
                buf.push_back(c);
        }
        // Of equal lines the first stays, whatever its kind; lines of a
        // keyboard no longer present are dropped.
        std::vector<Words> kept;
        for (const Words &w : buf) {
            if (w[linectu::Keyboard] < 1 || w[linectu::Keyboard] > keyboards)
                continue;
            if (std::none_of(kept.begin(), kept.end(), [&](const Words &k) { return sameLine(k, w); }))
                kept.push_back(w);
        }
        if (kept.size() > static_cast<std::size_t>(kMaxLines))
            return unchanged(m);
        groups[l] = std::move(kept);
    }
    CouplerJobResult r = pack(groups);
    return r.refused ? unchanged(m) : r;
}

CouplerJobResult removeCouplerLines(const Model &m)
{
    const int keyboards = m.tasttab[tast::Count];
    std::vector<std::vector<Words>> groups(bodyGroups(m));
    int i = 1;
    for (int l = 0; l < bodyGroups(m); ++l)
        for (int k = 0; k < m.ctucount[l] && i + kLineWords <= kCtutabSize; ++k, i += kLineWords) {
            Words w = wordsAt(m.ctuwork, i);
            // Lines of keyboards that no longer exist go as well, as they do when generating.
            if (w[linectu::Keyboard] >= 1 && w[linectu::Keyboard] <= keyboards && w[linectu::Kind] != LineCoupler)
                groups[l].push_back(w);
        }
    return pack(groups);
}

CouplerJobResult runCouplerJob(const Model &m)
{
    switch (m.xchgblk[xchg::Command]) {
    case 0: return generateCouplerLines(m);
    case 1: return removeCouplerLines(m);
    // With no known job the current lines come back as an accepted result, so taking it over
    // changes nothing.
    default: {
        CouplerJobResult r = unchanged(m);
        r.refused = false;
        return r;
    }
    }
}

const char *couplerJobKey(const Model &m)
{
    switch (m.xchgblk[xchg::Command]) {
    case 0: return "COMLINE";
    case 1: return "SRCLINE";
    default: return "";
    }
}

// The command word is set even when the result is null or refused, so the next activate still
// reloads the lines from ctuwork.
void finishCouplerJob(Model &m, const CouplerJobResult *taken)
{
    if (taken && !taken->refused) {
        m.ctuwork = taken->lines;
        m.ctucount = taken->counts;
        m.ctutotal = taken->total;
    }
    m.xchgblk[xchg::Command] = linecmd::CouplerDone;
}

std::vector<int> chartOutputs(const std::vector<EditorLine> &lines)
{
    // The set sorts and removes duplicates: lines on outputs 13-24 and 24-36 give 13, 24, 36. The
    // two ends are tested separately, so one out of range does not lose the other.
    std::set<int> s;
    for (const EditorLine &l : lines)
        for (int o : {l.firstOutput, l.lastOutput()})
            if (o >= 1 && o <= kMaxGroupOutputs)
                s.insert(o);
    return {s.begin(), s.end()};
}

GroupBox groupTyped(std::string_view text, int groupCount, int current)
{
    const int count = std::max(groupCount, 1);
    const double v = numericValueReal(text);
    GroupBox b{std::string(text), current};
    if (v > count)
        b.text = std::to_string(count);
    if (v > 0) {
        // The value is limited before rounding so that a huge number cannot overflow the int, and
        // clamped afterwards because 0.4 rounds to 0. With 8 groups and group 3 current, 12
        // chooses group 8, while 3.2 stays group 3 and keeps the typed text.
        const int g = std::clamp(static_cast<int>(roundHalfEven(std::min<double>(v, count))), 1, count);
        if (g != current) {
            b.group = g;
            b.text = std::to_string(g);
        }
    }
    return b;
}

GroupBox groupBoxLeft(std::string_view text, int groupCount)
{
    const int count = std::max(groupCount, 1);
    const double v = numericValueReal(text);
    // Limits are tested before the cast, so text without a usable number ends at 1 and a huge one
    // at the count.
    const int g = v > count ? count : v < 1 ? 1 : static_cast<int>(roundHalfEven(v));
    return {std::to_string(g), g};
}

// ---------------------------------------------------------------------------

CtuSession::CtuSession(Model &m) : m_(m), grplines_(kMaxGroups + 1)
{
    m_.ctustyle = 0;
    // A zeroed command word stands for a reload, which makes the first activate fill grplines_
    // from the work copy.
    m_.xchgblk.fill(0);
    m_.ctuwork = m_.ctutab[m_.corgsel];
    countgrplines(m_, m_.corgsel);
    ncouplers = parsecouplers(m_, m_.regname, m_.couplertab).value_or(0);
}

int CtuSession::groupCount() const { return bodyGroups(m_); }

int CtuSession::lineCount(int group) const
{
    const auto &g = grplines_[group - 1];
    int n = 0;
    while (n < kMaxLines && isKeyboard(g[n].keyboard))
        ++n;
    return n;
}

std::vector<EditorLine> CtuSession::groupLines(int group) const
{
    const auto &g = grplines_[group - 1];
    return {g.begin(), g.begin() + lineCount(group)};
}

void CtuSession::recount(int group)
{
    // ctucount and ctutotal must follow each edit: flatten writes only counted lines, and apply
    // checks the 768 limit against the total.
    m_.ctucount[group - 1] = static_cast<Cell>(lineCount(group));
    int total = 0;
    for (int g = 0; g < kMaxGroups; ++g)
        total += m_.ctucount[g];
    m_.ctutotal = total;
}

void CtuSession::unflatten()
{
    for (auto &g : grplines_)
        std::fill(g.begin(), g.begin() + kMaxLines, EditorLine{});
    int i = 1;
    for (int j = 0; j < groupCount(); ++j)
        for (int k = 0; k < m_.ctucount[j] && i + kLineWords <= kCtutabSize; ++k, i += kLineWords)
            grplines_[j][k] = lineFromWords(wordsAt(m_.ctuwork, i));
}

void CtuSession::flatten()
{
    // Every word after the last line is unset; the table's very last word
    // keeps what it holds unless line 768 takes it.
    std::fill(m_.ctuwork.begin(), m_.ctuwork.end() - 1, kUnset);
    // Worked out afresh on each flatten, from the counted lines only; ok relies on it.
    nocoupline = true;
    int i = 1;
    for (int j = 0; j < groupCount(); ++j)
        for (int k = 0; k < m_.ctucount[j] && i + kLineWords <= kCtutabSize; ++k, i += kLineWords) {
            const Words w = wordsFromLine(grplines_[j][k]);
            std::copy(w.begin(), w.end(), m_.ctuwork.begin() + i);
            if (grplines_[j][k].kind == LineCoupler)
                nocoupline = false;
        }
}

void CtuSession::activate(Platform &p)
{
    // The bar comes back standing at the first line shown.
    barShown = false;
    const int c = m_.xchgblk[xchg::Command];
    if (c == linecmd::Reload || c == linecmd::CouplerDone) {
        // This overwrites grplines_, so edits not yet flattened would be lost; beginCouplerJob
        // therefore flattens before a job starts.
        unflatten();
        if (c == linecmd::CouplerDone)
            m_.xchgblk[xchg::Command] = linecmd::Reload;
    }
    refresh(p);
}

void CtuSession::refresh(Platform &p)
{
    if (curgrp < 1)
        curgrp = 1;
    // The order matters: apply may set pagecmd, paging then uses it on the new line count, and
    // clearing it keeps the next refresh from paging again.
    apply(p);
    paging(pagecmd);
    pagecmd = ctupage::None;
    if (grpcount <= kCtuRows) {
        barShown = false;
    } else if (!barShown) {
        barShown = true;
        barline = firstline;
    }
}

void CtuSession::setGroup(Platform &p, int group)
{
    // The inner max keeps the clamp valid for a body without groups. firstline carries over from
    // the former group and paging limits it to the new one.
    curgrp = std::clamp(group, 1, std::max(groupCount(), 1));
    refresh(p);
}

void CtuSession::page(Platform &p, int cmd)
{
    pagecmd = cmd;
    refresh(p);
}

bool CtuSession::barMoved(Platform &p, int value)
{
    int cmd = ctupage::None;
    // With the bar at 10, values 11 to 14 move one line and 15 or more a page; upwards 9 to 6 move
    // a line and 5 or less a page.
    if (value > barline && rowsshown >= 3)
        cmd = value > barline + 4 ? ctupage::PageDown : ctupage::LineDown;
    else if (value < barline)
        cmd = value < barline - 4 ? ctupage::PageUp : ctupage::LineUp;
    if (cmd == ctupage::None)
        return false;
    page(p, cmd);
    // The bar goes back to the line now shown first, so the next move is measured from there.
    barline = firstline;
    return true;
}

void CtuSession::paging(int cmd)
{
    // An empty group counts as one line, so its new-line row still has a place.
    grpcount = std::max(lineCount(curgrp), 1);
    if (grpcount <= kCtuRows) {
        firstline = 1;
    } else if (cmd == ctupage::LineDown) {
        ++firstline;
    } else if (cmd == ctupage::LineUp) {
        if (firstline > 1)
            --firstline;
    } else if (cmd == ctupage::PageDown) {
        if (grpcount - firstline > kCtuRows)
            firstline += kCtuRows - 1;
    } else if (cmd == ctupage::PageUp) {
        firstline -= kCtuRows + 1;
    }
    firstline = std::clamp(firstline, 1, grpcount);
    rowsshown = std::min(grpcount - firstline + 1, kCtuRows);
}

void CtuSession::apply(Platform &p)
{
    LineExchange x(m_.xchgblk);
    const int c = x.command();
    if (c < linecmd::Replace || c > linecmd::Series)
        return;
    auto &g = grplines_[curgrp - 1];
    // editline counts from 1 and s from 0; the clamp keeps s on a real line slot.
    const int s = std::clamp(editline - 1, 0, kMaxLines - 1);
    const int count = lineCount(curgrp);

    // The lines the command leaves in this group, to keep the body at 768.
    int after = count;
    // Replacing the empty row under the last line adds a line; replacing an existing one does not.
    if (c == linecmd::Replace && !isKeyboard(g[s].keyboard))
        after = count + 1;
    else if (c == linecmd::Insert)
        after = count + 1;
    else if (c == linecmd::Series) {
        const EditorLine base = x.line();
        const int n = base.stops[1] - base.stops[0] + 1;
        if (n >= 1)
            after = std::max(count, s + n);
    }
    // The group's old count is exchanged for the new one: 760 lines in the body and a group
    // growing from 20 to 30 would make 770, which is refused.
    if (after > kMaxLines || m_.ctutotal - count + after > kMaxLines) {
        p.message(m_.text("msgctufull"), MsgButtons::Ok, MsgIcon::Warning, kProgramName);
        // Marking the refused command as done keeps the next refresh from trying it and showing
        // the message again.
        x.setCommand(linecmd::Applied);
        return;
    }

    switch (c) {
    case linecmd::Replace:
        // Must be read before the slot is overwritten. Filling the new-line row scrolls down one
        // line, so that the next empty row comes into view.
        pagecmd = isKeyboard(g[s].keyboard) ? ctupage::None : ctupage::LineDown;
        g[s] = x.line();
        break;
    case linecmd::Insert:
        pagecmd = ctupage::None;
        for (int j = kMaxLines - 1; j >= s; --j)
            g[j + 1] = g[j];
        g[s] = x.line();
        break;
    case linecmd::Delete:
        pagecmd = ctupage::None;
        for (int j = s; j < kMaxLines - 1; ++j)
            g[j] = g[j + 1];
        // The shift leaves a second copy of the last slot, which has to be emptied.
        g[kMaxLines - 1] = EditorLine{};
        break;
    case linecmd::Series:
        for (const auto &[n, l] : x.seriesLines())
            if (n >= 1 && n <= kMaxLines)
                g[n - 1] = l;
        break;
    }
    recount(curgrp);
    x.setCommand(linecmd::Applied);
}

std::string CtuSession::statusLine() const
{
    const int proportional = m_.grptab[m_.corgsel][grprecBase(curgrp) + grprec::Proportional];
    const std::string note = proportional >= 1 ? toLowerCp1252(m_.text("GRPUSCS")) : std::string();
    return m_.text("COMSEL") + printForm(curgrp) + "   --    ( " + m_.grpname[m_.corgsel][curgrp - 1] + " ) " +
           "   --    " + note + "   (" + printForm(m_.ctutotal) + " /" + printForm(kMaxLines) + ")";
}

LinesChartInput CtuSession::chartInput(double width) const
{
    LinesChartInput in;
    in.lines = groupLines(curgrp);
    // firstline and rowsshown are those of the last paging, so refresh must have run since the
    // group or its lines changed.
    in.firstline = firstline;
    in.rowsshown = rowsshown;
    in.ctutotal = m_.ctutotal;
    in.selectors = selectorsInUse(m_);
    in.width = width;
    return in;
}

bool CtuSession::newLineOffered() const { return m_.ctutotal < kMaxLines; }

void CtuSession::beginEdit(int lineNumber)
{
    if (curgrp < 1)
        curgrp = 1;
    editline = lineNumber;
    LineExchange(m_.xchgblk).handOver(grplines_[curgrp - 1][lineNumber - 1], curgrp, lineNumber);
}

void CtuSession::editLine(Platform &p, int lineNumber, const std::function<void()> &runEditor)
{
    beginEdit(lineNumber);
    p.setBusy(true);
    runEditor();
    // Whatever command the editor left in the exchange block is carried out here, on the line
    // noted in editline.
    activate(p);
}

void CtuSession::beginCouplerJob(int job)
{
    // The jobs read ctuwork, not grplines_, so the edits have to be in the table before the
    // command is set.
    flatten();
    m_.xchgblk[xchg::Command] = job;
}

bool CtuSession::changed()
{
    // Asking for changes rewrites ctuwork and nocoupline as a side effect; ctutab is untouched.
    flatten();
    // The whole table after its header word: lines that an older file left
    // after the counted ones are cleared at OK, and that is a change.
    const Ctutab &stored = m_.ctutab[m_.corgsel];
    if (!std::equal(stored.begin() + 1, stored.end(), m_.ctuwork.begin() + 1))
        return true;
    // The counts need their own test: moving the last line of group 1 to the front of group 2 can
    // leave the same table words with different counts.
    for (int g = 1; g <= groupCount(); ++g)
        if (m_.grptab[m_.corgsel][grprecBase(g) + grprec::Lines] != m_.ctucount[g - 1])
            return true;
    return false;
}

bool CtuSession::ok(Platform &p)
{
    // Flattening first brings nocoupline up to date for the question below, which is asked only
    // when couplers exist and no coupler line does.
    flatten();
    if (ncouplers > 0 && nocoupline &&
        p.message(m_.text("msgsnounion"), MsgButtons::OkCancel, MsgIcon::Warning, m_.text("msgboxfile")) !=
            MsgResult::Ok)
        return false;
    if (!changed())
        return true;
    // Reached only when something differs, so closing with OK without changes does not mark the
    // model as modified.
    m_.modnum = kFlagTrue;
    for (int g = 1; g <= groupCount(); ++g)
        m_.grptab[m_.corgsel][grprecBase(g) + grprec::Lines] = m_.ctucount[g - 1];
    Ctutab &stored = m_.ctutab[m_.corgsel];
    // The header word of the stored table keeps its value, as changed also leaves it out of the
    // comparison.
    std::copy(m_.ctuwork.begin() + 1, m_.ctuwork.end(), stored.begin() + 1);
    return true;
}

bool CtuSession::cancel(Platform &p)
{
    if (!changed())
        return true;
    return p.message(m_.text("msgannull"), MsgButtons::OkCancel, MsgIcon::Warning, kProgramName) == MsgResult::Ok;
}

} // namespace marlune
