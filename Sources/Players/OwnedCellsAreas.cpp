// Connected areas of cells: the flood fill that gathers them, the fee of a
// connected group of lots and the numbers floated over it, and the random
// target cell a striking site picks from the visible board.
#include <vector>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"
#include "Panels/DigitCounter.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/SaleStates.h"
#include "Players/Values.h"
#include "Shell/GameValues.h"

namespace {

// Glyph set of the lot numbers (the fees' colours).
constexpr int32_t kAreaNumberGlyphs = 5;

// GetSize fills w and h before the comparisons read them, because && runs from left to right. With
// no map, or when GetSize answers 0, every cell counts as off the board.
bool OnBoard(int32_t x, int32_t y)
{
    int32_t w = 0, h = 0;
    return gMap != nullptr && gMap->GetSize(&w, &h) != 0 && x >= 0 && y >= 0 && x < w && y < h;
}

// Binds a test to its two arguments. The bounds check comes first, so the test is not called with
// coordinates off the board.
struct TESTCALL {
    AREATEST2 test;
    void* argument1;
    intptr_t argument2;
    // Cells off the board belong to no area.
    bool operator()(int32_t x, int32_t y) const { return OnBoard(x, y) && test(x, y, argument1, argument2) != 0; }
};

// Adapts a three-argument test to the four-argument form. The pair it unpacks lives on
// CollectArea's stack, which is enough because the fill ends before CollectArea returns.
int PlainTest(int32_t x, int32_t y, void* call, intptr_t)
{
    const auto* plain = static_cast<const std::pair<AREATEST, void*>*>(call);
    return plain->first(x, y, plain->second);
}

float SitePrice(int32_t x, int32_t y)
{
    return static_cast<float>(LandPriceOfCode(gMap->GetSiteCode(x, y)));
}

float FeeFactor(uint32_t level)
{
    // Levels above 4 share the factor of level 4, so level 7 reads entry 4.
    return kAreaFeeFactors[level > 4 ? 4 : level];
}

// The area of the lot's owner and type from (x, y), in fill order.
void CollectLots(int32_t x, int32_t y, LISTOBJ& list, int32_t& count)
{
    const MAPCELL* cell = gMap->GetCell(x, y);
    count = 0;
    // Without an owner there is nothing to match, so the list stays empty and count stays 0.
    if (cell == nullptr || cell->owner == nullptr)
        return;
    uint8_t* marks = gMap->NewCellMap();
    if (marks == nullptr)
        return;
    PLAYEROBJ::CollectAreaEx(x, y, CellOwnerTypeTest, cell->owner, static_cast<intptr_t>(cell->type), &count,
                             marks, &list);
    MemFree(marks);
}

} // namespace

void FreeAreaList(LISTOBJ* list)
{
    // The head is read again each time round, and a node is unlinked before it is deleted. The
    // nodes must be AREANODEs made with new, as the fill makes them.
    while (LISTNODE* node = list->head) {
        list->Remove(node);
        delete static_cast<AREANODE*>(node);
    }
}

int32_t PLAYEROBJ::CollectArea(int32_t x, int32_t y, AREATEST test, void* argument, int32_t* count,
                               uint8_t* markMap, LISTOBJ* list)
{
    std::pair<AREATEST, void*> plain{test, argument};
    return CollectAreaEx(x, y, PlainTest, &plain, 0, count, markMap, list);
}

// The fill visits the cells as a recursive fill over row runs would (a
// cell, then the fills from above, below and the left, then on to the
// right while the test holds), but keeps its pending cells on a work list
// of its own, so a large area cannot exhaust the call stack.
int32_t PLAYEROBJ::CollectAreaEx(int32_t x, int32_t y, AREATEST2 test, void* argument1, intptr_t argument2,
                                 int32_t* count, uint8_t* markMap, LISTOBJ* list)
{
    const TESTCALL passes{test, argument1, argument2};
    // When the start cell fails, count is left as it was. The fill only adds to it, so the caller
    // sets it to zero beforehand.
    if (gMap == nullptr || !passes(x, y))
        return 0;
    enum Stage { kVisit, kAbove, kBelow, kLeft, kRight };
    struct FRAME {
        int32_t x, y;
        Stage stage;
    };
    std::vector<FRAME> work{{x, y, kVisit}};
    int32_t added = 0;
    while (!work.empty()) {
        // A copy, because push_back may move the vector's storage and leave top dangling.
        const FRAME f = work.back();
        FRAME& top = work.back();
        switch (f.stage) {
        case kVisit:
            // A cell reached again by another route is dropped here, so it is counted and listed
            // once and the fill comes to an end.
            if (gMap->IsCellFree(f.x, f.y, markMap) == 0) {
                work.pop_back();
                break;
            }
            gMap->MarkCell(f.x, f.y, markMap);
            if (count != nullptr)
                ++*count;
            ++added;
            if (list != nullptr) {
                auto* node = new AREANODE;
                node->x = static_cast<float>(f.x);
                node->y = static_cast<float>(f.y);
                list->Append(node);
            }
            top.stage = kAbove;
            break;
        case kAbove:
        case kBelow:
        case kLeft: {
            const int32_t nx = f.stage == kLeft ? f.x - 1 : f.x;
            const int32_t ny = f.stage == kAbove ? f.y - 1 : f.stage == kBelow ? f.y + 1 : f.y;
            // The next stage is stored before the push, while top is still valid. Once the pushed
            // cell's own fill is done, this frame resumes with the next direction.
            top.stage = static_cast<Stage>(f.stage + 1);
            if (passes(nx, ny))
                work.push_back({nx, ny, kVisit});
            break;
        }
        case kRight:
            if (passes(f.x + 1, f.y)) {
                // The frame is reused for the cell to the right, so a run along a row does not
                // deepen the work list: a frame at (3,5) becomes a visit of (4,5).
                top.x = f.x + 1;
                top.stage = kVisit;
            } else {
                work.pop_back();
            }
            break;
        }
    }
    return added;
}

int PLAYEROBJ::OwnsCellOfType(int32_t x, int32_t y, uint32_t type) const
{
    // A cell with a free road tile does not count as owned, whatever its record says.
    if (gMap == nullptr || gMap->GetFreeRoadTile(x, y, 0) != nullptr)
        return 0;
    const MAPCELL* cell = gMap->GetCell(x, y);
    return cell != nullptr && cell->owner == this && cell->type == type ? 1 : 0;
}

int CellOwnerTypeTest(int32_t x, int32_t y, void* owner, intptr_t type)
{
    return owner != nullptr ? static_cast<PLAYEROBJ*>(owner)->OwnsCellOfType(x, y, static_cast<uint32_t>(type)) : 0;
}

// A group's fee is the number of lots times the sum of each lot's factor times price. Three lots
// worth 10, 20 and 30 cost 3 * 60 = 180, while a lone lot worth 10 costs 10.
float GetAreaFee(int32_t x, int32_t y, int32_t* count)
{
    int32_t n = 0;
    float fee = 0.0f;
    const MAPCELL* cell = gMap != nullptr ? gMap->GetCell(x, y) : nullptr;
    if (cell != nullptr) {
        LISTOBJ list;
        CollectLots(x, y, list, n);
        // n is 0 for a cell without an owner and 1 for a lone lot. Both are charged for the cell
        // itself.
        if (n < 2) {
            fee = FeeFactor(cell->level) * SitePrice(x, y);
        } else {
            float sum = 0.0f;
            for (LISTNODE* node = list.head; node != nullptr; node = node->next) {
                const auto* lot = static_cast<AREANODE*>(node);
                const auto lx = static_cast<int32_t>(lot->x), ly = static_cast<int32_t>(lot->y);
                // GetCell needs no null check here: a cell is listed only after OwnsCellOfType has
                // found its record.
                sum += FeeFactor(gMap->GetCell(lx, ly)->level) * SitePrice(lx, ly);
            }
            fee = static_cast<float>(n) * sum;
        }
        FreeAreaList(&list);
    }
    if (count != nullptr)
        *count = n;
    return fee;
}

int32_t ShowAreaNumbers(int32_t x, int32_t y)
{
    if (gMap == nullptr || gMap->GetCell(x, y) == nullptr)
        return 0;
    LISTOBJ list;
    int32_t n = 0;
    CollectLots(x, y, list, n);
    // A lone lot gets no number, yet its count of 1 is still returned.
    if (n >= 2) {
        int32_t ox = 0, oy = 0;
        gMap->GetViewOrigin(&ox, &oy);
        int32_t i = 0;
        for (LISTNODE* node = list.head; node != nullptr; node = node->next, ++i) {
            const auto* lot = static_cast<AREANODE*>(node);
            const std::string text = std::to_string(i + 1);
            auto* number = new FLOATTEXTOBJ(gFontsPack, text.c_str(), gCanvas, 0, kAreaNumberGlyphs, 0);
            number->SetPlayMode(SPRITE_ONCE);
            number->SetAnchor(40, -20);
            number->SetFacing(2);
            // The delays grow in fill order: 10 for the first lot, 15 for the second, 20 for the
            // third.
            number->SetDelay(10 + 5 * i);
            number->Place(static_cast<int32_t>(lot->x), static_cast<int32_t>(lot->y), 0, ox, oy);
            gMap->AddSprite(number);
            gMap->AdoptSprite(number);
            gMap->AddBusyFor(number);
        }
    }
    FreeAreaList(&list);
    return n;
}

int FindVisibleTargetCell(uint32_t siteType, int32_t* x, int32_t* y)
{
    if (gMap == nullptr || siteType < 9 || siteType > 11)
        return 0;
    constexpr int kRows = 25;
    // Thirteen even rows of 9 cells and twelve odd rows of 8 make 117 + 96 = 213, so the limit
    // matches the cells scanned.
    constexpr size_t kMaxCandidates = 213;
    std::vector<std::pair<int32_t, int32_t>> candidates;
    int32_t ox = 0, oy = 0;
    gMap->GetViewOrigin(&ox, &oy);
    int32_t sx = ox, sy = oy;
    for (int row = 0; row < kRows; ++row) {
        if (row > 0) {
            // Row starts step in x and y by turns: row 1 starts at (ox+1, oy), row 2 at (ox+1,
            // oy+1), row 24 at (ox+12, oy+12).
            if (row % 2 == 1)
                ++sx;
            else
                ++sy;
        }
        const int cells = row % 2 == 0 ? 9 : 8;
        for (int c = 0; c < cells; ++c) {
            // Along a row x rises as y falls, so a screen row is a diagonal of the map.
            const int32_t cx = sx + c, cy = sy - c;
            if (cx < 0 || cy < 0)
                continue;
            const MAPCELL* cell = gMap->GetCell(cx, cy);
            if (cell != nullptr && StrikesCellType(siteType, cell->type) != 0 && candidates.size() < kMaxCandidates)
                candidates.emplace_back(cx, cy);
        }
    }
    // Returns before the draw, since there is nothing to choose from; x and y stay untouched.
    if (candidates.empty())
        return 0;
    const auto& chosen = candidates[static_cast<size_t>(RandomBelow(static_cast<int32_t>(candidates.size())))];
    *x = chosen.first;
    *y = chosen.second;
    return 1;
}
