// What the board's objects read from the data packs of the default data
// set: the road items' and marks' sequences, boy A's standing and walking
// figure, the ambient decorations, the pick cursors, the house canvas, the
// flyer and its shadow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

// The house canvas and every lot picture: one size, colour-keyed.
constexpr int kHouseCanvasWidth = 80;
constexpr int kHouseCanvasHeight = 130;
// Boy A's sequences in "VynAnime.dat": standing 88-91, walking 92-95.
constexpr uint32_t kBoyStanding = 88;
constexpr uint32_t kBoyWalking = 92;
// A walk cycle: frames per cycle, the frame posting event 102.
constexpr uint32_t kWalkFrames = 16;
constexpr uint32_t kWalkHalfFrame = 7;

// A figure's walk cycle toward direction over pictures first (standing),
// first + 1 and first + 2 (the steps).
Bytes WalkCycle(uint32_t first, int direction);

bool AddMapContent(PackContent& content, std::string& error);

} // namespace DataBuilder
