// The bank counter's members of the default data set: its opening sprites
// of "VynEvents.dat" with their pictures, the bar, the knob, the amount
// plates, the amounts' '$' glyph and its two lines. Tests build their
// fixtures from the same numbers.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

// The opening sprites and the pictures of "Vynsprite1.dat" they show.
constexpr uint32_t kMoneyHallSprite = 14;
constexpr uint32_t kMoneyDeskSprite = 49;
constexpr uint32_t kMoneySignSprite = 59;
constexpr uint32_t kMoneyHallImage = 1500;
constexpr uint32_t kMoneyDeskImage = 1501;
constexpr uint32_t kMoneySignImage = 1502;
// Sizes of the bar and the plates of "VynSprite2.Dat".
constexpr int kMoneyBarWidth = 250;
constexpr int kMoneyPlateWidth = 250;
constexpr int kMoneyPlateHeight = 20;
// The help under the bank plate (picture 695 at (317, 410)): its box below
// a gap, to x 633 and y 474 of the screen.
constexpr int kMoneyHelpGap = 4;
constexpr int kMoneyHelpWidth = 316;
constexpr int kMoneyHelpHeight = 40;
// The glyph set of the amounts.
constexpr int kMoneyGlyphFont = 1;
// The last line of the help under the bank plate: the seat's button 1 and
// button 2 by those names, not by digits that read as the number keys.
constexpr const char* kBankButtonsHelp = "Button 1: accept     Button 2: cancel";
// Entries of string pack 0 (lines 143 and 144).
constexpr uint32_t kMoneyOpenEntry = 142;

bool AddMoneyPanelContent(PackContent& content, std::string& error);

} // namespace DataBuilder
