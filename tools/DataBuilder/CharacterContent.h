// The characters' members of the default data set: their lines in English
// (the reactions and the save and quit questions, fillers naming character
// and line elsewhere), the general texts of the board's windows, the event
// window's frame, the target picker's frame and faces, and the pictures of
// the windows' choices (activity plans and options, gifts, answer marker).
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

// Lines of every character's own string pack.
constexpr uint32_t kCharacterLines = 840;
// The event window's frame and the picker's frame, of "VynInterface.Dat".
constexpr uint32_t kEventFrame = 0;
constexpr uint32_t kPickerFrame = 47;
// Their pictures in "Vynsprite1.dat".
constexpr uint32_t kCharacterFrameImages = 1040;

// The filler of a line no text is written for: "Elvani, line 412".
std::string FillerLine(uint32_t characterId, uint32_t lineId);
// The English line of a character, or the filler.
std::string CharacterLine(uint32_t characterId, uint32_t lineId);

bool AddCharacterContent(PackContent& content, std::string& error);

} // namespace DataBuilder
