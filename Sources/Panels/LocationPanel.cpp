/*
 * Stages the meeting scene in the steps of a panel. Open picks the backdrop and the heroine's
 * picture and makes their sprites, with an empty full-size panel picture parked out of view; Run
 * brings that picture in once the panel is showing, and Process has the player object show one
 * random line. The cell given to the constructor is used in Open to look for a neighbouring site.
 */
#include "Panels/LocationPanel.h"

#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "Map/Map.h"
#include "Panels/PanelPictures.h"
#include "Panels/ReportParts.h"
#include "Players/Player.h"

namespace {

// The layer of the heroine's line.
constexpr int32_t kMeetingLineLayer = 60;

int32_t RandomBackdrop()
{
    return kMeetingRandomBackdrop + RandomUpTo(6);
}

} // namespace

// Types 7 and 8 add the level to a base, so type 8 at level 1 gives 28; type 12 with kind 1 to 6
// gives 39 to 44. Values out of range answer -1, which leaves the caller's backdrop alone, whereas
// type 0 with another tile class makes a random choice of its own.
int32_t MeetingBackdrop(const MAPCELL& cell, int32_t tileClass)
{
    switch (cell.type) {
    case 0:
        // The facilities are tile classes; the type word never holds them.
        return tileClass == 4 ? 23 : tileClass == 5 ? 26 : tileClass == 6 ? 24 : RandomBackdrop();
    case 7:
        return cell.level <= 2 ? 30 + static_cast<int32_t>(cell.level) : -1;
    case 8:
        return cell.level <= 2 ? 27 + static_cast<int32_t>(cell.level) : -1;
    case 9:
    case 10:
    case 11:
        return 25;
    case 12:
        return cell.kinds[0] >= 1 && cell.kinds[0] <= 6 ? 38 + static_cast<int32_t>(cell.kinds[0]) : -1;
    default:
        return -1;
    }
}

LOCATIONPANELOBJ::LOCATIONPANELOBJ(uint32_t x, uint32_t y) : cellX(x), cellY(y) {}

int32_t LOCATIONPANELOBJ::GetHeroinePicture()
{
    return gHeroine != nullptr && gHeroine->heroineNumber <= 3 ? static_cast<int32_t>(gHeroine->heroineNumber) : -1;
}

int LOCATIONPANELOBJ::Open(PLAYEROBJ* who)
{
    Release();
    const int32_t heroine = GetHeroinePicture();
    heroineSprite = heroine >= 0 ? kMeetingHeroines + heroine : -1;
    // The fallback is chosen first, so it stands when there is no map, no site beside the cell, or
    // no backdrop for the site.
    backdrop = RandomBackdrop();
    int32_t siteX = 0, siteY = 0;
    const auto x = static_cast<int32_t>(cellX), y = static_cast<int32_t>(cellY);
    if (gMap != nullptr && gMap->FindSiteBeside(x, y, &siteX, &siteY, 1) != 0) {
        const MAPCELL* cell = gMap->GetCell(siteX, siteY);
        const MAPTILE* tile = gMap->GetTile(siteX, siteY, 0);
        if (cell != nullptr) {
            // A missing tile counts as class 0, which for a site of type 0 means a random
            // backdrop.
            const int32_t chosen = MeetingBackdrop(*cell, tile != nullptr ? tile->cellClass : 0);
            if (chosen >= 0)
                backdrop = chosen;
        }
    }
    PANELOBJ::Open(who);
    player = playerCopy = who;
    sprites[0] = NewPanelSprite(gEventsPack, backdrop, -1);
    // Without a known heroine the scene has its backdrop only.
    if (heroineSprite >= 0)
        sprites[1] = NewPanelSprite(gEventsPack, heroineSprite, -1);
    picture = TransparentPicture(640, 480, IMAGE_KEYED);
    MovePicture(picture, 0, kPanelGoneY);
    if (gScreen != nullptr && picture != nullptr)
        gScreen->AddObject(-1, picture, SLOT_SHOWN);
    return 1;
}

int LOCATIONPANELOBJ::Run()
{
    // Done before the base's Run, so that the base already finds the picture in place.
    if (runState == PANEL_SHOWING && picture != nullptr)
        picture->y = 0;
    return PANELOBJ::Run();
}

int LOCATIONPANELOBJ::Process()
{
    // Without a player nothing is said, but the answer is still 1 and the panel does not wait.
    if (player != nullptr)
        player->ShowMessage(kMeetingFirstLine + static_cast<uint32_t>(RandomBelow(kMeetingLines)), nullptr,
                            kMeetingLineLayer, 1);
    return 1;
}
