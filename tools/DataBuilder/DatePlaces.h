// The twenty places of the heroines' dates, by picture index, in the
// seasons the date pictures are drawn by: 0-3 spring, 4-9 summer, 10-14
// autumn, 15-19 winter. The date scenes show them; the date lines may
// speak of them.
#pragma once

#include <string>

namespace DataBuilder {

constexpr int kDatePictures = 20;
constexpr const char* kDatePlaces[kDatePictures] = {
    "the cherry avenue",    "the flower market",  "the riverside walk",  "the botanical garden",
    "the beach at noon",    "the summer festival", "the lakeside pier",  "the fireworks bridge",
    "the ice-cream parlour", "the open-air cinema", "the maple hill",     "the harvest fair",
    "the old library",      "the art museum",     "the harbour at dusk", "the skating rink",
    "the snowy park",       "the winter lights",  "the tea house",       "the hot spring town",
};

// The season of picture n: 0 spring, 1 summer, 2 autumn, 3 winter.
constexpr int DateSeason(int n)
{
    return n < 4 ? 0 : n < 10 ? 1 : n < 15 ? 2 : 3;
}

// "Tesska at the harbour at dusk" for picture 14 of heroine 2.
std::string DateSceneCaption(int heroine, int picture);

} // namespace DataBuilder
