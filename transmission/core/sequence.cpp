#include "transmission/core/sequence.h"

#include "model/textform.h"
#include "transmission/core/image.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace marlune {

namespace {

std::string padRight(std::string s, std::size_t width)
{
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s;
}

// The two-character codes of the dialogue. A command goes out framed
// STX code ETX and the unit echoes it; the E codes are its refusals.
namespace unitcode {
constexpr std::string_view Identify = "30";        // who are you? answered "30" and the unit's type
constexpr std::string_view Part1Sent = "31";       // the image and the line records are through
constexpr std::string_view PartialFollows = "34";  // table P follows, partial transmission
constexpr std::string_view CompleteFollows = "35"; // table P follows, complete transmission
constexpr std::string_view Verify = "36";          // check both parts and write them to memory
constexpr std::string_view MemoryBusy = "E0";      // the unit's memory cannot be written now
constexpr std::string_view Part1Wrong = "E1";      // part 1's checksum did not match
constexpr std::string_view Part2Wrong = "E2";      // part 2's checksum did not match
constexpr std::string_view BothWrong = "E3";       // neither checksum matched
} // namespace unitcode

std::string frame(std::string_view code) { return std::string(1, kStx) + std::string(code) + kEtx; }

bool knownIdent(const std::string &id) { return id == "10" || id == "20" || id == "21"; }

// How many times a command is sent before the unit counts as silent.
constexpr int kCommandTries = 5;
constexpr int kHandshakeSeries = 5;
constexpr int kHandshakeTriesPerSeries = 3;

// Whether a command's tries are spaced by half a second.
enum class Spacing { None, HalfSecond };

// The status line changes only now and then while the parts are sent, so
// that drawing it costs the line no time.
constexpr int kImageEntriesPerStatus = 100;
constexpr std::size_t kRowsPerStatus = 13;
// Progress is shown only when the pacing leaves time for it.
constexpr std::int32_t kPacingForProgress = 100;

class Sequence {
public:
    Sequence(SequenceContext &c) : c_(c), m_(c.model), link_(c.link), sink_(c.sink) {}

    void run(int target)
    {
        body(target);
        // Every path ends here, after its message box if there is one.
        c_.platform.setBusy(false);
        sink_.setProgress(0);
        clearstatus(sink_);
    }

private:
    std::string t(const char *key) const { return m_.text(key); }

    void message(const char *key, MsgIcon icon, const std::string &tail = {})
    {
        c_.platform.message(t(key) + tail, MsgButtons::Ok, icon, kProgramName);
    }
    void silentUnit() { message("TXNOK", MsgIcon::Information); }

    std::string fileLineA() const
    {
        return t("TXTSTIPO") + c_.targetCaption + " " + " -  File: " + m_.numfile + " - ";
    }
    std::string fileLineB() const
    {
        return t("TXTSTIPO") + c_.targetCaption + " -  File: " + m_.ascfile + " - ";
    }

    std::string command(std::string_view code)
    {
        return link_.sendframe(std::string(1, kStx), std::string(1, kEtx), std::string(code));
    }
    void data(const std::string &bytes) { link_.sendframe({}, {}, bytes); }
    void checksum(const std::array<std::uint8_t, 2> &sum)
    {
        data(std::string(1, static_cast<char>(sum[0])));
        data(std::string(1, static_cast<char>(sum[1])));
    }

    bool stopped() const { return link_.txabort != 0; }
    // The port failed under the run: the link has shown why, and that is
    // the run's one message, so every step ends quietly from here.
    bool portLost() const { return link_.txfailed != 0; }

    // Sends `code` up to kCommandTries times until `answered` accepts the
    // reply. The last reply comes back; nothing when the port failed.
    template <typename Answered>
    std::optional<std::string> ask(std::string_view code, Spacing spacing, Answered answered)
    {
        std::string reply;
        for (int attempt = 0; attempt < kCommandTries; ++attempt) {
            if (spacing == Spacing::HalfSecond)
                link_.waitticks(1);
            reply = command(code);
            if (portLost())
                return std::nullopt;
            if (answered(reply))
                break;
        }
        return reply;
    }

    // A command the unit confirms by echoing it; false (after the message
    // when the unit stayed silent) ends the run.
    bool echoed(std::string_view code, Spacing spacing)
    {
        const auto reply = ask(code, spacing, [&](const std::string &r) { return r == frame(code); });
        if (!reply)
            return false;
        if (*reply != frame(code)) {
            silentUnit();
            return false;
        }
        return true;
    }

    // Asks the unit who it is, in series of tries, until it answers or
    // refuses. The answer is the whole reply; nothing when the run ended.
    std::optional<std::string> handshake()
    {
        for (int series = 0; series < kHandshakeSeries; ++series) {
            for (int attempt = 0; attempt < kHandshakeTriesPerSeries; ++attempt) {
                if (stopped())
                    return std::nullopt;
                sink_.setStatus(1, t("TXSYS") + std::string(unitcode::Identify));
                const std::string reply = command(unitcode::Identify);
                if (portLost())
                    return std::nullopt;
                if (reply.compare(0, 3, std::string(1, kStx) + std::string(unitcode::Identify)) == 0)
                    return reply;
                if (reply == frame(unitcode::MemoryBusy)) {
                    message("TXERREEP", MsgIcon::Warning);
                    return std::nullopt;
                }
                link_.waitticks(1);
            }
            if (link_.txstopped != 0) {
                clearstatus(sink_);
                return std::nullopt;
            }
        }
        silentUnit();
        return std::nullopt;
    }

    // The unit's type from its answer, and the lists built for it; false
    // (after the message) when the type is unknown or the build refused.
    bool buildFor(const std::string &ident, int target)
    {
        const std::string layout = ident == "  " ? "10" : ident;
        if (!knownIdent(layout) || !c_.build) {
            message("TXERVER", MsgIcon::Warning, "(CPU Ide " + ident + ")");
            return false;
        }
        c_.lists = c_.build(m_, layout, target);
        if (!c_.lists.refusedKey.empty()) {
            message(c_.lists.refusedKey.c_str(), MsgIcon::Warning);
            c_.lists.clear();
            return false;
        }
        return true;
    }

    // Where the progress bar's thousand steps end: every byte of both parts
    // and a tenth more, so the memory display has room for the rest.
    int progressScale() const
    {
        const SendLists &lists = c_.lists;
        long long bytes = static_cast<long long>(lists.image.size() + lists.lines.size());
        for (const auto &row : lists.rows)
            bytes += static_cast<long long>(row.size());
        return std::max(progressEnd(static_cast<int>(bytes)), 1);
    }

    // Part 1: the image and the line records entry by entry, then their
    // checksum. False when stopped or the port failed.
    bool sendPart1()
    {
        int sinceStatus = 0;
        long long sent = 0;
        auto sendEntries = [&](const std::string &list, std::size_t width) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (stopped())
                    return false;
                data(list.substr(i, 1));
                if (!showProgress_)
                    continue;
                if (sinceStatus < kImageEntriesPerStatus) {
                    ++sinceStatus;
                } else {
                    sink_.setStatus(1, fileLineA() + padRight(printForm(static_cast<long long>(i)), width));
                    sinceStatus = 1;
                }
                ++sent;
                sink_.setProgress(std::floor(static_cast<double>(sent) / scale_ * 1000) + 0.1);
            }
            return true;
        };
        if (!sendEntries(c_.lists.image, 5) || !sendEntries(c_.lists.lines, 6))
            return false;
        checksum(c_.lists.sum1);
        if (portLost())
            return false;
        sink_.setStatus(1, fileLineA() + t("TXCHRT") + printForm(c_.lists.txpos));
        return true;
    }

    // Part 2: table P row by row, then its checksum; the bar goes on from
    // where part 1 left it. False when stopped or the port failed.
    bool sendPart2(double part1Progress)
    {
        long long sent = 0;
        for (std::size_t r = 0; r < c_.lists.rows.size(); ++r) {
            if (stopped())
                return false;
            data(c_.lists.rows[r]);
            sent += static_cast<long long>(c_.lists.rows[r].size());
            if (!showProgress_)
                continue;
            if (r % kRowsPerStatus == 0)
                sink_.setStatus(1, fileLineB() + padRight(printForm(sent), 6));
            sink_.setProgress(std::floor(static_cast<double>(sent) / scale_ * 1000 + part1Progress) + 0.1);
        }
        checksum(c_.lists.sum2);
        if (portLost())
            return false;
        sink_.setStatus(1, fileLineB() + t("TXCHRT") + printForm(sent));
        return true;
    }

    // The unit's verdict on both parts; true when it took them.
    bool verified()
    {
        const auto reply = ask(unitcode::Verify, Spacing::None, [](const std::string &r) {
            return r.size() > 3 && r[0] == kStx && r[3] == kEtx;
        });
        if (!reply)
            return false;
        if (*reply == frame(unitcode::Part1Wrong)) {
            message("TXERRCHK", MsgIcon::Warning, ".NUM");
            return false;
        }
        if (*reply == frame(unitcode::Part2Wrong)) {
            message("TXERRCHK", MsgIcon::Warning, ".ASC");
            return false;
        }
        if (*reply == frame(unitcode::BothWrong)) {
            message("TXERRCHK", MsgIcon::Warning, ".NUM + .ASC");
            return false;
        }
        if (*reply != frame(unitcode::Verify)) {
            silentUnit();
            return false;
        }
        return true;
    }

    void body(int target)
    {
        c_.platform.setBusy(true);
        sink_.setStatus(0, t("TXATTEND"));
        sink_.setStatus(1, t("TXSYS"));
        link_.secclockStart();
        showProgress_ = link_.txdelay > kPacingForProgress;
        link_.txabort = 0;
        // Nothing of an earlier run may go out in this one.
        c_.lists.clear();

        const auto answer = handshake();
        if (!answer)
            return;
        // The identification follows "30"; a reply without one names no
        // known unit, so nothing is built or sent.
        const std::string ident = answer->size() > 3 ? answer->substr(3, 2) : std::string();
        if (!buildFor(ident, target))
            return;
        sink_.setStatus(0, t("TXATTEND") + "  (CPU Ide " + ident + ") ");
        sink_.setStatus(1, fileLineA());
        scale_ = progressScale();
        sink_.setStatus(1, fileLineA() + "****");

        if (!sendPart1())
            return;
        const double part1Progress = std::nearbyint(sink_.progress());
        link_.waitticks(4);
        if (!echoed(unitcode::Part1Sent, Spacing::HalfSecond))
            return;

        sink_.setStatus(1, fileLineB());
        link_.waitticks(2);
        sink_.setStatus(1, fileLineB() + "****");
        if (!echoed(c_.partial ? unitcode::PartialFollows : unitcode::CompleteFollows, Spacing::None))
            return;

        if (!sendPart2(part1Progress))
            return;
        c_.platform.setBusy(false);
        link_.waitticks(4);
        if (!verified())
            return;
        eepromDisplay();
    }

    // The unit writes its memory now; the display counts up the three
    // seconds this takes and moves the bar to its end.
    void eepromDisplay()
    {
        const double p0 = sink_.progress();
        const double step = (kProgressMax - p0) / 30;
        long long counter = 0;
        EventPump &pump = link_.pump();
        const std::int64_t start = pump.nowUs();
        for (int tick = 0; tick < 30; ++tick) {
            counter = static_cast<long long>(std::nearbyint(static_cast<double>(counter) + 65536.0 / 30));
            if (kProgressMax > sink_.progress() + step)
                sink_.setProgress(sink_.progress() + step);
            sink_.setStatus(1, t("TXTSTIPO") + c_.targetCaption + " -- " + " EEPROM SETUP " + " - " +
                                   printForm(counter));
            const std::int64_t end = start + (tick + 1) * 100000LL;
            while (pump.nowUs() < end)
                pump.waitUntil(end, [] { return false; });
        }
        link_.secclockStop();
        sink_.setStatus(1, link_.clkstart + " - " + link_.clkend + " - Sec." + printForm(link_.clksecs));
        sink_.setProgress(kProgressMax);
        message("TXEND", MsgIcon::Information);
    }

    SequenceContext &c_;
    Model &m_;
    Link &link_;
    TxSink &sink_;
    bool showProgress_ = false;
    int scale_ = 1; // where the progress bar's thousand steps end, in bytes
};

} // namespace

SendLists buildSendLists(Model &m, const std::string &layout, int target)
{
    SendLists L;
    const auto unit = layoutFromId(layout);
    if (!unit)
        return L;
    ImageResult r = buildImage(m, *unit, target);
    if (!r.ok()) {
        L.refusedKey = r.errorKey.empty() ? std::string("TXERR") : r.errorKey;
        return L;
    }
    const auto &p1 = r.parts.part1;
    const auto &p2 = r.parts.part2;
    if (p1.size() < static_cast<std::size_t>(kImageBytes + kChecksumBytes) || p2.size() < kChecksumBytes) {
        L.refusedKey = "TXERR";
        return L;
    }
    L.image.assign(p1.begin(), p1.begin() + kImageBytes);
    L.lines.assign(p1.begin() + kImageBytes, p1.end() - kChecksumBytes);
    L.sum1 = {p1[p1.size() - 2], p1[p1.size() - 1]};
    for (std::size_t i = 0; i + kChecksumBytes < p2.size(); i += kRowBytes) {
        const std::size_t end = std::min(i + kRowBytes, p2.size() - kChecksumBytes);
        L.rows.emplace_back(p2.begin() + static_cast<std::ptrdiff_t>(i), p2.begin() + static_cast<std::ptrdiff_t>(end));
    }
    L.sum2 = {p2[p2.size() - 2], p2[p2.size() - 1]};
    L.txpos = *unit == UnitLayout::L10 ? 7680 : 10752;
    return L;
}

void clearstatus(TxSink &sink)
{
    sink.setStatus(0, " ");
    sink.setStatus(1, " ");
}

int progressEnd(int w)
{
    // 1.1 w in tenths: round the tenths to a whole number, halves to even.
    const long long tenths = 11LL * w;
    long long whole = tenths / 10;
    const long long rest = tenths % 10;
    if (rest > 5 || (rest == 5 && whole % 2 != 0))
        ++whole;
    return static_cast<int>(whole);
}

void runsequence(SequenceContext &c, int target)
{
    Sequence s(c);
    s.run(target);
}

} // namespace marlune
