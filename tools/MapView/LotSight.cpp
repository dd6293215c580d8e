/*
 * Puts buildings on the lots of a board and measures how much of each one survives in the finished
 * drawing. FindHiddenLots has BuildEveryLot fill the board through BuildOnLot, reads back the
 * picture each lot got, takes them all down and puts them up again group by group. Each group is
 * drawn once, and MeasureLot compares that drawing with the building's own pixels, which OwnPixels
 * finds by drawing it over two colours. The map is the shared state, so the order of putting up,
 * drawing and taking down decides what is measured.
 */
#include "MapView/LotSight.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "GameSupport/Image.h"
#include "Map/Map.h"
#include "MapView/BoardView.h"
#include "Players/Player.h"

namespace MapView {

namespace {

// The building's picture drawn over a black and over a white image: where
// the two agree, the picture has a pixel of its own.
struct OwnPixels {
    Picture onBlack, onWhite;

    explicit OwnPixels(IMAGE* building)
    {
        // 0x7FFF differs from 0 in red, green and blue in both 16-bit layouts, so a pixel the
        // building leaves alone cannot come out equal.
        for (auto [picture, colour] : {std::pair{&onBlack, 0u}, std::pair{&onWhite, 0x7FFFu}}) {
            IMAGE* ground = CreateImage(building->width, building->height, colour);
            // The picture then stays empty, At finds no pixel, and MeasureLot reports the lot as
            // fully shown.
            if (ground == nullptr)
                continue;
            BLITRECT rect;
            InitBlitRect(building, &rect);
            DrawImage(building, ground, &rect);
            picture->width = building->width;
            picture->height = building->height;
            picture->rgb.assign(static_cast<size_t>(picture->width) * picture->height * 3, 0);
            Paste(ground, *picture, 0, 0);
            FreeImage(ground);
        }
    }
    const uint8_t* At(int x, int y) const
    {
        // x must lie within the width: only the end of the buffer is checked, and a larger x would
        // read on into the next row.
        const size_t at = (static_cast<size_t>(y) * onBlack.width + x) * 3;
        return at + 3 <= onBlack.rgb.size() && at + 3 <= onWhite.rgb.size() &&
                       std::memcmp(&onBlack.rgb[at], &onWhite.rgb[at], 3) == 0
                   ? &onBlack.rgb[at]
                   : nullptr;
    }
};

// The shares of the building's top and bottom rows that the whole picture
// shows as the building draws them, the building drawn at (left, top).
LotView MeasureLot(const LotCell& lot, IMAGE& building, const Picture& whole, int left, int top)
{
    const OwnPixels own(&building);
    int first = building.height, last = -1;
    std::vector<int> pixels(building.height, 0), shown(building.height, 0);
    for (int y = 0; y < building.height; ++y)
        for (int x = 0; x < building.width; ++x) {
            const uint8_t* p = own.At(x, y);
            if (p == nullptr)
                continue;
            // Counted before the bounds test, so a pixel falling outside the whole picture lowers
            // the share just as a covered one does.
            ++pixels[static_cast<size_t>(y)];
            first = std::min(first, y);
            last = std::max(last, y);
            const int wx = left + x, wy = top + y;
            if (wx >= 0 && wy >= 0 && wx < whole.width && wy < whole.height &&
                std::memcmp(p, &whole.rgb[(static_cast<size_t>(wy) * whole.width + wx) * 3], 3) == 0)
                ++shown[static_cast<size_t>(y)];
        }
    if (last < 0)
        return LotView{lot.x, lot.y, 1.0, 1.0};
    // Bands are cut from the rows that hold pixels, not from the image height: with rows 10 to 109
    // drawn and four bands, the roof is rows 10 to 34 and the front 85 to 109. The minimum of 1
    // keeps a very low building from getting empty bands.
    const int band = std::max(1, (last - first + 1) / kSightBands);
    auto share = [&](int from, int to) {
        int all = 0, seen = 0;
        for (int y = from; y < to; ++y) {
            all += pixels[static_cast<size_t>(y)];
            seen += shown[static_cast<size_t>(y)];
        }
        return all == 0 ? 1.0 : static_cast<double>(seen) / all;
    };
    return LotView{lot.x, lot.y, share(first, first + band), share(last + 1 - band, last + 1)};
}

} // namespace

LotSeats::LotSeats()
{
    for (uint32_t seat = 0; seat < seats_.size(); ++seat)
        seats_[seat] = CreatePlayer(seat, CONTROL_COMPUTER, seat);
}

LotSeats::~LotSeats()
{
    for (PLAYEROBJ* seat : seats_)
        delete seat;
}

uint32_t BuildOnLot(MAPOBJ& map, PLAYEROBJ* owner, int32_t x, int32_t y, const LotBuilding& what)
{
    MAPCELL* cell = map.GetCell(x, y);
    if (cell == nullptr || owner == nullptr)
        return 0;
    cell->owner = owner;
    cell->type = what.type;
    cell->level = what.level;
    std::copy(std::begin(what.kinds), std::end(what.kinds), cell->kinds);
    uint32_t picture;
    if (what.type == kHousePlot) {
        // ComposeHouse is not passed the level or kinds, so the cell is filled in before the call.
        cell->picture = -1;
        picture = map.ComposeHouse(x, y, owner, 0);
    } else {
        // Two pictures a level for the office block and the market hall,
        // the second for a lot whose road runs along y + 1.
        const uint32_t step = what.type <= 8 ? 2 * what.level : 0;
        // Types 7 to 11 become pieces 1 to 5. Type 7 at level 2 with its road along y + 1 takes
        // the piece's first picture + 4 + 1.
        picture = owner->GetPieceImage(what.type - 6) + step + (map.GetRoadSide(x, y) == kDirDown ? 1 : 0);
        cell->picture = static_cast<int32_t>(picture);
    }
    map.SetBuilding(static_cast<int32_t>(picture), x, y);
    return picture;
}

std::vector<LotCell> BuildEveryLot(MAPOBJ& map, std::span<PLAYEROBJ* const> seats)
{
    std::vector<LotCell> lots;
    int32_t width = 0, height = 0;
    // An empty span would make the seat index below a division by zero.
    if (seats.empty() || map.GetSize(&width, &height) == 0)
        return lots;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const MAPTILE* tile = map.GetTile(x, y, 0);
            if (map.IsRoad(x, y) || tile->siteCode == 0 || tile->Kind() != 0 || tile->cellClass != 0)
                continue;
            // The number of lots built so far picks the seat, so the lot is appended only
            // afterwards; with four seats the fifth lot goes to seat 0 again.
            BuildOnLot(map, seats[lots.size() % seats.size()], x, y, kTallestLot);
            lots.push_back({x, y});
        }
    return lots;
}

LotSight FindHiddenLots(MAPOBJ& map, std::span<PLAYEROBJ* const> seats)
{
    LotSight sight;
    int32_t width = 0, height = 0;
    map.GetSize(&width, &height);
    const Bounds bounds = WholeBoardBounds(width, height);
    // Each lot's picture, where the whole picture draws it: bottom-aligned
    // on its cell's ground.
    struct Placed {
        LotCell cell;
        int32_t picture;
        IMAGE* image;
        int left, top;
    };
    std::vector<Placed> placed;
    for (const LotCell& lot : BuildEveryLot(map, seats)) {
        const auto picture = static_cast<int32_t>(map.GetTile(lot.x, lot.y, 0)->tag);
        IMAGE* image = map.GetBuildingImage(static_cast<uint32_t>(picture));
        // A lot without an image appears in neither result list. Subtracting the bounds turns
        // board pixels into picture pixels: on a 20 x 20 board the left bound is -760, so lot (5,
        // 3) starts at 80 + 760 = 840.
        if (image != nullptr)
            placed.push_back({lot, picture, image, (lot.x - lot.y) * kCellStepX - bounds.left,
                              (lot.x + lot.y) * kCellStepY + kCellHeight - image->height - bounds.top});
    }
    // Groups of lots whose pictures do not overlap, each drawn alone.
    auto overlap = [](const Placed& a, const Placed& b) {
        return a.left < b.left + b.image->width && b.left < a.left + a.image->width &&
               a.top < b.top + b.image->height && b.top < a.top + a.image->height;
    };
    std::vector<std::vector<size_t>> groups;
    for (size_t i = 0; i < placed.size(); ++i) {
        auto fits = [&](const std::vector<size_t>& group) {
            return std::none_of(group.begin(), group.end(), [&](size_t j) { return overlap(placed[i], placed[j]); });
        };
        // First fit: if A overlaps B and B overlaps C, but A and C are clear of each other, the
        // groups are {A, C} and {B}, and two drawings serve three lots.
        auto group = std::find_if(groups.begin(), groups.end(), fits);
        if (group == groups.end())
            group = groups.insert(groups.end(), std::vector<size_t>{});
        group->push_back(i);
    }
    for (const Placed& p : placed)
        map.SetBuilding(-1, p.cell.x, p.cell.y);
    // Groups finish out of cell order, so results are stored by index.
    sight.lots.resize(placed.size());
    for (const std::vector<size_t>& group : groups) {
        for (size_t i : group)
            map.SetBuilding(placed[i].picture, placed[i].cell.x, placed[i].cell.y);
        const Picture whole = DrawWholeBoard(&map);
        for (size_t i : group) {
            const Placed& p = placed[i];
            sight.lots[i] = MeasureLot(p.cell, *p.image, whole, p.left, p.top);
            map.SetBuilding(-1, p.cell.x, p.cell.y);
        }
    }
    for (const Placed& p : placed)
        map.SetBuilding(p.picture, p.cell.x, p.cell.y);
    // Either band below the limit is enough to list the lot; exactly half still passes.
    for (const LotView& view : sight.lots)
        if (view.roof < kShownEnough || view.front < kShownEnough)
            sight.hidden.push_back(view);
    return sight;
}

} // namespace MapView
