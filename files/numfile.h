#pragma once
// The number files: the numeric half of a project, one file per organ body,
// each also carrying the console-wide tables. <base>.NUM belongs to organ
// body 1 and is the only one the functions table is taken from; <base>.NU1
// to <base>.NU4 belong to organ bodies 2 to 5.
//
// A file is a stream of tagged sections, one number per line in print form
// followed by a blank: each table from element 0 up to its last element
// below 1001, the rest (unset cells) left out.

#include "files/textio.h"
#include "model/model.h"
#include "platform/core/platform.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

inline constexpr long long kTagRegtab = 100100;
inline constexpr long long kTagTasttab = 100101;
inline constexpr long long kTagGrptab = 100102;
inline constexpr long long kTagCtutab = 100103;
inline constexpr long long kTagRegusc = 100104;
inline constexpr long long kTagFunzRow0 = 100000; // + function row 0..15
inline constexpr long long kTagEnd = 111111;
inline constexpr long long kFirstTag = 100000;

// Values the writer may put in one file, tags and end tag included.
inline constexpr std::size_t kNumWriteCapacity = 15759;
// Values the reader takes from a file; the last but one becomes the end tag.
inline constexpr std::size_t kNumReadCapacity = 16143;

// The raw values of a number file as read, before they are parsed.
using NumValues = std::vector<long long>;

// One value of a number file's text, or why there is none.
struct NumToken {
    enum Kind {
        Value,      // a number that fits 32 bits
        End,        // the end of the text, or its end-of-file mark (byte 26)
        NotANumber, // a token that is no number at all: not a number file
        TooLarge,   // a number beyond 32 bits
    };
    Kind kind = End;
    long long value = 0;
};

// Takes the values of a number file's text one by one, the way the program
// reads a number everywhere: blanks, commas and line ends separate them,
// and a value may carry a sign, a decimal point or an exponent ("+5",
// "2.5", "1e2"), rounded to the nearest whole number with halves to the
// even one. Values go through a 32-bit buffer, as they always did.
class NumTokenizer {
public:
    explicit NumTokenizer(std::string_view text) : text_(text) {}
    NumToken next();

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Puts the values of `text` into `values`, at most kNumReadCapacity of
// them, and nothing behind them; the last but one of a full buffer becomes
// the end tag. Returns 0, or at the first token that fails (the values
// before it are kept): 13 for a token that is no number, 6 for a number
// beyond 32 bits. Tokens past the buffer's size are never looked at.
int tokenizeNumValues(std::string_view text, NumValues &values);

// Stores `count` values into `cells` in order up to the first that does not
// fit 16 bits; returns how many were stored.
std::size_t storeFittingCells(const long long *values, std::size_t count, Cell *cells);

// Organ body index of a number file: the last character of the name when
// it is a digit 0 to 4, else 0 (so ".NUM" is organ body 1).
int bodyOfNumFile(const std::string &name);

// Appends the stream of organ body `body` (tables of the model, function
// rows from `funz`) and the end tag. Error 9 when it would exceed
// `capacity` values; 0 otherwise.
int buildNumStream(const Model &m, const Funztab &funz, int body, NumValues &out,
                   std::size_t capacity = static_cast<std::size_t>(-1));

// Reads number file `name` from the project folder. m.prfver must hold the
// version of the project file the set belongs to (readprffile sets it);
// earlier versions are converted on the way. Returns 0 or the error number:
// 6 for a value beyond 16 bits where a cell takes it (beyond 32 bits
// anywhere), 9 for a section longer than its table, 13 for a token that is
// not a number (the file is no number file), 321 when the set's version is
// unknown.
int readnumfile(Model &m, Platform &p, const std::string &name);
// The same over the bytes of the number file of organ body `body` (0..4).
int parsenumfile(Model &m, Platform &p, int body, std::string_view bytes);
// The bytes of the number file of organ body `body`: 0, or error 9 when the
// tables do not fit the file.
int numfileBytes(const Model &m, int body, std::string &out);
// Writes the number file of the organ body the name selects, in place at
// once or, with `staged`, as one file of that save.
int writenumfile(Model &m, Platform &p, const std::string &name, StagedWrites *staged = nullptr);

// With "": the number files of organ bodies 2 to ncorg in turn, stopping
// at the first failure; with a name: that file only. Nothing when ncorg is
// not 2 to 5. Returns the last result, 0 when nothing was done.
int readcorgfiles(Model &m, Platform &p, const std::string &name);
int writecorgfiles(Model &m, Platform &p, const std::string &name, StagedWrites *staged = nullptr);

} // namespace marlune
