#pragma once
// The connection-sheet and label-sheet drivers of the print window: each
// prints every sheet, prints one or counts them; a sheet's preview is shown
// on the window's canvas as the page it prints on. The sheets are computed in
// print/core; here they are drawn on the print window's printer, and for a
// preview on an image of that printer's page.

#include "platform/core/drawing.h"
#include "print/core/sheetrun.h"

namespace marlune {

class PrintWindow;

void prnconnsheets(PrintWindow &window, SheetRun run);
void prnlabelsheets(PrintWindow &window, SheetRun run);

// The sheet drawn as printed alone, on an image of the printer's page shown
// on the window's canvas. A sheet with nothing on it leaves the window as it
// was.
void previewSheetPage(PrintWindow &window, SheetBook book, int sheet);

// The width in twips of a text in a font, measured as the painter surfaces
// measure it on the window and on paper (fonts sized in twips, so the same
// on every device); it touches no printer.
TextMeasure painterTextMeasure();

} // namespace marlune
