#pragma once
// Names for screen readers. Qt names a control that has no caption of its
// own (a text box, a scroll bar, a list, a check box without text) after
// the frame around it, so every field of a frame would read the same. Each
// such control is named here after the caption the user reads beside it:
// its label, or its row's caption with its column's heading.
//
//   nameAfter(countPair, countLabel);                  // box and bar: "Number of stops"
//   nameAfter(list1, label1);                          // "Stop names"
//   nameAfterRow(outputsBox, groupName, heading);      // "g1 Great - Outputs"
//   nameAfterState(lampsBox, frameTitle);              // "Automatic pedal - No lamps"
//
// A window that changes a caption names its controls again.

#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace marlune {

class NumberPair;

// A caption as a screen reader should say it: without mnemonic marks, the
// blanks around it and a trailing colon.
QString spokenCaption(const QString &caption);

void nameAfter(QWidget *control, const QString &caption);
// After the text the label shows now.
void nameAfter(QWidget *control, const QLabel *label);
// The box and the bar of a number pair, both after the pair's label.
void nameAfter(NumberPair *pair, const QString &caption);
void nameAfter(NumberPair *pair, const QLabel *label);
// A control in a row of a table: the row's caption, then the column's.
void nameAfterRow(QWidget *control, const QString &row, const QString &column);
void nameAfterRow(NumberPair *pair, const QString &row, const QString &column);
// A check box whose caption is a state ("Used", "Not used"), the same in
// many frames: the function it belongs to, then the state it shows now.
// Named again whenever its caption changes (SwitchCheckBox does it itself).
void nameAfterState(QAbstractButton *box, const QString &function);

} // namespace marlune
