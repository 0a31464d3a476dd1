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

// How a frame follows a full-screen window. To scale a coordinate keeps
// the frame's centre in proportion to the screen while its size stays; to
// shift it moves the frame by the screen's margin around the design size.
enum class FramePlacing : int {
    ScaleBoth = 0,
    ScaleX = 1,
    ScaleY = 2,
    Stay = 3,
    ScaleXShiftY = 4, // every window's frames: centred across, moved down by the margin
    ShiftXScaleY = 5,
    ShiftBoth = 6,
};

// Runs calcscreen, then moves left/top as `placing` says; any value outside
// the patterns leaves the frame where it is.
void placecontrol(Model &m, FramePlacing placing, float &left, float width, float &top, float height,
                  float screenWidth, float screenHeight);

// True when windows open maximised with scaled frames; window modes below 2
// come only from hand-edited settings and behave like the normal mode 3.
inline bool fullScreenMode(const Model &m) { return m.winmode == 2; }

} // namespace marlune
