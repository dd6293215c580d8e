// The default data set's scenes of "VynEvents.dat" (pictures of
// "Vynsprite1.dat"): the activities' two scenes by house kind, the
// meeting's backdrops by place and the heroines; the activities' lines of
// string pack 0 (each situation worded from the activity table) and the
// heroines' meeting lines.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

// The first picture of "Vynsprite1.dat" the scenes show, and the frames
// every scene sprite plays.
constexpr uint32_t kSceneImages = 4700;
constexpr uint16_t kSceneFrames = 6;
// The activities' two scenes of "VynEvents.dat", + the kind index.
constexpr uint32_t kActivitySceneFirst = 17;
constexpr uint32_t kActivityPropFirst = 52;
// The props' pictures in "Vynsprite1.dat" (kind 0-5 at this entry + kind),
// standing at (200, 360); the attribute chart covers them from x 322.
constexpr uint32_t kActivityPropImages = kSceneImages + 22;
// Where a heroine stands once she has come in.
constexpr int kSceneHeroineX = 420;
constexpr int kSceneHeroineY = 90;

bool AddSceneContent(PackContent& content, std::string& error);
// The meeting lines 754-758 of a heroine (character id 4-7); null for any
// other line or character.
const char* MeetingLine(uint32_t characterId, uint32_t lineId);

} // namespace DataBuilder
