// The tools in the default data set: the 29 tool texts, their banners,
// icons and large pictures (each showing its kind's number), the tool box
// (its opening in each seat's colour, the page marks, the confirmation),
// the counter-option buttons, the effect and outcome animations of the
// tools built so far, and the lines the tools make the characters say.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

// The pictures of "Vynsprite1.dat" the tool box's openings and the tools'
// animations show.
constexpr uint32_t kToolBoxImages = 4200;     // 4 seats x 4 steps
constexpr uint32_t kToolEffectImages = 4240;  // the animations' frames
constexpr uint32_t kToolKindImages = 4450;    // those of the tools cast on a character
constexpr uint32_t kPassiveToolImages = 5600; // the passive tools' effects on each character
// Where the tool box stands on the screen.
constexpr int kToolBoxLeft = 60, kToolBoxTop = 60, kToolBoxWidth = 330, kToolBoxHeight = 390;

// The tools' lines of character id 0-7 (line id, from 1); null for a line
// that is none of them.
const char* ToolLine(uint32_t characterId, uint32_t lineId);

bool AddToolContent(PackContent& content, std::string& error);
// The animations and the boys' lines of the timed, target, attribute and
// passive tools (ToolKindContent.cpp).
const char* ToolKindLine(uint32_t characterId, uint32_t lineId);
void AddToolKindAnimations(PackContent& content);

} // namespace DataBuilder
