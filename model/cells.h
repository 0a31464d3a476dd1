#pragma once
// Names of the cells of the number tables. The tables keep their fixed
// layouts (the project files and the control unit see them cell by cell);
// code addresses a cell by what it holds, never by a bare pair of numbers:
//
//   m.funztab[FxRipieni][ripieni::TuttiCount]
//   m.tasttab[tastrecBase(k) + tastrec::Keys]
//   m.grptab[b][grprecBase(g) + grprec::Outputs]
//
// Rows of funztab are the FunzRow enumerators of model.h.

namespace marlune {

// ---- regtab: the console's stops table ----
namespace reg {
inline constexpr int Count = 0;         // number of stops, 0..255
inline constexpr int InFirst = 1;       // stop tabs, console inputs
inline constexpr int InLast = 2;
inline constexpr int OrgOutFirst = 3;   // organ body 1's stop outputs (copy of regusc)
inline constexpr int OrgOutLast = 4;
inline constexpr int ControlKind = 5;   // 0 push buttons, 1 tilting tablets, 2 automatic/manual
inline constexpr int LegacyLevels = 6;  // read only when converting older files
inline constexpr int ConsOutputs = 7;   // 1 = the console has stop outputs
inline constexpr int ConsOutFirst = 8;
inline constexpr int ConsOutLast = 9;
inline constexpr int UnisonFirst = 14;  // unison stops, up to keyboards - 1 of them
inline constexpr int UnisonLast = 20;
inline constexpr int UnisonSlots = UnisonLast - UnisonFirst + 1;
} // namespace reg

// ---- tasttab: keyboards and the keyboard exchange ----
namespace tastrec { // offsets inside one keyboard's entry, from tastrecBase(k)
inline constexpr int Keys = 0;          // number of keys, 1..61
inline constexpr int InFirst = 1;
inline constexpr int InLast = 2;
inline constexpr int ParallelGroup = 3; // lowest keyboard of its parallel group, 0 none
inline constexpr int PropDown = 4;      // proportional percentages, 9999 on contact keyboards
inline constexpr int PropUp = 5;
inline constexpr int PropOffset = 6;
} // namespace tastrec

namespace tast {
inline constexpr int Count = 0;         // number of keyboards, 0..8
inline constexpr int XchgCount = 70;    // exchange commands 1..8, 9999 none
inline constexpr int XchgInFirst = 71;
inline constexpr int XchgInLast = 72;
inline constexpr int XchgLampFirst = 73;
inline constexpr int XchgLampLast = 74;
inline constexpr int XchgSwitch = 75;   // 0 push button, 1 switch
inline constexpr int XchgLamps = 76;    // 1 = lamps
inline constexpr int XchgPairsFirst = 80; // command m (0..7): keyboards at 80 + 2m and 81 + 2m
inline constexpr int XchgPairsLast = 95;
inline constexpr int Last = 99;         // the table's last cell the control unit may be sent
constexpr int xchgPair(int m, int which) { return XchgPairsFirst + 2 * m + which; }
} // namespace tast

// ---- grptab: output groups of an organ body ----
namespace grp {
inline constexpr int Count = 0;         // number of groups, 0..32
} // namespace grp

namespace grprec { // offsets inside one group's record, from grprecBase(g)
inline constexpr int Lines = 0;         // number of combination lines
inline constexpr int Outputs = 1;       // 1..127
inline constexpr int OutFirst = 2;
inline constexpr int OutLast = 3;
inline constexpr int StripStops = 4;    // "SP": generated coupler lines keep only the coupler stop
inline constexpr int Proportional = 5;  // "GP": a proportional output group
inline constexpr int Spare1 = 6;
inline constexpr int Spare2 = 7;
} // namespace grprec

// ---- ctutab / ctuwork: combination lines ----
namespace linectu { // offsets inside one line, from lineBase(n)
inline constexpr int Keyboard = 0;      // 1..8; 0 marks a merged continuation line
inline constexpr int FirstKey = 1;
inline constexpr int LastKey = 2;
inline constexpr int FirstOutput = 3;
inline constexpr int StopsFirst = 4;    // six enabling stops, packed to the front
inline constexpr int StopsLast = 9;
inline constexpr int StopSlots = 6;
inline constexpr int Selector = 10;     // 8 * (selector - 1) + position, 0 none
inline constexpr int Kind = 11;         // LineKind
inline constexpr int Zero1 = 12;
inline constexpr int Zero2 = 13;
} // namespace linectu

enum LineKind : int { LineOrdinary = 0, LineLocked = 1, LineCoupler = 2 };

// Index of line n (n = 1..768) in a ctutab.
constexpr int lineBase(int n) { return 14 * n - 13; }

// ---- couplertab: the couplers read from the stop names ----
namespace coupler { // fields of couplertab[field][entry]
inline constexpr int Stop = 0;          // the coupler stop; a catalogue text: its place in the list
inline constexpr int Source = 1;        // the keyboard whose lines are coupled, 1..8
inline constexpr int Pitch = 2;         // 4, 8 or 16
inline constexpr int Destination = 3;   // the keyboard that plays them, 1..8
inline constexpr int Spare = 4;         // always 0
inline constexpr int Fields = 5;
inline constexpr int Entries = 256;
inline constexpr int Active = 255;      // entries 0..254 couple and are counted; the last never is
} // namespace coupler

// ---- regusc: stop outputs of an organ body ----
namespace regusc {
inline constexpr int StopsFirst = 0;    // stops with an output here, in output order
inline constexpr int StopsLast = 254;
inline constexpr int StopOutFirst = 256;
inline constexpr int StopOutLast = 257;
inline constexpr int ExprOutFirst = 258;
inline constexpr int ExprOutLast = 259;
} // namespace regusc

// ---- funztab: parameters of the function rows ----
// The layout most rows share.
namespace fx {
inline constexpr int Count = 0;         // count of elements, or the "used" switch
inline constexpr int InFirst = 1;
inline constexpr int InLast = 2;
inline constexpr int LampFirst = 3;
inline constexpr int LampLast = 4;
inline constexpr int CmdType = 5;       // 0 momentary, 1 permanent or selector
inline constexpr int Lamps = 6;         // 1 = the function has lamps
inline constexpr int ResetLast = 9;     // an unusable row gets parameters 0..ResetLast unset
inline constexpr int Unused = 300;      // never used
} // namespace fx

namespace ripieni {
inline constexpr int Tutti = 7;         // TUTTI switch
inline constexpr int TuttiCount = 8;    // ripieni selectable for TUTTI, 0..count
} // namespace ripieni

namespace crescendo {
inline constexpr int Sensing = 5;       // 0 contacts, 1 encoder
inline constexpr int LampCount = 6;     // 1..99, 9999 none
inline constexpr int PedalDisable = 10; // the pedal-disable command 0/1
inline constexpr int PdInFirst = 11;
inline constexpr int PdInLast = 12;
inline constexpr int PdLampFirst = 13;
inline constexpr int PdLampLast = 14;
inline constexpr int PdCmdType = 15;
inline constexpr int PdLamps = 16;
inline constexpr int ParamsLast = 19;   // end of the row's block, unset with the row
} // namespace crescendo

namespace cancellers {
inline constexpr int General = 7;       // general canceller, one more input
} // namespace cancellers

namespace generalcomb {
inline constexpr int Levels = 0;        // memory levels 1..999
inline constexpr int Pistons = 1;       // 0..16
inline constexpr int PistonInFirst = 2;
inline constexpr int PistonInLast = 3;
inline constexpr int CmdInFirst = 4;    // the four general commands
inline constexpr int CmdInLast = 5;
inline constexpr int LampFirst = 6;
inline constexpr int LampLast = 7;
inline constexpr int StopOutFirst = 8;  // combination-action stop outputs
inline constexpr int StopOutLast = 9;
inline constexpr int MagnetTime = 10;   // -4..10
inline constexpr int AdvanceByLines = 11;
inline constexpr int Passwords = 12;    // 0..50
inline constexpr int ExtendedMemory = 13;
} // namespace generalcomb

namespace particularcomb {
inline constexpr int Groups = 0;        // piston groups 0..8
inline constexpr int PistonsPerGroup = 1;
inline constexpr int PistonInFirst = 2;
inline constexpr int PistonInLast = 3;
inline constexpr int CmdInFirst = 4;    // one command input per group
inline constexpr int CmdInLast = 5;
inline constexpr int LampFirst = 6;
inline constexpr int LampLast = 7;
inline constexpr int OwnLevels = 10;    // 1..16, 0 = the general levels
inline constexpr int LevelInFirst = 11;
inline constexpr int LevelInLast = 12;
inline constexpr int LevelLampFirst = 13;
inline constexpr int LevelLampLast = 14;
inline constexpr int Selector = 15;     // 0 push buttons, 1 selector
inline constexpr int Lamps = 16;
inline constexpr int LevelsBlockLast = 17; // end of the own-levels block as the control unit takes it
inline constexpr int ParamsLast = 19;   // end of the row's parameters before the headers
inline constexpr int HeaderFirst = 20;  // one header per group: low byte stop count, high byte lowest stop
inline constexpr int HeaderLast = 27;
inline constexpr int StopsFirst = 30;   // the groups' stops
inline constexpr int StopsLast = 284;
} // namespace particularcomb

namespace reversibles {
inline constexpr int StopFirst = 10;    // stop of reversible 1..16
inline constexpr int StopLast = 25;
inline constexpr int ParamsLast = 29;   // end of the row's block, unset with the row
constexpr int stop(int n) { return StopFirst + n - 1; } // reversible n = 1..16
} // namespace reversibles

namespace expressions {
inline constexpr int OnOff = 0;         // on/off inputs 0..64
inline constexpr int OrgOutFirst = 3;   // copy of organ body 1's expression outputs
inline constexpr int OrgOutLast = 4;
inline constexpr int Sliders = 3;
constexpr int steps(int s) { return 5 + 4 * s; }      // 0..127
constexpr int outputs(int s) { return 6 + 4 * s; }
constexpr int coding(int s) { return 7 + 4 * s; }     // 0/1, 9999 while unused
constexpr int signalling(int s) { return 8 + 4 * s; } // 0..32
inline constexpr int SlidersFirst = 5;  // the three sliders' cells, steps(0)..
inline constexpr int SlidersLast = 19;
inline constexpr int SignalFirst = 17;
inline constexpr int SignalLast = 18;
inline constexpr int SpecialCount = 30; // special commands 0..6
inline constexpr int SpecialInFirst = 31;
inline constexpr int SpecialInLast = 32;
inline constexpr int SpecialOutFirst = 33;
inline constexpr int SpecialOutLast = 34;
inline constexpr int SpecialType = 35;
inline constexpr int SpecialLamps = 36;
inline constexpr int ParallelMode = 37; // 0, 1 or 2
inline constexpr int SpecialWordsFirst = 40; // four words per special command
inline constexpr int SpecialWordsLast = 63;
constexpr int specialWord(int cmd, int word) { return SpecialWordsFirst + 4 * cmd + word; }
} // namespace expressions

namespace tablep {
constexpr int pNumber(int stop) { return stop - 1; } // stop 1..255
inline constexpr int StopCount = 255;   // from the transcoding file
inline constexpr int ExpressionTotal = 256;
inline constexpr int First = pNumber(1);
} // namespace tablep

namespace radio {
inline constexpr int LampSwitch = 5;    // always 1 on a used radio; its lamp is addressed only then
} // namespace radio

namespace memsel {
inline constexpr int Selectors = 0;     // 1..32, 0 = fixed structure
inline constexpr int Memorise = 7;      // 1 switch, 0 push button
inline constexpr int DerivedFirst = 16; // derived per selector before transmission
inline constexpr int FirstPositionLast = 47;    // 16..47: first position of each selector
inline constexpr int HighestPositionFirst = 48; // 48..79: highest position used
inline constexpr int DerivedLast = 79;
constexpr int firstPosition(int sel) { return DerivedFirst + sel - 1; }          // sel 1..32
constexpr int highestPosition(int sel) { return HighestPositionFirst + sel - 1; } // sel 1..32
inline constexpr int MemoriseBlock = 80; // the memorise command shaped as a row's parameters 0..6
inline constexpr int MemoriseBlockLast = 87;
} // namespace memsel

namespace midi {
inline constexpr int Channels = 0;      // twice the keyboards when used, 0 otherwise
} // namespace midi

// ---- prjset: the project's settings list ----
namespace prj {
inline constexpr int Consoles = 0;        // "1"
inline constexpr int OrganBodies = 1;     // "1".."5"
inline constexpr int SystemMode = 2;      // "0", "1" or "2"
inline constexpr int TranscodingFile = 3; // path of the other project's number file, "" none
} // namespace prj

// ---- xchgblk: the exchange block between a window and the one it opens ----
namespace xchg {
// line editor <-> combination-lines window
inline constexpr int LineFirst = 0;     // the line in editor form, 13 words
inline constexpr int LineKeyboard = 0;
inline constexpr int LineFirstKey = 1;
inline constexpr int LineLastKey = 2;
inline constexpr int LineFirstOutput = 3;
inline constexpr int LineLastOutput = 4; // derived
inline constexpr int LineStopsFirst = 5; // six stops
inline constexpr int LineSelector = 11;
inline constexpr int LineKind = 12;
inline constexpr int Group = 13;
inline constexpr int LineNumber = 14;
inline constexpr int Command = 15;      // in/out command and result code
inline constexpr int SelectorAgain = 16;
inline constexpr int Zero1 = 17;
inline constexpr int Zero2 = 18;
inline constexpr int BackupFirst = 20;  // backup of words 0..20
inline constexpr int BackupLast = 40;
// main window -> address-detail view
inline constexpr int DetailView = 0;    // 0 keyboards, 1 ordinary groups, 2 proportional groups
// main window -> structure or profile window
inline constexpr int MenuIndex = 0;
} // namespace xchg

} // namespace marlune
