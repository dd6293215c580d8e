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
// The credits' season cards among them: card k (0 spring .. 3 winter) of
// heroine h.
constexpr uint32_t kCreditCardImages = kEndingImages + 22;
constexpr uint32_t CreditCardImage(int heroine, int season)
{
    return kCreditCardImages + static_cast<uint32_t>(4 * heroine + season);
}

bool AddEndingContent(PackContent& content, std::string& error);

} // namespace DataBuilder
