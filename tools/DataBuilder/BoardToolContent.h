// The animations and lines of the tools used on lots, roads, the heroine,
// money and the calendar (kinds 16-19 and 22-28) in the default data set.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

// The pictures of "Vynsprite1.dat" these animations show.
constexpr uint32_t kBoardToolImages = 5200;

// Their lines of character id 0-7 (line id, from 1); null for another.
const char* BoardToolLine(uint32_t characterId, uint32_t lineId);

bool AddBoardToolContent(PackContent& content, std::string& error);

} // namespace DataBuilder
