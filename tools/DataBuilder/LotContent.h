// The lots of the default data set: the seats' building and storey pieces
// of the element file, the buttons of the lot windows and their texts.
// The build animations end on the same shapes, in plain colours.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "DataBuilder/PackContent.h"
#include "DataBuilder/PanelPainter.h"

namespace DataBuilder {

// The seats' colours on their lots, those of their portraits.
constexpr uint16_t kLotSeatColours[4] = {FileRgb(6, 12, 28), FileRgb(28, 8, 8), FileRgb(6, 22, 8),
                                         FileRgb(24, 16, 2)};
// The colour of a lot still being built (the build animations' last frame).
constexpr uint16_t kLotPlainColour = FileRgb(25, 25, 24);

// The colours of the six attributes, whose house kinds 1-6 carry them.
constexpr uint16_t kAttributeColours[6] = {FileRgb(28, 8, 6),  FileRgb(8, 14, 30), FileRgb(30, 12, 22),
                                           FileRgb(10, 24, 10), FileRgb(30, 26, 4), FileRgb(18, 10, 26)};

// Storey s (0-2) of a house of kind 1-6 (0: plain walls), on the house
// canvas's size, so that storeys drawn over one another at the top-left
// stack; side1 is the twin for a lot whose road runs along y + 1.
Painter StoreyPiece(uint32_t kind, uint32_t storey, bool side1, uint16_t roof);
// The picture of a lot of cell type 7-11 at level 0-2, or of type 12 with
// storeys 0 to level of one kind, on the canvas's size.
Painter LotPicture(uint32_t type, uint32_t level, bool side1, uint16_t roof, uint32_t kind = 0);

// The button of house kind 1-6 in the lot windows and the activity plan,
// in one of five looks: 0 quiet, 1-3 glowing brighter, 4 selected.
Painter HouseKindButton(uint32_t kind, int look);

// The element file's pictures 200-271 (cell types 7-11 by seat) and
// 300-443 (six house kinds by seat), by picture number.
std::map<uint32_t, Bytes> SeatPiecePictures();

bool AddLotContent(PackContent& content, std::string& error);

} // namespace DataBuilder
