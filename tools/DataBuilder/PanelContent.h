// The panels' members of the default data set: the message window's frames,
// the choice buttons, the command menus, the calendar, the portraits, the
// money counters' digits, the glyph sets of the floating texts and the
// command hints. Tests build their fixtures from the same functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DataBuilder/PackContent.h"
#include "DataBuilder/PanelPainter.h"

namespace DataBuilder {

// The pictures of "Vynsprite1.dat" that the interface sequences show.
constexpr uint32_t kPanelFrameImages = 1000;  // 4 frames of five steps each
constexpr uint32_t kFrameOpeningSteps = 5;
constexpr uint32_t kAlarmImages = 1020;       // bring-up, then the ringing loop
constexpr uint32_t kAlarmRiseSteps = 6;
constexpr uint32_t kAlarmLoopSteps = 4;

// The message window's frame sequences of "VynInterface.Dat".
constexpr uint32_t kSpeechFrameLeft = 4;
constexpr uint32_t kSpeechFrameRight = 6;
constexpr uint32_t kWideFrameLeft = 62;
constexpr uint32_t kWideFrameRight = 63;
// The calendar's alarm: coming up (played backwards to go), then ringing.
constexpr uint32_t kAlarmRise = 41;
constexpr uint32_t kAlarmLoop = 42;

// Entries of string pack 0: the command menu's hints, and the lines the
// panel viewer shows.
constexpr uint32_t kCommandHintFirst = 31;
constexpr uint32_t kViewerLineFirst = 990;
constexpr uint32_t kViewerLineCount = 3;

// A choice button with its label, in four looks: 0 quiet, 1 lit, 2 and 3
// glowing brighter.
Painter ChoiceButton(int width, int height, const char* label, uint16_t colour, int look);

// Adds every panel member.
bool AddPanelContent(PackContent& content, std::string& error);

} // namespace DataBuilder
