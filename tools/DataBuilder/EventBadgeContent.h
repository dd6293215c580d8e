// The events' own content of the default data set: the badges' and side
// panels' animations and captions, the event-draw scene's presenter, cards
// and cursor, the events' texts (string pack 2 from entry 100) and the money,
// disaster and reaction pieces they show.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

// The events pack's sequences of the badges, panels and the scene start
// here (the random-event pictures use the ones below).
constexpr uint32_t kEventAnimationBase = 100;
// Their pictures in "Vynsprite1.dat".
constexpr uint32_t kEventBadgeImages = 5800;
// The caption pictures of the lasting types in "VynPicture.Dat".
constexpr uint32_t kEventCaptionPictures = 328;
constexpr uint32_t kEventCaptionCount = 16;
// The event texts of string pack 2: entry n of an event at 100 + n.
constexpr uint32_t kEventTextEntries = 51;

// A character's reaction line to an event (89-130) or a piece of the
// tool-loss notice (lines 135, 136), or null.
const char* EventReactionLine(uint32_t characterId, uint32_t lineId);

bool AddEventBadgeContent(PackContent& content, std::string& error);

} // namespace DataBuilder
