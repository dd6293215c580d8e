// The front-end screens' members of the default data set: the logo, the
// title with its bands, labels and characters, the quit question, the
// set-up screens (seats, attributes, heroines, boards), the loading
// pictures, the version glyphs and the sounds' numbers the screens use.
#pragma once

#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

// The first picture of "interj.dat" that animations use.
constexpr uint32_t kFrontAnimationImages = 800;

bool AddFrontContent(PackContent& content, std::string& error);

} // namespace DataBuilder
