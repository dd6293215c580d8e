#include "DataBuilder/DatePlaces.h"

namespace DataBuilder {

std::string DateSceneCaption(int heroine, int picture)
{
    const char* place = picture >= 0 && picture < kDatePictures ? kDatePlaces[picture] : "somewhere";
    return std::string("Girl ") + static_cast<char>('A' + heroine) + ", " + std::to_string(picture) + ": " + place;
}

} // namespace DataBuilder
