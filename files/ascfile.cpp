/*
 * Moves the table P rows between the model and the bytes of their file. Reading cuts the text into
 * items that fill consecutive rows; writing first alters the model's rows, then joins them with CR
 * LF.
 */
#include "files/ascfile.h"

#include "files/projectio.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/tableprow.h"

namespace marlune {

namespace {
constexpr std::size_t kRowSlots = 256;
} // namespace

int readascfile(Model &m, Platform &p, const std::string &name)
{
    BusyPointer busy(p);
    std::string bytes;
    if (int err = readProjectFile(m, name, bytes))
        return err;
    return parseascfile(m, bytes);
}

int parseascfile(Model &m, std::string_view bytes)
{
    // Every line holds at least one item: one line past the rows is enough
    // to see that the file is too long.
    const std::vector<std::string_view> lines = splitLineViews(bytes, kRowSlots + 1);
    std::size_t row = 0;
    for (std::string_view line : lines) {
        std::size_t start = 0;
        // A comma moves on to a new row just as a line end does: "A,,B" takes three rows, the
        // middle one from an empty item.
        for (;;) {
            std::size_t comma = line.find(',', start);
            // Tested before storing, so item 257 gives the error while the 256 rows already stored
            // stay.
            if (row >= kRowSlots)
                return ErrSubscript;
            m.tabprows[row++] =
                keptText(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
    }
    return ErrNone;
}

std::string ascfileBytes(Model &m)
{
    std::string out;
    out.reserve(kMaxStops * 90);
    for (int i = 0; i < kMaxStops; ++i) {
        std::string &row = m.tabprows[i];
        // A row no longer than the label width is left as it is.
        for (std::size_t c = kTablePLabelWidth; c < row.size(); ++c)
            if (row[c] == ' ')
                row[c] = '.';
        out += row;
        out += "\r\n";
    }
    return out;
}

int writeascfile(Model &m, Platform &p, const std::string &name, StagedWrites *staged)
{
    BusyPointer busy(p);
    return writeProjectFile(m, name, ascfileBytes(m), staged);
}

} // namespace marlune
