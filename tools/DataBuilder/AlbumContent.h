// The album's members of the default data set: the eighty date scenes of
// "VynPicture.Dat" (640 x 480, in the heroine's colours, with her name, the
// picture's number and its place), their thumbnails (139 x 106) and print
// versions (300 x 240 BMPs of 8 bits for heroines 0 and 2, 24 bits for 1
// and 3) in "interj.dat", the album's background, placeholder, buttons,
// highlight and page numbers, the heroines' album animations and the
// heroines' print questions.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"
#include "DataBuilder/PanelPainter.h"

namespace DataBuilder {

// The album's animation pictures in "interj.dat".
constexpr uint32_t kAlbumAnimationImages = 2000;
// The print versions' size: 3 x 2.4 inches at 100 pixels an inch, whole
// printer pixels a pixel at 300, 600 or 1,200.
constexpr int kPrintVersionWidth = 300;
constexpr int kPrintVersionHeight = 240;

// What the album's background says of its keys and of the viewer's P, in
// the plain font and kFrontHelpInk, at its foot below the heroine and the
// thumbnails, left of the buttons' column.
constexpr HelpWords kAlbumHelp[2] = {
    {16, 440, "Arrows: a heroine, a page or a photo   Button 1 (Delete): choose it"},
    {16, 458, "Button 2 (Page Down): back to the title   In a photo, P prints it"},
};

// The date scene of picture n (0-19) of heroine h (0-3).
Painter DateScene(int heroine, int picture);
// A picture sampled nearest-neighbour to another size.
Painter Resampled(const Painter& source, int width, int height);

// The English line of a heroine that the album asks (lines 86-88: the
// print questions); null for any other line or character.
const char* AlbumLine(uint32_t characterId, uint32_t lineId);

bool AddAlbumContent(PackContent& content, std::string& error);

} // namespace DataBuilder
