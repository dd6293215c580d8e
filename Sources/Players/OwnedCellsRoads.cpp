// The road searches of a walking figure: the end cells a dice total can
// reach, and the directions open at each step. A figure goes straight on
// from a half cell, never straight back, turns only after a straight run
// of a whole cell, and (unless restrained) never turns into the board's
// kept-clear zone, map area 3.
#include <cmath>

#include "Map/Map.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"

namespace {

constexpr uint32_t kKeptClearArea = 3;
constexpr uint32_t kBit[4] = {1, 2, 4, 8};

uint32_t Reverse(uint32_t d)
{
    return d ^ 1u;
}

void Move(float& x, float& y, uint32_t d, float by)
{
    if (d == 0)
        y -= by;
    else if (d == 1)
        y += by;
    else if (d == 2)
        x -= by;
    else
        x += by;
}

bool OnHalfCell(float v)
{
    float whole = 0.0f;
    return std::fabs(std::modf(v, &whole)) == 0.5f;
}

// The road branch rule of both searches.
uint32_t Branches(MAPOBJ& map, float x, float y, uint32_t d, float speed)
{
    if (speed == 0.5f && (OnHalfCell(x) || OnHalfCell(y)))
        return kBit[d];
    return static_cast<uint32_t>(
        map.GetRoadBranches(static_cast<int32_t>(d), static_cast<int32_t>(x), static_cast<int32_t>(y)));
}

} // namespace

uint32_t OpenWalkDirections(MAPOBJ& map, float x, float y, uint32_t direction, float speed, float stepValue,
                            bool restrained)
{
    if (direction > 3)
        return 0;
    uint32_t mask = Branches(map, x, y, direction, speed) & ~kBit[Reverse(direction)];
    for (uint32_t e = 0; e < 4; ++e) {
        if (e == direction || (mask & kBit[e]) == 0)
            continue;
        float nx = x, ny = y;
        Move(nx, ny, e, 1.0f);
        if (stepValue < 1.0f || (!restrained && map.InArea(kKeptClearArea, nx, ny)))
            mask &= ~kBit[e];
    }
    return mask;
}

uint32_t PLAYEROBJ::GetOpenDirections(float x, float y, uint32_t direction, float speed, float stepValue) const
{
    if (gMap == nullptr)
        return 0;
    return OpenWalkDirections(*gMap, x, y, direction, speed, stepValue, (stateFlags & PSF_RESTRAINED) != 0);
}

int32_t PLAYEROBJ::FindDestinations(float x, float y, uint32_t direction, int32_t steps, float speed,
                                    float stepValue, LISTOBJ* list) const
{
    if (gMap == nullptr || direction > 3 || list == nullptr)
        return 0;
    if ((stateFlags & PSF_RESTRAINED) == 0 && gMap->InArea(kKeptClearArea, x, y))
        return 0;
    if (steps <= 0) {
        auto* node = new AREANODE;
        node->x = x;
        node->y = y;
        node->direction = direction;
        list->Append(node);
        return 1;
    }
    const uint32_t branches = Branches(*gMap, x, y, direction, speed);
    int32_t found = 0;
    for (uint32_t e = 0; e < 4; ++e) {
        if ((branches & kBit[e]) == 0 || e == Reverse(direction))
            continue;
        float nx = x, ny = y;
        Move(nx, ny, e, speed);
        if (e == direction)
            found += FindDestinations(nx, ny, e, steps - 1, speed, stepValue + speed, list);
        else if (stepValue >= 1.0f)
            found += FindDestinations(nx, ny, e, steps - 1, speed, 0.0f, list);
    }
    return found;
}
