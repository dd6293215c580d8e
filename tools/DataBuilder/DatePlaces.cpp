/*
 * Captions a date picture, with neutral words for an index out of range.
 */
#include "DataBuilder/DatePlaces.h"

#include "DataBuilder/PanelContent.h"

namespace DataBuilder {

std::string DateSceneCaption(int heroine, int picture)
{
    const char* place = picture >= 0 && picture < kDatePictures ? kDatePlaces[picture] : "somewhere";
    // The boys hold names 0-3, so heroine 2 reads entry 6.
    const char* name = heroine >= 0 && heroine < 4 ? kCharacterNames[4 + heroine] : "She";
    return std::string(name) + " at " + place;
}

} // namespace DataBuilder
