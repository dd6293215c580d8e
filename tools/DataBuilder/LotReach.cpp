// The walk of every figure over a board, state by state: the cell, the
// direction it travels in and whether it may turn at its next step.
#include "DataBuilder/LotReach.h"

#include <deque>

#include "Map/Map.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"

namespace DataBuilder {

namespace {

constexpr int32_t kStep[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// A figure standing on a cell: a turn needs a straight run of a whole
// cell, so a step value below 1.0 (just turned) and one of 1.0 or more are
// all the walk tells apart.
struct WalkState {
    int32_t x, y;
    uint32_t direction;
    bool mayTurn;
};

} // namespace

LotReach FindUnofferedLots(MAPOBJ& map)
{
    LotReach reach;
    int32_t width = 0, height = 0;
    if (map.GetSize(&width, &height) == 0)
        return reach;
    const auto cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<bool> seen(cells * 8, false), stop(cells, false);
    std::deque<WalkState> queue;
    auto push = [&](size_t cell, const WalkState& s) {
        const size_t at = cell * 8 + s.direction * 2 + (s.mayTurn ? 1 : 0);
        if (!seen[at]) {
            seen[at] = true;
            queue.push_back(s);
        }
    };
    // A figure that ends its walk on a turnabout cell is turned about.
    auto visit = [&](const WalkState& s, bool afterStep) {
        if (s.x < 0 || s.y < 0 || s.x >= width || s.y >= height)
            return;
        const size_t cell = static_cast<size_t>(s.y) * static_cast<size_t>(width) + static_cast<size_t>(s.x);
        push(cell, s);
        if (!afterStep)
            return;
        stop[cell] = true;
        if (map.GetTile(s.x, s.y, 0)->cellClass == CELLCLASS_TURNABOUT)
            push(cell, {s.x, s.y, s.direction ^ 1u, s.mayTurn});
    };
    // A character starts with the step value of a straight run.
    for (uint32_t seat = 0; seat < kPlayerCount; ++seat) {
        MAPSTARTRECORD start{};
        uint32_t direction = 0;
        if (map.GetStartCell(seat, &start) == 1 && map.GetStartDirection(seat, &direction) == 1)
            visit({start.x, start.y, direction & 3u, true}, false);
    }
    while (!queue.empty()) {
        const WalkState s = queue.front();
        queue.pop_front();
        uint32_t open = OpenWalkDirections(map, static_cast<float>(s.x), static_cast<float>(s.y), s.direction,
                                           kNormalFigureScale, s.mayTurn ? 1.0f : 0.0f, false);
        if (open == 0)
            open = WayBack(s.direction);
        for (uint32_t e = 0; e < 4; ++e)
            if ((open & (1u << e)) != 0)
                visit({s.x + kStep[e][0], s.y + kStep[e][1], e, e == s.direction}, true);
    }

    std::vector<bool> offered(cells, false);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            if (!stop[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)])
                continue;
            ++reach.stops;
            // The arrival looks at the landing tile's class before the
            // site, and another roll walks the figure on from there.
            if (map.GetTile(x, y, 0)->cellClass == CELLCLASS_DICE)
                continue;
            int32_t sx = 0, sy = 0;
            if (map.FindSiteBeside(x, y, &sx, &sy, 1) == 1)
                offered[static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)] = true;
        }
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            if (map.IsRoad(x, y) || map.GetSiteCode(x, y) == 0)
                continue;
            ++reach.lots;
            if (!offered[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)])
                reach.unoffered.push_back({x, y});
        }
    return reach;
}

} // namespace DataBuilder
