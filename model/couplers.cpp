#include "model/couplers.h"
#include "model/cells.h"

#include <algorithm>
#include <vector>

namespace marlune {

namespace {

int clampedGroupCount(const Grptab &g) { return std::clamp<int>(g[grp::Count], 0, kMaxGroups); }

bool validBody(int body) { return body >= 0 && body < kMaxBodies; }

Cell *lineAt(Ctutab &t, int slot) { return t.data() + 1 + kLineWords * slot; }

// The value of the digits a word begins with; 0 when it begins with none.
int leadingNumber(std::string_view w)
{
    int v = 0;
    for (char c : w) {
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
        if (v > 99999)
            break; // far beyond any stop number or pitch
    }
    return v;
}

int keyboardNumber(std::string_view w, int keyboards)
{
    static constexpr std::string_view roman[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    for (int i = 0; i < 7; ++i)
        if (w == roman[i])
            return i + 1;
    return w == "Ped" ? keyboards : 0;
}

// Skips blanks from pos, then takes the characters up to the next blank.
std::string_view nextWord(std::string_view s, size_t &pos)
{
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
    size_t start = pos;
    while (pos < s.size() && s[pos] != ' ')
        ++pos;
    return s.substr(start, pos - start);
}

std::string padCut(std::string s, size_t width)
{
    s.resize(width, ' ');
    return s;
}

} // namespace

int parsecouplers(const Model &m, std::span<const std::string> lines, Couplertab &table)
{
    for (auto &field : table)
        field.fill(0);
    // Counts out of range are read as the normaliser would leave them, so a
    // record never names a keyboard or stop the tables cannot hold.
    const int keyboards = (m.tasttab[tast::Count] >= 0 && m.tasttab[tast::Count] <= kMaxKeyboards) ? m.tasttab[tast::Count] : 0;
    const int stops = (m.regtab[reg::Count] >= 0 && m.regtab[reg::Count] <= kMaxStops) ? m.regtab[reg::Count] : 0;
    bool anyStopEntry = false;
    int next = 0;

    for (size_t i = 0; i < lines.size(); ++i) {
        std::string head = lines[i].substr(0, 6);
        head.resize(6, ' ');
        bool stopEntry = head[0] == 'r' && head[5] == ' ';
        if (!stopEntry && head[0] != ' ')
            continue;
        if (stopEntry)
            anyStopEntry = true;
        if (next >= 256)
            continue; // the table is full; nothing more can be kept

        const std::string s = lines[i] + std::string(20, ' ');
        size_t pos;
        long number;
        if (stopEntry) {
            std::string digits;
            pos = 1;
            while (pos < s.size()) {
                char c = s[pos];
                if (c == ' ' && !digits.empty())
                    break;
                if (c != ' ' && c != 'r')
                    digits += c;
                ++pos;
            }
            number = leadingNumber(digits);
        } else {
            number = 1000 + static_cast<long>(i);
            pos = 1;
        }
        std::string_view view(s);
        std::string_view sourceWord = nextWord(view, pos);
        std::string_view pitchWord = nextWord(view, pos);
        std::string_view destWord = nextWord(view, pos);
        int source = keyboardNumber(sourceWord, keyboards);
        int pitch = leadingNumber(pitchWord);
        int dest = keyboardNumber(destWord, keyboards);
        if (number >= 1000)
            number -= 1000;

        bool valid = true;
        if (stopEntry && (number == 0 || number > stops))
            valid = false;
        if (pitch != 4 && pitch != 8 && pitch != 16)
            valid = false;
        if (source == 0 || source > keyboards || dest == 0 || dest > keyboards)
            valid = false;
        if (keyboards < 2) {
            if (sourceWord == "Ped" || destWord == "Ped")
                valid = false;
        } else {
            // The last keyboard is the pedalboard and must be written so.
            if ((source == keyboards && sourceWord != "Ped") || (dest == keyboards && destWord != "Ped"))
                valid = false;
        }
        if (!valid)
            continue;
        // A catalogue position can exceed a cell only for absurdly long lists.
        table[0][next] = static_cast<Cell>(std::min<long>(number, 32767));
        table[1][next] = static_cast<Cell>(source);
        table[2][next] = static_cast<Cell>(pitch);
        table[3][next] = static_cast<Cell>(dest);
        table[4][next] = 0;
        ++next;
    }
    if (!anyStopEntry)
        return -1;
    int count = 0;
    for (int e = 0; e <= 254; ++e)
        if (table[0][e] > 0)
            ++count;
    return count;
}

int countgrplines(Model &m, int body)
{
    m.ctucount.fill(0);
    m.ctutotal = 0;
    if (!validBody(body))
        return 0;
    const Grptab &g = m.grptab[body];
    int firstEmpty = 0;
    for (int k = 1; k <= clampedGroupCount(g); ++k) {
        // A negative count from a damaged file means no lines.
        Cell lines = std::max<Cell>(g[grprecBase(k)], 0);
        m.ctucount[k - 1] = lines;
        m.ctutotal += lines;
        if (lines == 0 && firstEmpty == 0)
            firstEmpty = k;
    }
    return firstEmpty;
}

std::string mergectulines(Model &m, int body)
{
    m.ctuwork.fill(kUnset);
    m.ctuwork[0] = 0;
    countgrplines(m, body);
    if (!validBody(body))
        return "= 0   ";
    Ctutab &src = m.ctutab[body];
    const int groups = clampedGroupCount(m.grptab[body]);

    using Line = std::array<Cell, kLineWords>;
    std::vector<Line> work;
    work.reserve(kMaxLines);
    int srcSlot = 0, outSlot = 0;
    for (int g = 1; g <= groups; ++g) {
        // Lines beyond the table's 768 slots do not exist.
        int count = std::min<int>(m.ctucount[g - 1], kMaxLines - srcSlot);
        work.clear();
        for (int l = 0; l < count; ++l) {
            Line line;
            std::copy_n(lineAt(src, srcSlot + l), kLineWords, line.begin());
            work.push_back(line);
        }
        srcSlot += count;

        auto emit = [&](const Line &line, bool continuation) {
            Cell *out = lineAt(m.ctuwork, outSlot++);
            std::copy(line.begin(), line.end(), out);
            if (continuation)
                std::fill_n(out, 4, Cell(0));
        };
        auto markUsed = [](Line &line) { std::fill_n(line.begin(), 4, Cell(0)); };
        auto sameKey = [](const Line &a, const Line &b) {
            return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
        };
        // Every line before the last head is used or never taken, so the
        // search for the next head goes on from there.
        auto from = work.begin();
        for (;;) {
            auto head = std::find_if(from, work.end(), [](const Line &l) { return l[0] > 0 && l[0] < kUnset; });
            if (head == work.end())
                break;
            from = head + 1;
            const Line key = *head;
            emit(key, false);
            markUsed(*head);
            for (Line &l : work) {
                if (l[0] == kUnset)
                    break;
                if (sameKey(l, key)) {
                    emit(l, true);
                    markUsed(l);
                }
            }
        }
    }

    std::string summary;
    int total = 0;
    int slot = 0;
    for (int g = 1; g <= kMaxGroups; ++g) {
        int count = m.ctucount[g - 1];
        if (count == 0 || count >= kUnset)
            break;
        int heads = 0;
        for (int l = 0; l < count && slot < kMaxLines; ++l, ++slot) {
            Cell kb = lineAt(m.ctuwork, slot)[0];
            if (kb >= 1 && kb <= kMaxKeyboards)
                ++heads;
        }
        if (heads > 0) {
            std::string text(1, 'g');
            text += std::to_string(g);
            text += ':';
            text += std::to_string(heads);
            summary += padCut(std::move(text), 7);
        }
        total += heads;
    }
    return summary + "= " + padCut(std::to_string(total), 4);
}

int findnumintext(std::string_view text, int start)
{
    if (start < 1 || static_cast<size_t>(start) > text.size())
        return -1;
    size_t i = static_cast<size_t>(start - 1);
    while (i < text.size() && (text[i] < '0' || text[i] > '9'))
        ++i;
    if (i == text.size())
        return -1;
    long value = 0;
    for (int n = 0; n < 9 && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++n, ++i)
        value = value * 10 + (text[i] - '0');
    return value > 32767 ? -1 : static_cast<int>(value);
}

std::string packword(std::int32_t value)
{
    std::uint32_t v = (value < 0 || value > 65535) ? 65535u : static_cast<std::uint32_t>(value);
    std::string out(2, '\0');
    out[0] = static_cast<char>(v & 0xFF);
    out[1] = static_cast<char>(v >> 8);
    return out;
}

} // namespace marlune
