#pragma once
// A transmission on the fake clock: a model with every text its own key in
// angle brackets, the scripted port wired to a control unit, the link, a
// sink that records what the window would show, and a builder that makes
// send lists of the layout's lengths with right checksums.

#include "files/language.h"
#include "support/controlunit.h"
#include "support/fakelink.h"
#include "support/recordingplatform.h"
#include "transmission/core/sequence.h"

#include <algorithm>
#include <string>
#include <vector>

namespace marlune::testing {

class RecordingSink : public TxSink {
public:
    std::string line[2] = {" ", " "};
    std::vector<std::string> history[2];
    std::vector<double> progressHistory;
    double value = 0;
    std::vector<bool> calibrating;
    std::vector<int> speeds;

    void setStatus(int l, const std::string &text) override
    {
        line[l] = text;
        history[l].push_back(text);
    }
    void setProgress(double v) override
    {
        value = v;
        progressHistory.push_back(v);
    }
    double progress() const override { return value; }
    void calibrationRunning(bool on) override { calibrating.push_back(on); }
    void speedSelected(int r) override { speeds.push_back(r); }

    bool sawStatus(int l, const std::string &text) const
    {
        return std::find(history[l].begin(), history[l].end(), text) != history[l].end();
    }
};

inline void keyTexts(Model &m)
{
    for (std::string_view key : kTextKeys)
        m.ling.lingtext[std::string(key)] = "<" + std::string(key) + ">";
}

inline std::uint8_t checksumHigh(long sum) { return static_cast<std::uint8_t>((sum % 32768) / 256); }
inline std::uint8_t checksumLow(long sum) { return static_cast<std::uint8_t>((sum % 32768) % 256); }

// Send lists of a layout's lengths: image bytes that hold command frames
// and every byte value, `lines` records, `rows` table P rows.
inline SendLists patternLists(const std::string &layout, int lines, int rows)
{
    SendLists L;
    for (int i = 0; i < 3584; ++i)
        L.image.push_back(static_cast<char>(i % 7 == 0 ? 0x02 : i % 7 == 1 ? '3' : i % 7 == 2 ? '1' : i % 7 == 3 ? 0x03 : i));
    const int recordBytes = layout == "10" ? 7680 : 14 * lines;
    for (int i = 0; i < recordBytes; ++i)
        L.lines.push_back(static_cast<char>((i * 31) & 0xFF));
    for (int r = 0; r < rows; ++r)
        L.rows.push_back(std::string(18, static_cast<char>(r)));
    long s1 = 0, s2 = 0;
    for (char c : L.image + L.lines)
        s1 += static_cast<unsigned char>(c);
    for (const auto &row : L.rows)
        for (char c : row)
            s2 += static_cast<unsigned char>(c);
    L.sum1 = {checksumHigh(s1), checksumLow(s1)};
    L.sum2 = {checksumHigh(s2), checksumLow(s2)};
    L.txpos = layout == "10" ? 7680 : 10752;
    return L;
}

struct TxRig {
    Model m;
    RecordingPlatform p;
    FakePump pump;
    FakePort port{pump};
    Link link{port, pump, p, m};
    RecordingSink sink;
    ControlUnit unit;
    SendLists lists;
    std::vector<std::string> builtLayouts;
    int lines = 5, rows = 12;
    // Applied to each built list, to send a wrong checksum.
    std::function<void(SendLists &)> spoil;

    TxRig()
    {
        keyTexts(m);
        m.numfile = "ORGAN.NUM";
        m.ascfile = "ORGAN.ASC";
        port.unit = [this](std::uint8_t b) { return unit.feed(b); };
        link.portSlot = 1;
        link.txdelay = 1000;
        link.pacer = [](std::int32_t) {};
        link.portctl(PortConfigure);
        link.portctl(PortOpen);
    }

    void expectLengths(const std::string &layout)
    {
        unit.part1Length = 3584 + (layout == "10" ? 7680 : 14 * lines) + 2;
        unit.part2Length = 18 * rows + 2;
    }

    void run(int target = 0, bool partial = false)
    {
        SequenceContext c{m, p, link, sink,
                          [this](Model &, const std::string &layout, int) {
                              builtLayouts.push_back(layout);
                              SendLists L = patternLists(layout, lines, rows);
                              if (spoil)
                                  spoil(L);
                              return L;
                          },
                          lists, partial, "<CONSL>"};
        runsequence(c, target);
    }

    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> v;
        for (const auto &msg : p.messages)
            v.push_back(msg.text);
        return v;
    }
};

} // namespace marlune::testing
