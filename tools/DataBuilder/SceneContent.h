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
// Where a heroine's picture stands once she has come in: at the left,
// where the tails of the windows she speaks from there point (the
// meeting's line and the album's print question, both at (149, 172)).
// The album's date scenes draw her in the same place and size, so that
// the print question's heroine stands over the picture's own.
constexpr int kSceneHeroineX = 20;
constexpr int kSceneHeroineY = 90;
// Her figure in the picture: its middle, top and height.
constexpr int kSceneFigureMiddle = 90;
constexpr int kSceneFigureTop = 120;
constexpr int kSceneFigureHeight = 246;

bool AddSceneContent(PackContent& content, std::string& error);
// The meeting lines 754-758 of a heroine (character id 4-7); null for any
// other line or character.
const char* MeetingLine(uint32_t characterId, uint32_t lineId);

} // namespace DataBuilder
