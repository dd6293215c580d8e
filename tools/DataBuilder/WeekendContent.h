// The weekend's members of the default data set: the week banner (sequence
// 27 of the interface pack, over pictures of the sprite pack 1) and the
// English lines of the contest and of the dates: the boys' gift, winning
// and losing lines, the heroines' judgement of gifts, attributes and
// standing, and per date place her questions, the three answers (worded by
// the grade each earns, the best reading best) and her replies.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

// The weekend's line of a character (line id, 1-based); empty when it has none.
std::string WeekendLine(uint32_t characterId, uint32_t lineId);

bool AddWeekendContent(PackContent& content, std::string& error);

} // namespace DataBuilder
