// The ending's members of the default data set: the heroines' pictures
// that scroll up at its start (taller than the screen), the opening and
// frame animations, each heroine's animation with the boy of each seat, the
// closing texts (a background, a human winner's and another text, taller
// than their window), the overlay over the text, the end pictures, the
// credits (taller than the screen) and their four animations per heroine.
#pragma once

#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

// The ending's animation pictures in "interj.dat".
constexpr uint32_t kEndingImages = 2200;

bool AddEndingContent(PackContent& content, std::string& error);

} // namespace DataBuilder
