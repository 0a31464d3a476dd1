// Whatever the control unit answers, cut into pieces however the line hands
// them over and whenever they come, a transmission ends with exactly one
// message, keeps the progress bar within its range, leaves the status lines
// blank and the port closed once the window has closed it. The same holds
// when the device goes away in the middle of it.
//
// The input: four bytes of set-up, then the unit's answers. Set-up byte 0:
// bit 0 partial transmission, bit 1 the build refused, bits 2..3 the pacing
// count (one of kCounts); bytes 1..2: after how many bytes written the
// device goes away (high byte first, 0 for never), byte 3: bit 0 set for a
// device that has gone (else another failure of the port).
//
// Each command the unit receives takes the next answer: a run of pieces,
// each a length byte, a timing byte and that many bytes. The timing byte's
// low seven bits are the milliseconds after the piece before (the first
// piece: after the command), its top bit says that another piece of the
// same answer follows. When the input runs out the unit is silent.
#include "files/language.h"
#include "tests/support/fakelink.h"
#include "tests/support/recordingplatform.h"
#include "transmission/core/sequence.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace marlune;
using namespace marlune::testing;

namespace {

constexpr std::int32_t kCounts[] = {0, 100, 5000, 2147483647};

class Answers {
public:
    Answers(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    // Puts the next answer on its way to the port, from `now` on.
    void next(FakePort &port, std::int64_t now)
    {
        std::int64_t at = now;
        bool more = true;
        while (more && pos_ + 2 <= size_) {
            const std::size_t length = std::min<std::size_t>(data_[pos_], size_ - pos_ - 2);
            const std::uint8_t timing = data_[pos_ + 1];
            at += (timing & 0x7F) * 1000;
            port.arrive(std::string(reinterpret_cast<const char *>(data_ + pos_ + 2), length), at);
            pos_ += 2 + length;
            more = (timing & 0x80) != 0;
        }
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

class Sink : public TxSink {
public:
    std::string line[2] = {" ", " "};
    double value = 0;
    bool outOfRange = false;

    void setStatus(int l, const std::string &text) override { line[l & 1] = text; }
    void setProgress(double v) override
    {
        if (!(v >= 0 && v <= kProgressMax))
            outOfRange = true;
        value = v;
    }
    double progress() const override { return value; }
};

// Lists of the usual lengths whose bytes hold no frame byte, so that only
// the commands' own ends ask the unit for an answer.
SendLists dataLists()
{
    SendLists L;
    L.image.assign(3584, '\xFF');
    L.lines.assign(14 * 3, '\x10');
    for (int r = 0; r < 4; ++r)
        L.rows.emplace_back(18, '\x20');
    long s1 = 0, s2 = 0;
    for (char c : L.image + L.lines)
        s1 += static_cast<unsigned char>(c);
    for (const auto &row : L.rows)
        for (char c : row)
            s2 += static_cast<unsigned char>(c);
    L.sum1 = {static_cast<std::uint8_t>(s1 % 32768 / 256), static_cast<std::uint8_t>(s1 % 256)};
    L.sum2 = {static_cast<std::uint8_t>(s2 % 32768 / 256), static_cast<std::uint8_t>(s2 % 256)};
    L.txpos = 10752;
    return L;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Model *model = [] {
        auto *m = new Model;
        for (std::string_view key : kTextKeys)
            m->ling.lingtext[std::string(key)] = "<" + std::string(key) + ">";
        m->numfile = "ORGAN.NUM";
        m->ascfile = "ORGAN.ASC";
        return m;
    }();
    static const SendLists lists = dataLists();
    if (size < 4)
        return 0;
    const bool partial = (data[0] & 1) != 0;
    const bool refused = (data[0] & 2) != 0;
    const std::int32_t count = kCounts[(data[0] >> 2) & 3];
    const long failAt = data[1] * 256L + data[2];
    const int failError = (data[3] & 1) != 0 ? PortErrUnavailable : PortErrIo;
    Answers answers(data + 4, size - 4);

    RecordingPlatform platform;
    FakePump pump;
    FakePort port(pump);
    Link link(port, pump, platform, *model);
    Sink sink;
    SendLists kept;
    port.failAt = failAt > 0 ? failAt : -1;
    port.failError = failError;
    port.unit = [&](std::uint8_t byte) {
        if (byte == static_cast<std::uint8_t>(kEtx))
            answers.next(port, pump.now);
        return std::string();
    };
    link.pacer = [](std::int32_t) {};
    link.portSlot = 1;
    link.txdelay = count;

    // START as the window runs it.
    link.txstopped = 0;
    if (link.portctl(PortConfigure) != 0 || link.portctl(PortOpen) != 0)
        std::abort();
    SequenceContext c{*model,
                      platform,
                      link,
                      sink,
                      [&](Model &, const std::string &, int) {
                          SendLists L = lists;
                          if (refused) {
                              L.clear();
                              L.refusedKey = "TXMAX21";
                          }
                          return L;
                      },
                      kept,
                      partial,
                      "<CONSL>"};
    runsequence(c, 1);
    link.portctl(PortClose);

    if (platform.messages.size() != 1)
        std::abort();
    if (sink.outOfRange || sink.value != 0 || sink.line[0] != " " || sink.line[1] != " ")
        std::abort();
    if (port.isOpen() || platform.busy)
        std::abort();
    return 0;
}
