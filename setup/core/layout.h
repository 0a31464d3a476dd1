#pragma once
// Screen metrics and the placing of a window's main frames, in twips (1440
// per logical inch). Windows have a design size of 9585 x 7240 twips; in
// full-screen mode (window mode 2) they are maximised and their frames move
// so that their centres scale with the screen while their sizes stay.

#include "model/model.h"

namespace marlune {

inline constexpr float kDesignWidth = 9585.0f;
inline constexpr float kDesignHeight = 7240.0f;
inline constexpr float kReferenceWidth = 9600.0f;
inline constexpr float kReferenceHeight = 7200.0f;

// Recomputes winleft, wintop, winmode and the scales and offsets from the
// screen size (twips) and settings element 2.
void calcscreen(Model &m, float screenWidth, float screenHeight);

// Runs calcscreen, then moves left/top by the mode's rule. A mode of -1
// becomes 4, in the caller's variable too.
void placecontrol(Model &m, int &mode, float &left, float width, float &top, float height,
                  float screenWidth, float screenHeight);

// True when windows open maximised with scaled frames; window modes below 2
// come only from hand-edited settings and behave like the normal mode 3.
inline bool fullScreenMode(const Model &m) { return m.winmode == 2; }

} // namespace marlune
