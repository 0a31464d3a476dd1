#pragma once
// The dialogue with the control unit for one transmission: handshake and
// identification, the image built for the unit's type, part 1, the commands
// "31" and "34"/"35", part 2, "36" and the unit's verdict. It ends with
// exactly one message box, or with none after a stop.

#include "model/model.h"
#include "platform/core/platform.h"
#include "transmission/core/link.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace marlune {

// What the sequence sends: the configuration image and the line records
// (part 1), the table P rows (part 2), and the two checksums, high byte first.
struct SendLists {
    std::string image;
    std::string lines;
    std::vector<std::string> rows;
    std::array<std::uint8_t, 2> sum1{};
    std::array<std::uint8_t, 2> sum2{};
    int txpos = 0; // where the record encoding stopped
    // Language key of the reason the build was refused; nothing is sent.
    std::string refusedKey;
    void clear() { *this = SendLists{}; }
};

// Builds the lists for a layout ("10", "20" or "21") and a target.
using ImageBuilder = std::function<SendLists(Model &, const std::string &layout, int target)>;

// The builder of the configuration image, split into what the sequence
// sends entry by entry.
SendLists buildSendLists(Model &m, const std::string &layout, int target);

// Where the sequence and the calibration report to the window.
class TxSink {
public:
    virtual ~TxSink() = default;
    virtual void setStatus(int line, const std::string &text) = 0;
    virtual void setProgress(double value) = 0;
    virtual double progress() const = 0;
    // A calibration pass of one speed starts (true) or ends (false): the
    // window disables or enables its commands.
    virtual void calibrationRunning(bool) {}
    // The calibration selects speed option r (0 = 9600, 1 = 19200).
    virtual void speedSelected(int) {}
};

inline constexpr double kProgressMax = 1005;

struct SequenceContext {
    Model &model;
    Platform &platform;
    Link &link;
    TxSink &sink;
    ImageBuilder build;
    SendLists &lists;        // kept by the window between runs
    bool partial = false;    // partial transmission ("34") instead of complete ("35")
    std::string targetCaption; // caption of the chosen target's option
};

// One transmission to target 0 (console) or 1..5 (organ body). The port
// must be configured and open; the caller closes it.
void runsequence(SequenceContext &c, int target);

// Empties both status lines (one blank each).
void clearstatus(TxSink &sink);

// w + w / 10 to the nearest whole number, halves to even.
int progressEnd(int w);

} // namespace marlune
