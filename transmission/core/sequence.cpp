#include "transmission/core/sequence.h"

#include "model/textform.h"
#include "transmission/core/image.h"

#include <algorithm>
#include <cmath>

namespace marlune {

namespace {

std::string frame(const std::string &cmd) { return std::string(1, kStx) + cmd + kEtx; }

std::string padRight(std::string s, std::size_t width)
{
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s;
}

std::string byteText(std::uint8_t b) { return std::string(1, static_cast<char>(b)); }

bool knownIdent(const std::string &id) { return id == "10" || id == "20" || id == "21"; }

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

    std::string fileLineA() const
    {
        return t("TXTSTIPO") + c_.targetCaption + " " + " -  File: " + m_.numfile + " - ";
    }
    std::string fileLineB() const
    {
        return t("TXTSTIPO") + c_.targetCaption + " -  File: " + m_.ascfile + " - ";
    }

    std::string command(const std::string &cmd)
    {
        return link_.sendframe(std::string(1, kStx), std::string(1, kEtx), cmd);
    }
    void data(const std::string &bytes) { link_.sendframe({}, {}, bytes); }

    bool stopped() const { return link_.txabort != 0; }
    // The port failed under the run: the link has shown why, and that is
    // the run's one message, so every step ends quietly from here.
    bool portLost() const { return link_.txfailed != 0; }

    // 0 answered with the reply in `reply`, 1 ended (message shown or quiet).
    bool handshake(std::string &reply)
    {
        for (int series = 0; series < 5; ++series) {
            for (int attempt = 0; attempt < 3; ++attempt) {
                if (stopped())
                    return false;
                sink_.setStatus(1, t("TXSYS") + "30");
                reply = command("30");
                if (portLost())
                    return false;
                if (reply.compare(0, 3, std::string(1, kStx) + "30") == 0)
                    return true;
                if (reply == frame("E0")) {
                    message("TXERREEP", MsgIcon::Warning);
                    return false;
                }
                link_.waitticks(1);
            }
            if (link_.txstopped != 0) {
                clearstatus(sink_);
                return false;
            }
        }
        message("TXNOK", MsgIcon::Information);
        return false;
    }

    void body(int target)
    {
        c_.platform.setBusy(true);
        sink_.setStatus(0, t("TXATTEND"));
        sink_.setStatus(1, t("TXSYS"));
        link_.secclockStart();
        const std::int32_t d = link_.txdelay;
        link_.txabort = 0;
        // Nothing of an earlier run may go out in this one.
        c_.lists.clear();

        std::string reply;
        if (!handshake(reply))
            return;

        // The identification follows "30"; a reply without one names no
        // known unit, so nothing is built or sent.
        const std::string ident = reply.size() > 3 ? reply.substr(3, 2) : std::string();
        const std::string layout = ident == "  " ? "10" : ident;
        if (!knownIdent(layout) || !c_.build) {
            message("TXERVER", MsgIcon::Warning, "(CPU Ide " + ident + ")");
            return;
        }
        c_.lists = c_.build(m_, layout, target);
        const SendLists &L = c_.lists;
        if (!L.refusedKey.empty()) {
            message(L.refusedKey.c_str(), MsgIcon::Warning);
            c_.lists.clear();
            return;
        }
        sink_.setStatus(0, t("TXATTEND") + "  (CPU Ide " + ident + ") ");
        sink_.setStatus(1, fileLineA());
        long long w = static_cast<long long>(L.image.size() + L.lines.size());
        for (const auto &r : L.rows)
            w += static_cast<long long>(r.size());
        const int E = std::max(progressEnd(static_cast<int>(w)), 1);
        sink_.setStatus(1, fileLineA() + "****");

        // ---- part 1 ----
        const bool showProgress = d > 100;
        int n = 0;
        long long k = 0;
        auto sendEntries = [&](const std::string &list, std::size_t width) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (stopped())
                    return false;
                data(list.substr(i, 1));
                if (showProgress) {
                    if (n < 100) {
                        ++n;
                    } else {
                        sink_.setStatus(1, fileLineA() + padRight(printForm(static_cast<long long>(i)), width));
                        n = 1;
                    }
                    ++k;
                    sink_.setProgress(std::floor(static_cast<double>(k) / E * 1000) + 0.1);
                }
            }
            return true;
        };
        if (!sendEntries(L.image, 5) || !sendEntries(L.lines, 6))
            return;
        data(byteText(L.sum1[0]));
        data(byteText(L.sum1[1]));
        if (portLost())
            return;
        sink_.setStatus(1, fileLineA() + t("TXCHRT") + printForm(L.txpos));
        const double p1 = std::nearbyint(sink_.progress());
        link_.waitticks(4);

        // ---- "31" ----
        for (int attempt = 0; attempt < 5; ++attempt) {
            link_.waitticks(1);
            reply = command("31");
            if (portLost())
                return;
            if (reply == frame("31"))
                break;
        }
        if (reply != frame("31")) {
            message("TXNOK", MsgIcon::Information);
            return;
        }

        // ---- "34" / "35" ----
        const std::string kind = c_.partial ? "34" : "35";
        sink_.setStatus(1, fileLineB());
        link_.waitticks(2);
        sink_.setStatus(1, fileLineB() + "****");
        for (int attempt = 0; attempt < 5; ++attempt) {
            reply = command(kind);
            if (portLost())
                return;
            if (reply == frame(kind))
                break;
        }
        if (reply != frame(kind)) {
            message("TXNOK", MsgIcon::Information);
            return;
        }

        // ---- part 2 ----
        reply.clear();
        long long b = 0;
        for (std::size_t r = 0; r < L.rows.size(); ++r) {
            if (stopped())
                return;
            data(L.rows[r]);
            b += static_cast<long long>(L.rows[r].size());
            if (showProgress) {
                if (r % 13 == 0)
                    sink_.setStatus(1, fileLineB() + padRight(printForm(b), 6));
                sink_.setProgress(std::floor(static_cast<double>(b) / E * 1000 + p1) + 0.1);
            }
        }
        data(byteText(L.sum2[0]));
        data(byteText(L.sum2[1]));
        if (portLost())
            return;
        sink_.setStatus(1, fileLineB() + t("TXCHRT") + printForm(b));
        c_.platform.setBusy(false);
        link_.waitticks(4);

        // ---- "36" ----
        for (int attempt = 0; attempt < 5; ++attempt) {
            reply = command("36");
            if (portLost())
                return;
            if (reply.size() > 3 && reply[0] == kStx && reply[3] == kEtx)
                break;
        }
        if (reply == frame("E1")) {
            message("TXERRCHK", MsgIcon::Warning, ".NUM");
            return;
        }
        if (reply == frame("E2")) {
            message("TXERRCHK", MsgIcon::Warning, ".ASC");
            return;
        }
        if (reply == frame("E3")) {
            message("TXERRCHK", MsgIcon::Warning, ".NUM + .ASC");
            return;
        }
        if (reply != frame("36")) {
            message("TXNOK", MsgIcon::Information);
            return;
        }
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
