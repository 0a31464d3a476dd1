#pragma once
// The connection-sheet and label-sheet drivers of the print window. The
// argument is the print window's: 0 prints every sheet, n (1..999) prints
// sheet n, 1000 counts the sheets, 1000 + n previews sheet n on the window's
// canvas as the page it prints on. The sheets are computed in print/core;
// here they are drawn on the print window's printer, and for a preview on
// an image of that printer's page.

#include "platform/core/drawing.h"

namespace marlune {

class PrintWindow;

void prnconnsheets(PrintWindow &window, int argument);
void prnlabelsheets(PrintWindow &window, int argument);

// The width in twips of a text in a font, measured as the painter surfaces
// measure it on the window and on paper (fonts sized in twips, so the same
// on every device); it touches no printer.
TextMeasure painterTextMeasure();

} // namespace marlune
