// Pictures of a board for the board viewer: one view, or the whole board
// put together from as many views as it takes.
#pragma once

#include <cstdint>
#include <vector>

class MAPOBJ;
struct IMAGE;

namespace MapView {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // 8-bit RGB, row by row
};

// Copies an image's pixels into the picture at (x, y).
void Paste(IMAGE* image, Picture& out, int x, int y);

// The rectangle, in whole-board pixels (a cell's ground picture has its
// top-left corner at ((x - y) * 40, (x + y) * 20)), that holds every
// ground picture of a width x height board and room above for buildings.
struct Bounds {
    int left, top, right, bottom;
};
Bounds WholeBoardBounds(int32_t width, int32_t height);

// Draws every view the whole board needs (background and sprites stepped
// once) and puts them together. The map's view origin is changed.
Picture DrawWholeBoard(MAPOBJ* map);

} // namespace MapView
