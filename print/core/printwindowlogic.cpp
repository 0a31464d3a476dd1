/*
 * Turns menu positions, model counts and number-box texts into the captions, questions and chart
 * choices of the print window. The free functions keep nothing between calls; ChartPanel alone
 * holds state, over a model that must outlive it. Its body changes go through moveBody, which
 * resets the group picker, and press() raises pickers at 0 before chartRequest reads them. Pickers
 * count organ bodies from 1, requests and model rows from 0.
 */
#include "print/core/printwindowlogic.h"

#include "model/cells.h"
#include "model/textform.h"
#include "print/core/linelayout.h"

#include <algorithm>
#include <cctype>

namespace marlune {

const std::array<PrintMenuEntry, kPrintMenuEntries> kPrintMenu{{
    {0, "PRNMENU0"},  {1, nullptr},      {2, "PRNMENU1"},   {3, "PRNMENU2"},   {4, "PRNMENU3"},
    {5, "PRNMENU4"},  {6, nullptr},      {7, "PRNMENU5"},   {8, nullptr},      {9, "PRNMENU6"},
    {10, "PRNMENU7"}, {11, nullptr},     {12, "PRNMENU8"},  {13, "PRNMENU8A"}, {14, nullptr},
    {15, "PRNMENU9"}, {16, "PRNMENU9A"}, {17, nullptr},     {18, "PRNMENU10"}, {19, nullptr},
    {20, "PRNMENU11"},
}};

const std::array<const char *, kCustomParts> kCustomCaptionKeys{"PRNMENU1", "PRNMENU4", "PRNMENU5",
                                                                "PRNMENU6", "PRNMENU8", "PRNMENU9"};

bool commandAsksFirst(int index)
{
    switch (static_cast<PrintCommand>(index)) {
    case PrintCommand::ChartsAllBodies:
    case PrintCommand::ChartOneGroup:
    case PrintCommand::ConnectionSheets:
    case PrintCommand::LabelSheets: return true;
    default: return false;
    }
}

bool chartsPossible(const Model &m)
{
    const Cell n = m.grptab[0][grp::Count];
    return n >= 1 && n <= kMaxGroups;
}

std::string customConnectionCaption(const TextLookup &text, bool numbering)
{
    return text("PRNMENU8") + " " + text(numbering ? "PRNCNUM" : "PRNCNONUM");
}

std::string withoutFirstAmpersand(std::string_view text)
{
    std::string s(text);
    const auto at = s.find('&');
    if (at != std::string::npos)
        s.erase(at, 1);
    return s;
}

std::string askprintText(const std::string &caption, bool numbering, const TextLookup &text)
{
    std::string s = caption;
    // The connection sheets are recognised by their caption, so it must arrive with any "&" still
    // in it. One already extended by customConnectionCaption does not match and gets no second
    // numbering text.
    if (caption == text("PRNMENU8"))
        s += "\n" + text(numbering ? "PRNCNUM" : "PRNCNONUM");
    s += "\n" + text("GRPCONF");
    return withoutFirstAmpersand(s);
}

std::string errorReportText(const TextLookup &text, int number, const std::string &errtag)
{
    return text("PRNERR") + printForm(number) + "  " + errtag;
}

char dateSeparatorOf(std::string_view format)
{
    for (char c : format) {
        // isalpha is undefined for negative values, which a plain char above 127 can have.
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalpha(u) && c != '\'' && c != '"' && c != ' ')
            return c;
    }
    return '/';
}

std::string prndateText(int day, int month, int year, char separator)
{
    // The remainder of a negative year is negative in C++, so 100 is added and the sum reduced
    // again: 2005 gives 5, padded below to "05", and -1 gives 99.
    const int yy = ((year % 100) + 100) % 100;
    std::string y = std::to_string(yy);
    if (y.size() < 2)
        y = "0" + y;
    return "  (" + std::to_string(day) + separator + std::to_string(month) + separator + y + ")";
}

PickerValue pickerValue(std::string_view text, int maximum)
{
    const long long v = numericValue(text);
    PickerValue p;
    // Compared as long long, so a huge number is cut before it is narrowed to int. With a maximum
    // of 5, 12 becomes 5 and -3 becomes 0, and the text follows.
    if (v > maximum) {
        p.value = std::max(0, maximum);
    } else if (v <= 0) {
        p.value = 0;
    } else {
        p.value = static_cast<int>(v);
        // The text stays as the user typed it while it holds a valid number.
        p.text = std::string(text);
        return p;
    }
    p.text = std::to_string(p.value);
    return p;
}

int pickerGroupCount(const Model &m, int bodyPickerValue)
{
    int body = bodyPickerValue > 0 ? bodyPickerValue - 1 : 0;
    body = std::clamp(body, 0, kMaxBodies - 1);
    return std::clamp<int>(m.grptab[static_cast<std::size_t>(body)][grp::Count], 0, kMaxGroups);
}

bool groupPickerToOne(bool allGroups, int groupPickerValue) { return !allGroups && groupPickerValue == 0; }

bool bodyPickerToOne(const Model &m, int bodyPickerValue) { return m.ncorg > 1 && bodyPickerValue == 0; }

ChartRequest chartRequest(const Model &m, bool allGroups, int groupPickerValue, int bodyPickerValue)
{
    ChartRequest r;
    if (m.ncorg > 1 && bodyPickerValue >= 1 && bodyPickerValue <= m.ncorg)
        r.body = bodyPickerValue - 1;
    r.group = allGroups ? 0 : std::max(1, groupPickerValue);
    // The body goes back to the picker's count from 1. Group 3 of a body with two groups is not
    // shown, while group 0 passes even for a body with none.
    r.shown = r.group <= pickerGroupCount(m, r.body + 1);
    return r;
}

ChartPanel::ChartPanel(const Model &m) : m_(m)
{
    // corgsel counts from 0. With two or more bodies these group settings last only until
    // moveBody(1) below, which puts in organ body 1's maximum and the value 0.
    group_.maximum = pickerGroupCount(m_, m_.corgsel + 1);
    if (group_.maximum > 0) {
        group_.value = 1;
        group_.text = "1";
    }
    body_.text = "1";
    if (m_.ncorg >= 2) {
        body_.maximum = std::min(m_.ncorg, kMaxBodies);
        moveBody(1);
    } else {
        body_.enabled = false;
    }
}

void ChartPanel::moveBody(int value)
{
    value = std::clamp(value, 0, body_.maximum);
    // An unchanged body leaves the group choice alone and keeps the text typeBody has just stored;
    // a changed one overwrites both.
    if (value == body_.value)
        return;
    body_.value = value;
    body_.text = std::to_string(value);
    if (!body_.enabled)
        return;
    group_.maximum = pickerGroupCount(m_, value);
    group_.value = 0;
    group_.text = "0";
}

void ChartPanel::typeBody(std::string_view text)
{
    if (!body_.enabled) {
        body_.text = std::string(text);
        return;
    }
    const PickerValue v = pickerValue(text, std::min(m_.ncorg, kMaxBodies));
    body_.text = v.text;
    moveBody(v.value);
}

void ChartPanel::setAllGroups(bool on)
{
    allGroups_ = on;
    if (on) {
        // The group box is emptied, and an empty box reads as 0.
        group_.value = 0;
        group_.text = "0";
    }
    // Switching back to one group leaves the picker at 0 until the user changes it or press()
    // raises it.
    group_.enabled = !on;
}

void ChartPanel::moveGroup(int value)
{
    group_.value = std::clamp(value, 0, group_.maximum);
    group_.text = std::to_string(group_.value);
}

void ChartPanel::typeGroup(std::string_view text)
{
    if (!group_.enabled) {
        group_.text = std::string(text);
        return;
    }
    const PickerValue v = pickerValue(text, pickerGroupCount(m_, body_.value));
    group_.text = v.text;
    group_.value = std::clamp(v.value, 0, group_.maximum);
}

ChartRequest ChartPanel::press()
{
    if (groupPickerToOne(allGroups_, group_.value)) {
        // A body without groups keeps its scroll bar at 0.
        group_.value = std::min(1, group_.maximum);
        group_.text = "1";
    }
    if (bodyPickerToOne(m_, body_.value)) {
        // This also puts the group picker back to 0, which chartRequest then reads as group 1
        // unless all groups are wanted.
        moveBody(1);
        body_.text = "1";
    }
    return chartRequest(m_, allGroups_, group_.value, body_.value);
}

DocumentPart chartDocumentPart(ChartSelection selection)
{
    DocumentPart part;
    // Body -1 leaves the part all zero, whatever the group. Group 3 of body 1 gives body 2 and
    // group 3, as file names count bodies from 1.
    if (selection.body >= 0) {
        part.body = selection.body + 1;
        part.group = std::max(0, selection.group);
    }
    return part;
}

std::vector<std::string> sheetListEntries(int sheets)
{
    std::vector<std::string> out;
    for (int n = 1; n <= sheets; ++n)
        out.push_back(signedForm(n));
    return out;
}

} // namespace marlune
