// The animations on owned cells: a building going up, a building changing
// or going, a site striking another lot, and the money shown over a
// character's cell. Every wait for a sprite's event gives up after
// kCellWaitSteps steps and goes on as if the event had come, so data
// without the event cannot hold the game.
#include <cstdlib>
#include <string>

#include "GameSupport/WaitSteps.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "Map/Map.h"
#include "Panels/DigitCounter.h"
#include "Panels/ModalStep.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/Values.h"

namespace {

constexpr uint32_t kHouseLot = 12;
constexpr int32_t kEventSwap = 111;
constexpr int32_t kBonusSequence = 98;
constexpr int32_t kEffectDepthBias = 9;
// Glyph sets of the amount shown over a cell: fees and losses, gains.
constexpr int32_t kLossGlyphs = 5;
constexpr int32_t kGainGlyphs = 3;
constexpr int32_t kStep[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

int32_t RoadSideOne(int32_t x, int32_t y)
{
    return gMap->GetRoadSide(x, y) == kDirDown ? 1 : 0;
}

// A sprite of the building pack on the cell, played once and holding its
// last frame, on the board until the caller takes it off.
MAPSPRITEOBJ* CellSprite(int32_t sequence, int32_t x, int32_t y)
{
    auto* sprite = new MAPSPRITEOBJ(gBuildingPack, gBuildingPack, sequence, gCanvas, SPRITE_LAZYIMAGES);
    sprite->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
    int32_t ox = 0, oy = 0;
    gMap->GetViewOrigin(&ox, &oy);
    sprite->Place(x, y, 0, ox, oy);
    gMap->AddSprite(sprite);
    return sprite;
}

void EndCellSprite(MAPSPRITEOBJ* sprite)
{
    gMap->RemoveSprite(sprite);
    delete sprite;
}

// Modal steps until the sprite reports code (or its end, which stands for
// any code it never reached); true when the end came.
bool WaitCellEvent(MAPSPRITEOBJ* sprite, int32_t code)
{
    for (int step = 0; step < kCellWaitSteps; ++step) {
        ModalStep();
        const int32_t event = sprite->TakeEvent();
        if (event == SPRITE_EVENT_END)
            return true;
        if (event == code)
            return false;
    }
    NoteWaitPastBound();
    return false;
}

void WaitCellEnd(MAPSPRITEOBJ* sprite)
{
    WaitCellEvent(sprite, SPRITE_EVENT_END);
}

// A one-shot sprite handed to the board, which deletes it at its end, and
// counted busy until then.
void AddOneShot(MAPSPRITEOBJ* sprite)
{
    gMap->AddSprite(sprite);
    gMap->AdoptSprite(sprite);
    gMap->AddBusyFor(sprite);
}

// A one-shot sprite or pop-up played once on the cell, facing 3, with the
// current view origin, handed to the board and counted busy.
void PlaceOnCell(MAPSPRITEOBJ* sprite, int32_t x, int32_t y)
{
    int32_t vx = 0, vy = 0;
    gMap->GetViewOrigin(&vx, &vy);
    sprite->SetPlayMode(SPRITE_ONCE);
    sprite->Place(x, y, 0, vx, vy);
    sprite->SetFacing(3);
    AddOneShot(sprite);
}

} // namespace

void SparkleOnCell(int32_t sequence, int32_t x, int32_t y)
{
    OneShotOnCell(gToolsPack, sequence, x, y);
}

void OneShotOnCell(ARCHIVEOBJ* sequences, int32_t sequence, int32_t x, int32_t y)
{
    if (gMap == nullptr)
        return;
    // Load flag 2 as the walk has always made its sparkles.
    auto* sprite = new MAPSPRITEOBJ(sequences, gSprite1Pack, sequence, gCanvas, 2);
    PlaceOnCell(sprite, x, y);
}

void PopUpOnCell(const std::string& text, int32_t glyphSet, int32_t x, int32_t y, int32_t raise)
{
    if (gMap == nullptr)
        return;
    auto* popUp = new FLOATTEXTOBJ(gFontsPack, text.c_str(), gCanvas, 0, glyphSet, 0);
    popUp->SetAnchor(40, -60 - raise);
    PlaceOnCell(popUp, x, y);
}

int32_t MoneyAnimation(float amount, float cash)
{
    const float a = std::fabs(amount);
    if (a > 0.5f * cash)
        return a < 10000.0f ? 98 : 99;
    if (a > 0.3f * cash)
        return 98;
    if (a >= 0.1f * cash)
        return 97;
    return 96;
}

void PLAYEROBJ::PlayBuildAnimation(int32_t x, int32_t y, uint32_t level, int32_t)
{
    const MAPCELL* cell = gMap != nullptr ? gMap->GetCell(x, y) : nullptr;
    if (cell == nullptr)
        return;
    PlaySfx(level < 2 ? 17 : 18);
    const auto l = static_cast<int32_t>(level);
    int32_t sequence = l;
    switch (cell->type) {
    case 7: sequence = 2 * l; break;
    case 8: sequence = 2 * l + 6; break;
    case 9: sequence = 12; break;
    case 10: sequence = 14; break;
    case 11: sequence = 16; break;
    case 12: sequence = 2 * l + 18; break;
    default: break;
    }
    MAPSPRITEOBJ* sprite = CellSprite(sequence + RoadSideOne(x, y), x, y);
    gMap->SetBuilding(-1, x, y);
    gMap->Redraw(0);
    WaitCellEnd(sprite);
    EndCellSprite(sprite);
}

void PLAYEROBJ::PlayCellChangeAnimation(int32_t x, int32_t y, int32_t newImage)
{
    const MAPCELL* cell = gMap != nullptr ? gMap->GetCell(x, y) : nullptr;
    if (cell == nullptr)
        return;
    MAPSPRITEOBJ* sprite = CellSprite(cell->level < 2 ? 38 : 25, x, y);
    const bool ended = WaitCellEvent(sprite, kEventSwap);
    gMap->SetBuilding(newImage, x, y);
    gMap->Redraw(0);
    if (!ended)
        WaitCellEnd(sprite);
    EndCellSprite(sprite);
}

int PLAYEROBJ::StrikeCell(int32_t ownX, int32_t ownY, uint32_t, uint32_t ownType, int32_t targetX,
                          int32_t targetY, int32_t whole)
{
    MAPCELL* own = gMap != nullptr ? gMap->GetCell(ownX, ownY) : nullptr;
    MAPCELL* target = gMap != nullptr ? gMap->GetCell(targetX, targetY) : nullptr;
    if (own == nullptr || target == nullptr)
        return 1;
    int32_t sequence = 26;
    if (ownType == 10)
        sequence = 28;
    else if (ownType == 11)
        sequence = 30 + 2 * static_cast<int32_t>(index < kPlayerCount ? index : 0);
    MAPSPRITEOBJ* sprite = CellSprite(sequence + RoadSideOne(ownX, ownY), ownX, ownY);
    if (ownType == 11) {
        gMap->SetBuilding(-1, ownX, ownY);
        gMap->Redraw(0);
    }
    WaitCellEnd(sprite);
    EndCellSprite(sprite);
    if (ownType == 11)
        gMap->SetBuilding(own->picture, ownX, ownY);

    PLAYEROBJ* owner = target->owner;
    if (target->level > 0 && whole == 0) {
        const int32_t picture = LowerLevel(owner, *target, targetX, targetY);
        PlayCellChangeAnimation(targetX, targetY, picture);
        target->picture = picture;
        if (OWNEDCELL* node = owner != nullptr ? owner->FindOwnedCell(targetX, targetY) : nullptr) {
            node->image = picture;
            node->level = target->level;
            for (int i = 0; i < 3; ++i)
                node->kinds[i] = target->kinds[i];
        }
    } else {
        if (owner != nullptr)
            owner->RemoveOwnedCell(targetX, targetY);
        PlayCellChangeAnimation(targetX, targetY, -1);
        gMap->FreeHouseSlot(targetX, targetY);
        ClearLot(*target);
    }
    gMap->Redraw(1);
    return 1;
}

void ClearLotOnBoard(PLAYEROBJ* player, int32_t x, int32_t y)
{
    if (gMap == nullptr)
        return;
    player->PlayCellChangeAnimation(x, y, -1);
    gMap->FreeHouseSlot(x, y);
    gMap->SetBuilding(-1, x, y);
    gMap->Redraw(1);
    if (MAPCELL* cell = gMap->GetCell(x, y)) {
        ClearLot(*cell);
        cell->sprite = nullptr;
    }
}

void PLAYEROBJ::PlayBonusEffect(int32_t forward)
{
    if (gMap == nullptr)
        return;
    auto* sprite = new MAPSPRITEOBJ(gAnimePack, gSprite1Pack, kBonusSequence, gCanvas, SPRITE_LAZYIMAGES);
    sprite->SetDepthBias(kEffectDepthBias);
    sprite->SetPlayMode(SPRITE_ONCE);
    sprite->SetDirection(forward != 0 ? 1 : 0);
    sprite->Rewind(forward != 0 ? 0 : 1);
    sprite->SetShift(0, -20);
    int32_t ox = 0, oy = 0;
    gMap->GetViewOrigin(&ox, &oy);
    sprite->Place(currentCell[0], currentCell[1], 0, ox, oy);
    AddOneShot(sprite);
    WaitMapIdle();
    WaitMapIdle();
}

int PLAYEROBJ::ShowCellAmount(int32_t mode, float amount, int32_t direction, int32_t)
{
    if (gMap == nullptr)
        return 0;
    int32_t ox = 0, oy = 0;
    gMap->GetViewOrigin(&ox, &oy);
    // The size of the amount, whole and within 32 bits.
    const int64_t whole = SaturatingTrunc(amount);
    const std::string text = std::to_string(static_cast<int32_t>(std::min<int64_t>(std::llabs(whole), INT32_MAX)));
    auto* shown = new FLOATTEXTOBJ(gFontsPack, text.c_str(), gCanvas, 0, amount < 0.0f ? kLossGlyphs : kGainGlyphs, 0);
    shown->SetPlayMode(SPRITE_ONCE);
    shown->SetAnchor(40, -60);
    shown->SetFacing(1);
    shown->Place(currentCell[0], currentCell[1], 0, ox, oy);
    AddOneShot(shown);
    if (mode == 1) {
        auto* effect = new MAPSPRITEOBJ(gAnimePack, gSprite1Pack, MoneyAnimation(amount, cash), gCanvas,
                                        SPRITE_LAZYIMAGES);
        effect->SetFacing(direction);
        effect->SetDepthBias(kEffectDepthBias);
        effect->SetPlayMode(SPRITE_ONCE);
        effect->SetShift(0, -20);
        effect->Place(currentCell[0], currentCell[1], 0, ox, oy);
        AddOneShot(effect);
    }
    // The building beside the cell in that direction is put back once the
    // amount has been shown.
    int32_t nx = -1, ny = -1, tag = -1;
    if (direction >= 0 && direction <= 3) {
        nx = currentCell[0] + kStep[direction][0];
        ny = currentCell[1] + kStep[direction][1];
        tag = gMap->GetTileTag(nx, ny);
    }
    WaitMapIdle();
    if (tag != -1)
        gMap->SetBuilding(tag, nx, ny);
    WaitMapIdle();
    return 0;
}
