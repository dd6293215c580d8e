// The slide show's members of the default data set: its background, the
// band of lights along its top and the twelve pages of the rules.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

constexpr uint32_t kSlideShowPageCount = 12;
// Frames each page stands (about five seconds at 33 ms).
constexpr uint16_t kSlideShowPageFrames = 150;
// The show's pictures in "interj.dat".
constexpr uint32_t kSlideShowImages = 2100;

bool AddSlideShowContent(PackContent& content, std::string& error);

} // namespace DataBuilder
