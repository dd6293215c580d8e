// What the board's report and scene panels (the status panel, the week
// report, the meeting and the activity) share: lines of text in the panels'
// colour, pictures kept as loaded with a blend, their opening sprites, the
// bar of columns, the nine-digit amounts and the kinds of a house plot's
// levels.
#pragma once

#include <cstdint>
#include <string>

class ARCHIVEOBJ;
class SPRITEOBJ;
struct IMAGE;
struct OWNEDCELL;

// The reports' text colour, and the shadow (bit 31) in colour 0.
constexpr uint32_t kReportTextColour = 0x7BDE;
constexpr uint32_t kReportTextShadow = 0x80000000;

// One line of text at (x, y) of target in colour, with the shadow.
void DrawReportText(IMAGE* target, const std::string& text, int32_t x, int32_t y,
                    uint32_t colour = kReportTextColour);
// Entry n of string pack 0 the same way (nothing when it is missing).
void DrawReportLine(IMAGE* target, int32_t entry, int32_t x, int32_t y, uint32_t colour = kReportTextColour);

// Picture n of pack kept in its run-length form with the blend effect, its
// position (x, y); null when it cannot be had.
IMAGE* LoadBlendedPicture(ARCHIVEOBJ* pack, uint32_t n, int16_t effect, int32_t x, int32_t y);

// An opening sprite of a panel: sequence of pack with images of the sprite
// pack 1 at (0, 0), played once holding its last frame, in display slot
// (-1: the first free one), drawn by the screen and ticked by the panel's
// run alone.
SPRITEOBJ* NewPanelSprite(ARCHIVEOBJ* pack, int32_t sequence, int32_t slot);
// The picture out of the display slots and freed; null after.
void TakeOffPicture(IMAGE*& picture);

// Columns of a bar: value / maximum x 120, cut to a whole number, at most
// 120; none for a value below 0 or a maximum of 0 or less.
int32_t BarLength(int32_t value, int32_t maximum);
// The column picture drawn once per column of that length at (x + i, y) of
// target; answers the length.
int32_t DrawColumnBar(IMAGE* target, IMAGE* column, int32_t x, int32_t y, int32_t value, int32_t maximum);

// "%09d" of an amount cut to a whole number and kept within what nine
// places show (-99999999 .. 999999999; not a number is 0).
std::string NineDigits(double amount);

// The kinds 1-6 of a house plot's levels 0 up to its level index, 0 for
// the levels above it and for a kind outside 1-6; a plot above level 2
// (more levels than a house has) holds no house: all 0.
void HouseLevelKinds(const OWNEDCELL& cell, uint32_t kinds[3]);
