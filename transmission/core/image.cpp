#include "transmission/core/image.h"

#include "model/cells.h"
#include "model/couplers.h"
#include "model/tableprow.h"

#include <algorithm>
#include <span>

namespace marlune {

namespace {

// The unit reads a word as not set unless it lies in 0..8999, so every other
// value is left as the FF FF the image starts with.
constexpr int kWordMax = 8999;
constexpr std::uint8_t kBlank = 0xFF;
constexpr int kChecksumModulus = 32768;

constexpr int kRecordBytesLong = 14;  // types "20" and "21"
constexpr int kRecordBytesShort = 10; // type "10"
constexpr int kRecordBlockShort = kMaxLines * kRecordBytesShort; // type "10" always sends every slot
constexpr int kUsedKeyboardLimit = 9000; // a slot whose keyboard word is below this holds a line

// Where each block of the image starts. Type "10" is type "20" with the
// reversibles' stops moved (to offset 1216), so both share one table.
namespace at20 {
inline constexpr int Unison = 32;
inline constexpr int Keyboards = 48;      // tasttab up to the eighth keyboard's record
inline constexpr int Groups = 192;        // the organ body's whole grptab row
inline constexpr int Fixed = 736;
inline constexpr int Ripieni = 768;       // FxRipieni's first eight cells
inline constexpr int Crescendo = 800;
inline constexpr int CrescendoPedal = 816;
inline constexpr int AutoPedal = 832;
inline constexpr int Combinations = 864; // rows 5 and 6 merged, 37 words
inline constexpr int Reversibles = 992;
inline constexpr int ReversibleStops = 1024; // type "20" only
inline constexpr int Transposer = 1056;
inline constexpr int Cancellers = 1088;
inline constexpr int Expressions = 1120;  // 20 words
inline constexpr int Structure = 1168;
inline constexpr int Radio = 1184;
inline constexpr int ReversibleStops10 = 1216; // type "10" only
inline constexpr int Proportional = 1248;
inline constexpr int Pallets = 1264;
inline constexpr int Selectors = 1280;
inline constexpr int SelectorFirsts = 1312;
inline constexpr int SelectorHighest = 1376;
inline constexpr int Memorise = 1440;
inline constexpr int StopOutputs = 1664;  // regusc's first 256 cells: the stop list and the spare cell after it
inline constexpr int PistonGroupStops = 2176;
inline constexpr int PNumbers = 2688;     // tablep::pNumber(1..255)
inline constexpr int TranscodingTotals = 3200;
} // namespace at20

namespace at21 {
inline constexpr int Unison = 32;
inline constexpr int StopOutputs = 48;    // the first 250 places of regusc's stop list
inline constexpr int PNumbers = 560;      // tablep::pNumber(1..250)
inline constexpr int TranscodingTotals = 1060;
inline constexpr int Keyboards = 1072;    // tasttab with the keyboard exchange
inline constexpr int Groups = 1296;
inline constexpr int Fixed = 1856;
inline constexpr int Ripieni = 1888;      // F(1,0..8)
inline constexpr int Crescendo = 1920;
inline constexpr int CrescendoPedal = 1936;
inline constexpr int AutoPedal = 1952;
inline constexpr int GeneralCombinations = 1984; // F(5,0..13) as they stand
inline constexpr int ParticularCombinations = 2032; // F(6,0..19)
inline constexpr int GroupHeaders = 2072;
inline constexpr int PistonGroupStops = 2112;
inline constexpr int Reversibles = 2624;
inline constexpr int ReversibleStops = 2656;
inline constexpr int Transposer = 2688;
inline constexpr int Cancellers = 2720;
inline constexpr int Expressions = 2752;
inline constexpr int SpecialCommands = 2800; // F(9,30..37)
inline constexpr int SpecialWords = 2816;    // F(9,40..63)
inline constexpr int Radio = 2880;
inline constexpr int Proportional = 2912;
inline constexpr int Pallets = 2944;
inline constexpr int Selectors = 2976;
inline constexpr int SelectorFirsts = 3008;
inline constexpr int SelectorHighest = 3072;
inline constexpr int Memorise = 3136;
inline constexpr int Midi = 3168;
inline constexpr int Structure = 3200;
} // namespace at21

constexpr int kHead = 0; // stop count .. console stop outputs, 11 words in every layout
constexpr int kStopOutputs21 = 250; // entries of the stop-output list and P numbers in type "21"
constexpr int kStopOutputs20 = 256; // regusc's stop list and the spare cell after it
constexpr int kPNumbers20 = 255;    // tablep::pNumber(1..255)
constexpr int kSelectorList = 101;

// Writes words high byte first at a moving position; a value the unit would
// not accept leaves its two bytes as they are but still takes their place.
class ImageWriter {
public:
    explicit ImageWriter(std::uint8_t *image) : image_(image) {}
    void at(int offset) { pos_ = offset; }
    void put(int value)
    {
        if (value >= 0 && value <= kWordMax) {
            image_[pos_] = static_cast<std::uint8_t>(value / 256);
            image_[pos_ + 1] = static_cast<std::uint8_t>(value % 256);
        }
        pos_ += 2;
    }
    void skip() { pos_ += 2; }
    // `count` cells of a table from `first` on, one word each.
    template <std::size_t N>
    void run(const std::array<Cell, N> &table, int first, int count)
    {
        for (int i = first; i < first + count; ++i)
            put(table[static_cast<std::size_t>(i)]);
    }
    template <std::size_t N>
    void runTo(const std::array<Cell, N> &table, int first, int last)
    {
        static_assert(N > 0);
        run(table, first, last - first + 1);
    }

private:
    std::uint8_t *image_;
    int pos_ = 0;
};

// What every layout computes rather than copies.
struct Derived {
    int stopOutputEnd;
    int pistonInLast, cmdInLast, lampLast; // the piston-range ends
    int cancellerTotal;
    std::array<int, 6> sliderSignals;
    std::array<int, kSelectorList> selectors;
};

Derived derive(const Model &m, int body)
{
    const auto &F = m.funztab;
    const auto &gen = F[FxGeneralCombinations];
    const auto &part = F[FxParticularCombinations];
    Derived d{};
    d.stopOutputEnd = m.regusc[body][regusc::StopOutFirst] + m.regtab[reg::Count] - 1;

    // With particular piston groups the piston, command and lamp ranges run
    // to the ends the groups give.
    const bool groups = part[particularcomb::Groups] >= 1 && part[particularcomb::Groups] <= 8 &&
                        part[particularcomb::PistonsPerGroup] >= 1 && part[particularcomb::PistonsPerGroup] <= 8;
    const auto &ends = groups ? part : gen;
    d.pistonInLast = ends[generalcomb::PistonInLast];
    d.cmdInLast = ends[generalcomb::CmdInLast];
    d.lampLast = ends[generalcomb::LampLast];

    const auto &canc = F[FxCancellers];
    d.cancellerTotal = canc[fx::Count] + (canc[cancellers::General] == 1 ? 1 : 0);

    const auto &ex = F[FxExpressions];
    int s = ex[expressions::SignalFirst];
    for (int k = 0; k < expressions::Sliders; ++k) {
        const int n = ex[expressions::signalling(k)];
        if (n != 0) {
            d.sliderSignals[2 * k] = s;
            d.sliderSignals[2 * k + 1] = s + n - 1;
            s += n;
        } else {
            d.sliderSignals[2 * k] = kUnset;
            d.sliderSignals[2 * k + 1] = kUnset;
        }
    }

    // The memorise command is the last input and the last lamp of the
    // selectors' ranges: the selectors' own ranges stop one short, and the
    // command travels as a block of its own shaped like a function row.
    d.selectors.fill(kUnset);
    const auto &sel = F[FxMemorySelectors];
    if (sel[memsel::Selectors] >= 1 && sel[memsel::Selectors] <= kMaxSelectors) {
        for (int j = 0; j < kSelectorList; ++j)
            d.selectors[j] = sel[j];
        d.selectors[fx::InLast] = sel[fx::InLast] - 1;
        d.selectors[fx::LampLast] = sel[fx::LampLast] - 1;
        d.selectors[memsel::MemoriseBlock + fx::Count] = 1;
        d.selectors[memsel::MemoriseBlock + fx::InFirst] = sel[fx::InLast];
        d.selectors[memsel::MemoriseBlock + fx::InLast] = sel[fx::InLast];
        d.selectors[memsel::MemoriseBlock + fx::LampFirst] = sel[fx::LampLast];
        d.selectors[memsel::MemoriseBlock + fx::LampLast] = sel[fx::LampLast];
        d.selectors[memsel::MemoriseBlock + fx::CmdType] = sel[memsel::Memorise];
        d.selectors[memsel::MemoriseBlock + fx::Lamps] = 1;
    }
    return d;
}

// The 11 words at the head of every layout: stops and their outputs.
void writeHead(ImageWriter &w, const Model &m, int body, const Derived &d, bool advanceWord)
{
    const auto &r = m.regtab;
    w.at(kHead);
    w.put(r[reg::Count]);
    w.put(r[reg::InFirst]);
    w.put(r[reg::InLast]);
    w.put(m.regusc[body][regusc::StopOutFirst]);
    w.put(d.stopOutputEnd);
    w.put(r[reg::ControlKind]);
    w.put(0);
    if (advanceWord)
        w.put(m.funztab[FxGeneralCombinations][generalcomb::AdvanceByLines]);
    else
        w.skip();
    w.put(r[reg::ConsOutputs]);
    w.put(r[reg::ConsOutFirst]);
    w.put(r[reg::ConsOutLast]);
}

// Cells first..last of one function row, one word each, from `offset` on.
struct FunctionRun {
    int offset;
    FunzRow row;
    int first, last;
};

void writeRuns(ImageWriter &w, const Model &m, std::span<const FunctionRun> runs)
{
    for (const FunctionRun &r : runs) {
        w.at(r.offset);
        w.runTo(m.funztab[r.row], r.first, r.last);
    }
}

// Types "20" and "10"; the reversibles' stops, whose place differs between
// them, are written apart.
constexpr FunctionRun kRuns20[] = {
    {at20::Fixed, FxFixedCombinations, fx::Count, fx::Lamps},
    {at20::Ripieni, FxRipieni, fx::Count, ripieni::Tutti},
    {at20::Crescendo, FxCrescendo, fx::Count, fx::Lamps},
    {at20::CrescendoPedal, FxCrescendo, crescendo::PedalDisable, crescendo::PdLamps},
    {at20::AutoPedal, FxAutoPedal, fx::Count, fx::Lamps},
    {at20::Reversibles, FxReversibles, fx::Count, fx::Lamps},
    {at20::Transposer, FxTransposer, fx::Count, fx::Lamps},
    {at20::Radio, FxRadio, 0, 9},
    {at20::Proportional, FxProportionalMode, 0, 7},
    {at20::Pallets, FxPalletOpening, 0, 7},
    {at20::PistonGroupStops, FxParticularCombinations, particularcomb::StopsFirst, particularcomb::StopsLast},
    {at20::PNumbers, FxTableP, tablep::pNumber(1), tablep::pNumber(kPNumbers20)},
    {at20::TranscodingTotals, FxTableP, tablep::StopCount, tablep::ExpressionTotal},
};

// Type "21": rows 5 and 6 as they stand, the special commands, MIDI.
constexpr FunctionRun kRuns21[] = {
    {at21::PNumbers, FxTableP, tablep::pNumber(1), tablep::pNumber(kStopOutputs21)},
    {at21::TranscodingTotals, FxTableP, tablep::StopCount, tablep::ExpressionTotal},
    {at21::Fixed, FxFixedCombinations, fx::Count, fx::Lamps},
    {at21::Ripieni, FxRipieni, fx::Count, ripieni::TuttiCount},
    {at21::Crescendo, FxCrescendo, fx::Count, fx::Lamps},
    {at21::CrescendoPedal, FxCrescendo, crescendo::PedalDisable, crescendo::PdLamps},
    {at21::AutoPedal, FxAutoPedal, fx::Count, fx::Lamps},
    {at21::GeneralCombinations, FxGeneralCombinations, generalcomb::Levels, generalcomb::ExtendedMemory},
    {at21::ParticularCombinations, FxParticularCombinations, particularcomb::Groups, particularcomb::ParamsLast},
    {at21::PistonGroupStops, FxParticularCombinations, particularcomb::StopsFirst, particularcomb::StopsLast},
    {at21::Reversibles, FxReversibles, fx::Count, fx::Lamps},
    {at21::ReversibleStops, FxReversibles, reversibles::StopFirst, reversibles::StopLast},
    {at21::Transposer, FxTransposer, fx::Count, fx::Lamps},
    {at21::SpecialCommands, FxExpressions, expressions::SpecialCount, expressions::ParallelMode},
    {at21::SpecialWords, FxExpressions, expressions::SpecialWordsFirst, expressions::SpecialWordsLast},
    {at21::Radio, FxRadio, 0, 9},
    {at21::Proportional, FxProportionalMode, 0, 7},
    {at21::Pallets, FxPalletOpening, 0, 7},
    {at21::Midi, FxMidi, fx::Count, fx::Lamps},
};

// Group h's header as two words: its stop count (low byte), its lowest stop
// (high byte).
void writeGroupHeaders(ImageWriter &w, const Model &m)
{
    const auto &part = m.funztab[FxParticularCombinations];
    for (int h = particularcomb::HeaderFirst; h <= particularcomb::HeaderLast; ++h) {
        const auto header = static_cast<std::uint16_t>(part[h]);
        w.put(header & 0xFF);
        w.put(header >> 8);
    }
}

void writeCancellers(ImageWriter &w, const Model &m, const Derived &d, int offset)
{
    w.at(offset);
    w.put(d.cancellerTotal);
    w.runTo(m.funztab[FxCancellers], fx::InFirst, cancellers::General);
}

void writeExpressions(ImageWriter &w, const Model &m, int body, const Derived &d, int offset)
{
    const auto &ex = m.funztab[FxExpressions];
    w.at(offset);
    w.runTo(ex, expressions::OnOff, fx::InLast);
    w.put(m.regusc[body][regusc::ExprOutFirst]);
    w.put(m.regusc[body][regusc::ExprOutLast]);
    for (int v : d.sliderSignals)
        w.put(v);
    for (int k = 0; k < expressions::Sliders; ++k)
        w.runTo(ex, expressions::steps(k), expressions::coding(k));
}

void writeStructure(ImageWriter &w, const Model &m, int target, int offset)
{
    w.at(offset);
    w.put(m.ncons);
    w.put(m.ncorg);
    w.put(target);
    w.put(m.sysmode);
}

void writeSelectors(ImageWriter &w, const Derived &d, int count, int firsts, int highest, int memorise)
{
    const auto &y = d.selectors;
    w.at(count);
    for (int j = memsel::Selectors; j <= memsel::Memorise; ++j)
        w.put(y[j]);
    w.at(firsts);
    for (int j = memsel::DerivedFirst; j <= memsel::FirstPositionLast; ++j)
        w.put(y[j]);
    w.at(highest);
    for (int j = memsel::HighestPositionFirst; j <= memsel::DerivedLast; ++j)
        w.put(y[j]);
    w.at(memorise);
    for (int j = memsel::MemoriseBlock; j <= memsel::MemoriseBlockLast; ++j)
        w.put(y[j]);
}

// Types "20" and "10": one image, the reversibles' stops at different places.
void writeImage20(std::uint8_t *image, const Model &m, int body, int target, bool type10)
{
    const Derived d = derive(m, body);
    ImageWriter w(image);
    writeHead(w, m, body, d, true);
    w.at(at20::Unison);
    w.runTo(m.regtab, reg::UnisonFirst, reg::UnisonLast);
    w.at(at20::Keyboards);
    w.runTo(m.tasttab, tast::Count, tastrecBase(kMaxKeyboards) + tastrec::PropOffset);
    w.at(at20::Groups);
    w.run(m.grptab[body], 0, kGrptabSize);
    w.at(at20::StopOutputs);
    w.run(m.regusc[body], regusc::StopsFirst, kStopOutputs20);
    writeRuns(w, m, kRuns20);
    w.at(type10 ? at20::ReversibleStops10 : at20::ReversibleStops);
    w.runTo(m.funztab[FxReversibles], reversibles::StopFirst, reversibles::StopLast);

    // Rows 5 and 6 merged into one block, with the derived range ends.
    const auto &gen = m.funztab[FxGeneralCombinations];
    const auto &part = m.funztab[FxParticularCombinations];
    w.at(at20::Combinations);
    w.put(gen[generalcomb::Levels]);
    w.put(gen[generalcomb::PistonInFirst]);
    w.put(d.pistonInLast);
    w.put(gen[generalcomb::Pistons]);
    w.put(part[particularcomb::PistonsPerGroup]);
    w.skip();
    w.put(gen[generalcomb::CmdInFirst]);
    w.put(d.cmdInLast);
    w.put(gen[generalcomb::LampFirst]);
    w.put(d.lampLast);
    w.put(gen[generalcomb::StopOutFirst]);
    w.put(gen[generalcomb::StopOutLast]);
    writeGroupHeaders(w, m);
    w.put(static_cast<std::uint16_t>(gen[generalcomb::MagnetTime]) & 0xFF);
    w.runTo(part, particularcomb::OwnLevels, particularcomb::LevelsBlockLast);

    writeCancellers(w, m, d, at20::Cancellers);
    writeExpressions(w, m, body, d, at20::Expressions);
    writeStructure(w, m, target, at20::Structure);
    writeSelectors(w, d, at20::Selectors, at20::SelectorFirsts, at20::SelectorHighest, at20::Memorise);
}

void writeImage21(std::uint8_t *image, const Model &m, int body, int target)
{
    const Derived d = derive(m, body);
    ImageWriter w(image);
    // The advance switch travels with the rest of row 5 here.
    writeHead(w, m, body, d, false);
    w.at(at21::Unison);
    w.runTo(m.regtab, reg::UnisonFirst, reg::UnisonLast);
    w.at(at21::StopOutputs);
    w.run(m.regusc[body], regusc::StopsFirst, kStopOutputs21);
    w.at(at21::Keyboards);
    w.runTo(m.tasttab, tast::Count, tast::Last);
    w.at(at21::Groups);
    w.run(m.grptab[body], 0, kGrptabSize);
    writeRuns(w, m, kRuns21);
    w.at(at21::GroupHeaders);
    writeGroupHeaders(w, m);
    writeCancellers(w, m, d, at21::Cancellers);
    writeExpressions(w, m, body, d, at21::Expressions);
    writeStructure(w, m, target, at21::Structure);
    writeSelectors(w, d, at21::Selectors, at21::SelectorFirsts, at21::SelectorHighest, at21::Memorise);
}

// A record byte is its word's low eight bits; a negative word is sent as 255.
std::uint8_t recordByte(Cell word)
{
    return word < 0 ? std::uint8_t{0xFF} : static_cast<std::uint8_t>(word & 0xFF);
}

// The line records of the merged lines in ctuwork. Type "10" sends every
// slot at its place, free ones as FF; the others send the used slots from
// slot 1 up to the first free one, which is where the link stops sending.
void appendRecords(std::vector<std::uint8_t> &out, const Ctutab &work, bool shortRecords)
{
    const std::size_t blockStart = out.size();
    if (shortRecords)
        out.resize(blockStart + kRecordBlockShort, kBlank);
    for (int slot = 1; slot <= kMaxLines; ++slot) {
        const Cell *line = work.data() + lineBase(slot);
        if (line[linectu::Keyboard] >= kUsedKeyboardLimit) {
            if (shortRecords)
                continue;
            break;
        }
        if (shortRecords) {
            std::uint8_t *r = out.data() + blockStart + static_cast<std::size_t>(kRecordBytesShort * (slot - 1));
            r[0] = 0;
            r[1] = recordByte(line[linectu::Keyboard]);
            r[2] = recordByte(line[linectu::FirstKey]);
            r[3] = recordByte(line[linectu::LastKey]);
            r[4] = 0;
            r[5] = recordByte(line[linectu::FirstOutput]);
            r[6] = recordByte(line[linectu::StopsFirst]);
            r[7] = recordByte(line[linectu::StopsFirst + 1]);
            r[8] = recordByte(line[linectu::Selector]);
            r[9] = recordByte(line[linectu::StopsFirst + 2]);
        } else {
            const std::size_t at = out.size();
            out.resize(at + kRecordBytesLong);
            std::uint8_t *r = out.data() + at;
            r[0] = 0;
            r[1] = recordByte(line[linectu::Keyboard]);
            r[2] = recordByte(line[linectu::FirstKey]);
            r[3] = recordByte(line[linectu::LastKey]);
            r[4] = recordByte(line[linectu::Selector]);
            r[5] = recordByte(line[linectu::FirstOutput]);
            for (int s = 0; s < linectu::StopSlots; ++s)
                r[6 + s] = recordByte(line[linectu::StopsFirst + s]);
            r[12] = recordByte(line[linectu::Zero1]);
            r[13] = recordByte(line[linectu::Zero2]);
        }
    }
}

// Closes a part with the byte sum of everything before it, high byte first.
void appendChecksum(std::vector<std::uint8_t> &part)
{
    std::uint32_t sum = 0;
    for (std::uint8_t b : part)
        sum += b;
    const int result = static_cast<int>(sum % kChecksumModulus);
    part.push_back(static_cast<std::uint8_t>(result / 256));
    part.push_back(static_cast<std::uint8_t>(result % 256));
}

// The number a text spells: decimal digits from its start, blanks skipped,
// up to the first character that cannot continue it. Crescendo cells hold
// two characters, so the value stays below 100.
int spelledNumber(std::string_view text)
{
    int value = 0;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "A" and a step: the step with the top bit set; a plain step 1..99 as it
// is; anything without a positive step (the empty cell "..") is FF.
std::uint8_t crescendoByte(std::string_view c)
{
    if (!c.empty() && c[0] == 'A') {
        const int step = spelledNumber(c.substr(1));
        if (step > 0)
            return static_cast<std::uint8_t>(128 + step);
    }
    const int step = spelledNumber(c);
    return step > 0 ? static_cast<std::uint8_t>(step) : std::uint8_t{0xFF};
}

constexpr int kFirstCells = 36;     // fixed combinations and ripieni
constexpr int kLastCellsFirst = 39; // automatic pedal and cancellers, up to position 70
constexpr int kCellsPerByte = 4;
constexpr int kCrescendoByte = kFirstCells / kCellsPerByte; // byte 9, between the two packed runs
constexpr int kLastCells = (kRowBytes - kCrescendoByte - 1) * kCellsPerByte;

// "E" is 3, "A" is 1, every other character 0.
std::uint8_t cellCode(char c) { return c == 'E' ? 3 : c == 'A' ? 1 : 0; }

// Puts the code of cell `index` (from 0) of a run packed from byte `first`
// on: four cells to a byte, the first of each four in the lowest bits.
void packCell(std::array<std::uint8_t, kRowBytes> &out, int first, int index, char c)
{
    const std::size_t byte = static_cast<std::size_t>(first + index / kCellsPerByte);
    out[byte] = static_cast<std::uint8_t>(out[byte] | cellCode(c) << (2 * (index % kCellsPerByte)));
}

} // namespace

std::optional<UnitLayout> layoutFromId(std::string_view id)
{
    if (id == "10" || id == "  ")
        return UnitLayout::L10;
    if (id == "20")
        return UnitLayout::L20;
    if (id == "21")
        return UnitLayout::L21;
    return std::nullopt;
}

std::array<std::uint8_t, kRowBytes> encodeTablePRow(std::string_view row)
{
    std::array<std::uint8_t, kRowBytes> out{};
    // The characters of the crescendo cell, fewer than two when the row ends
    // inside it.
    std::string crescendo;
    // Cells counted from 1 after the label, separators left out.
    int position = 0;
    for (std::size_t i = kTablePLabelWidth; i < row.size(); ++i) {
        const char c = row[i];
        if (c == kTablePSeparator)
            continue;
        ++position;
        if (position <= kFirstCells) {
            packCell(out, 0, position - 1, c);
        } else if (position < kLastCellsFirst) {
            crescendo += c;
        } else if (position - kLastCellsFirst < kLastCells) {
            packCell(out, kCrescendoByte + 1, position - kLastCellsFirst, c);
        } else {
            break;
        }
    }
    out[kCrescendoByte] = crescendoByte(crescendo);
    return out;
}

ImageResult buildImage(Model &m, UnitLayout layout, int target)
{
    ImageResult r;
    if (target < 0 || target > kMaxBodies) {
        r.error = ImageError::BadTarget;
        r.errorKey = "TXERR";
        return r;
    }
    const int stops = m.regtab[reg::Count];
    // A type "21" unit has room for 250 stops: sending more would cut the
    // stop outputs and P numbers short while the stop count claims them all.
    if (layout == UnitLayout::L21 && stops > kMaxStopsLayout21) {
        r.error = ImageError::TooManyStops;
        r.errorKey = "TXMAX21";
        return r;
    }
    const int body = target >= 1 ? target - 1 : 0;
    const bool type10 = layout == UnitLayout::L10;

    auto &part1 = r.parts.part1;
    part1.reserve(kImageBytes + kMaxLines * kRecordBytesLong + kChecksumBytes);
    part1.assign(kImageBytes, kBlank);
    if (layout == UnitLayout::L21)
        writeImage21(part1.data(), m, body, target);
    else
        writeImage20(part1.data(), m, body, target, type10);
    mergectulines(m, body);
    appendRecords(part1, m.ctuwork, type10);
    appendChecksum(part1);

    // Type "10" takes every row; the others the rows of the stops in use. A
    // count outside the table sends only the rows the table has.
    const int rows = type10 ? kMaxStops : std::clamp(stops, 0, kMaxStops);
    auto &part2 = r.parts.part2;
    part2.reserve(static_cast<std::size_t>(rows * kRowBytes + kChecksumBytes));
    for (int stop = 1; stop <= rows; ++stop) {
        const auto row = encodeTablePRow(m.tabprows[static_cast<std::size_t>(stop - 1)]);
        part2.insert(part2.end(), row.begin(), row.end());
    }
    appendChecksum(part2);
    return r;
}

} // namespace marlune
