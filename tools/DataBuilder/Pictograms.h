// Small drawings of the things the default data set names: the 42 goods of
// the shop (which are the gifts) and the 29 tool kinds. Each is drawn on a
// design grid of 24 x 24 units, at (x, y) of the picture and scale pixels
// to the unit, so that an icon and a large picture show the same thing.
#pragma once

#include <cstdint>

#include "DataBuilder/PanelPainter.h"

namespace DataBuilder {

constexpr uint32_t kPictogramGoods = 42;
constexpr uint32_t kPictogramToolKinds = 29;

// Good g (0-41, in the shop's order) over a ground of colour ground (the
// colour its holes and cut-outs show).
void DrawGood(Painter& p, uint32_t good, double x, double y, double scale, uint16_t ground);
// Tool kind k (0-28) in the same way.
void DrawToolKind(Painter& p, uint32_t kind, double x, double y, double scale, uint16_t ground);

// The gift's picture of the windows and the shop's shelf: good g on a
// light plate of size x size pixels.
Painter GoodPicture(uint32_t good, int size);

} // namespace DataBuilder
