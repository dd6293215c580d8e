// The loading pictures shown while a saved game is loaded: three 640 x 480
// pictures of "VynPicture.Dat" and their looping animations in
// "VynInterface.Dat", with the animations' images in "Vynsprite1.dat".
#pragma once

#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

constexpr uint32_t kLoadingPictureFirst = 80;
constexpr uint32_t kLoadingAnimationFirst = 34;
constexpr uint32_t kLoadingVariants = 3;
constexpr uint32_t kLoadingAnimationSteps = 8;
constexpr uint32_t kLoadingImageFirst = 1100;  // 8 images per variant

bool AddLoadingContent(PackContent& content, std::string& error);

} // namespace DataBuilder
