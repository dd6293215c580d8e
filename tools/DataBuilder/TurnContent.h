// What a turn on the board reads from the default data set's packs: the
// characters' figures, the money effects, the dice and the sparkles.
#pragma once

#include <string>

#include "DataBuilder/PackContent.h"
#include "DataBuilder/PanelPainter.h"

namespace DataBuilder {

// A figure seen from the side it faces; pose 0 stands, 1 and 2 step. The
// girls wear a skirt and long hair.
Painter FigurePicture(int direction, int pose, uint16_t shirt, bool girl);

bool AddTurnContent(PackContent& content, std::string& error);

} // namespace DataBuilder
