// The system menu's and the title's load screen's members of the default
// data set: the menu's opening in the four seat colours (its last frame the
// menu with its four entries at the cursor rows), the cursor bar, the
// options' pictures, page frame, slider track and knob, the slot labels,
// the option labels and the boys' lines about saving; the load screen's
// backdrop, slot labels with their shadows, opening and the four heroines
// coming in. Tests check frames against the same numbers.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"
#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"

namespace DataBuilder {

// The menu's opening pictures in "Vynsprite1.dat", one a seat.
constexpr uint32_t kSystemMenuImages = 2700;
constexpr uint16_t kSystemMenuSeatColours[4] = {FileRgb(4, 8, 18), FileRgb(16, 4, 5), FileRgb(4, 13, 7),
                                                FileRgb(15, 10, 3)};
// The slot labels' paper: normal, highlighted on the load page, on the save
// page; at (4, 80) of a label, below its text.
constexpr uint16_t kSlotLabelPaper = FileRgb(28, 27, 22);
constexpr uint16_t kLoadLabelPaper = FileRgb(31, 28, 16);
constexpr uint16_t kSaveLabelPaper = FileRgb(22, 27, 31);
// The load screen's: its labels' paper, normal and highlighted, the
// heroines' dresses (at (90, 250) of a heroine standing at (39, 114)) and
// the pictures of "interj.dat" its animations show.
constexpr uint16_t kLoadSlotPaper = FileRgb(5, 7, 14);  // dark: the glyphs are gold
constexpr uint16_t kLoadSlotLitPaper = FileRgb(20, 5, 7);
// The board the labels stand on, which the opening slides in from the right.
constexpr uint16_t kLoadBoardPaper = FileRgb(10, 6, 3);
constexpr uint16_t kLoadHeroineDresses[4] = {kHeroineColours[0], kHeroineColours[1], kHeroineColours[2],
                                             kHeroineColours[3]};
constexpr uint32_t kLoadScreenImages = 900;
// What the load screen's backdrop says of its keys, below the heroine's
// stage and the slots (the front end's help ink, the plain font).
constexpr HelpWords kLoadHelp{24, 444, "Arrows: a slot   Button 1 (Delete): load   Button 2 (Page Down): back"};
// The lines of the boys' packs about the slots: an empty slot, saved, not
// saved.
constexpr uint32_t kEmptySlotLine = 80;
constexpr uint32_t kSavedLine = 81;
constexpr uint32_t kNotSavedLine = 82;

// The boys' line about saving, or null.
const char* SystemMenuLine(uint32_t characterId, uint32_t lineId);

bool AddSystemMenuContent(PackContent& content, std::string& error);

} // namespace DataBuilder
