#pragma once
// The expressions editor: on/off inputs, the learning input of the
// proportional system, three sliders with their output coding and
// signalling, and the special-command matrix, over a working copy of
// funztab row 9. All organ outputs of the expressions together are limited
// to 64; OK refuses a configuration above it and then writes nothing.
//
// The window only shows this state: after every gesture it calls the
// matching operation and redraws from the fields below.

#include "model/editorkit.h"
#include "model/model.h"
#include "platform/core/platform.h"

#include <array>
#include <string>
#include <string_view>

namespace marlune {

inline constexpr int kExprOutputLimit = kMaxExpressionOutputs;
inline constexpr int kExprSliders = 3;
inline constexpr int kSpecialCommands = 6;

// Number of binary digits of `steps` (0 for 0): the outputs a binary-coded
// slider needs. Integers only, so that powers of two never land one short.
int binaryDigits(int steps);
// Organ outputs of a slider: decimal coding needs one per step, binary one
// per binary digit; no steps need none.
int sliderOutputs(int steps, bool decimal);

enum class ParallelMode : int { Independent = 0, ParallelSliders = 1, ParallelExpressions = 2 };

// The special-command matrix as the window shows it: six command inputs,
// each naming a slider (" 1".." 3", or blank) and the expressions it acts on.
struct CommandMatrix {
    std::array<std::string, kSpecialCommands> sliderText{};
    std::array<bool, 3 * kSpecialCommands> ticked{};  // box 3c + e
    std::array<bool, 3 * kSpecialCommands> offered{}; // enabled
    bool textsEnabled = false;
    bool switchesEnabled = false; // selector and lamp check boxes
    ParallelMode mode = ParallelMode::Independent;
    bool operator==(const CommandMatrix &) const = default;
};

// The words of one command as the control unit keeps them: its slider,
// then 1 or 0 for each expression it acts on.
inline constexpr int kCommandWords = 1 + kExprSliders;

struct SlidboxResult {
    CommandMatrix matrix;
    int commands = 0; // commands in the matrix (Refresh) or stored (PackAndStore)
    std::array<Cell, kCommandWords * kSpecialCommands> words{}; // the first kCommandWords * commands are stored
};

// What a run of slidbox is for besides laying the matrix out.
enum class SlidboxMode {
    Refresh,      // every command keeps its column
    PackAndStore, // commands acting on no expression are dropped, the others moved to the front in column order
};

// Lays the matrix out for sliders with `steps`, offering only the sliders
// and expressions they allow, and gives the words of its commands.
SlidboxResult slidbox(const CommandMatrix &in, const std::array<int, kExprSliders> &steps, SlidboxMode mode);

struct ExprSlider {
    int steps = 0;       // 0..127
    int signalling = 0;  // 0..32
    bool decimal = false;
};

enum class ExprRefusal { None, TooManyOutputs, ParallelWithoutExpressions };

class ExprEditor {
public:
    static inline const PairRule kOnOffRule{0, kMaxExpressionOutputs};
    static inline const PairRule kStepsRule{0, kMaxSliderSteps};
    static inline const PairRule kSignallingRule{0, kMaxSignalling};

    // Repairs row 9 and takes the working copy.
    explicit ExprEditor(Model &m);

    // ---- state shown by the window ----
    int learn = 0;    // 1 in the proportional system
    int onOff = 0;
    std::string onOffText;
    std::array<ExprSlider, kExprSliders> sliders{};
    std::array<std::string, kExprSliders> stepsText{}, signallingText{};
    CommandMatrix matrix;
    bool selector = false;
    bool lamps = false;

    bool sliderEnabled(int s) const;
    bool signallingEnabled(int s) const;
    // Outputs counted for slider s (0 while it is disabled).
    int outputs(int s) const;
    int total() const;
    bool overLimit() const { return total() > kExprOutputLimit; }

    // ---- gestures ----
    void typeOnOff(std::string_view text);
    void setOnOff(int value);
    void typeSteps(int s, std::string_view text);
    void setSteps(int s, int value);
    void typeSignalling(int s, std::string_view text);
    void setSignalling(int s, int value);
    void setDecimal(int s, bool decimal);
    void setMode(ParallelMode mode);
    // A command's slider box was typed into; above 3 empties it.
    void typeCommand(int c, std::string_view text);
    void tick(int c, int e, bool on);

    // OK: checks, then writes row 9 back, raising modnum on a difference,
    // and repairs the section. Refusals show their message and leave the
    // model as it was.
    ExprRefusal check(Platform &p);
    bool ok(Platform &p) { return check(p) == ExprRefusal::None; }

    const Funztab &working() const { return funz_; }

private:
    void refresh();
    void runSlidbox(SlidboxMode mode);
    std::array<int, kExprSliders> steps() const;
    Cell &cell(int p) { return funz_[FxExpressions][static_cast<std::size_t>(p)]; }

    Model &m_;
    Funztab funz_{};
    int lastCount_ = 0;
};

} // namespace marlune
