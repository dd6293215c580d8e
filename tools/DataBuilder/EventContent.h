// The random events and the heroine's stops in the default data set: the
// narrations of string pack 2 (entries 0-71), the event pictures of
// "VynEvents.dat" (sequences 1-4 the girls, 5-13 the other pictures: each
// slides into the middle of the screen, ends and holds its last frame), and
// the lines the characters say around them.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"
#include "DataBuilder/PanelPainter.h"

namespace DataBuilder {

constexpr uint32_t kEventNarrations = 72;
// The event pictures' sequences of "VynEvents.dat", and their pictures in
// "Vynsprite1.dat" (picture n at kEventPictureImages + n).
constexpr uint32_t kFirstEventPicture = 1;
constexpr uint32_t kLastEventPictureSequence = 13;
constexpr uint32_t kEventPictureImages = 3740;
// Where a picture comes to rest, its size, and the frames it slides in.
constexpr int kEventPictureX = 200;
constexpr int kEventPictureY = 24;
constexpr int kEventPictureWidth = 240;
constexpr int kEventPictureHeight = 120;
constexpr uint16_t kEventPictureFrames = 8;

// A character's line of the events and stops (the heroines' reactions to a
// lot, 579-595; a boy worn out, 757), or null.
const char* EventLine(uint32_t characterId, uint32_t lineId);

// Event picture n (kFirstEventPicture to kLastEventPictureSequence).
Painter EventPicture(uint32_t n);

bool AddEventContent(PackContent& content, std::string& error);

} // namespace DataBuilder
