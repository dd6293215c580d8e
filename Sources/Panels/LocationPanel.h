// The meeting with the heroine on the board as a full-screen scene: a
// backdrop that fits the place (the kind of site beside the meeting cell),
// the heroine's picture over it and one line she says with her voice.
#pragma once

#include <cstdint>

#include "Panels/Panel.h"

struct MAPCELL;

// Sprites of the events pack (images of the sprite pack 1): the random
// backdrops 33-38, the sites' backdrops, and the heroines 45-48.
constexpr int32_t kMeetingRandomBackdrop = 33;
constexpr int32_t kMeetingHeroines = 45;
// The heroine's meeting lines of her own pack, 754-758.
constexpr uint32_t kMeetingFirstLine = 754;
constexpr int32_t kMeetingLines = 5;

// The backdrop for the site beside a meeting: by the cell's type (word 2),
// its highest level (types 7 and 8) or its first level's kind (type 12),
// and for a site of type 0 by its layer-0 class (4 mini-game, 5 shop, 6
// bank); -1 where the random backdrop stays.
int32_t MeetingBackdrop(const MAPCELL& cell, int32_t tileClass);

class LOCATIONPANELOBJ : public PANELOBJ {
public:
    LOCATIONPANELOBJ(uint32_t x, uint32_t y);

    // The backdrop and the heroine's sprite, then the base's opening.
    int Open(PLAYEROBJ* player) override;
    int Close() override { return PANELOBJ::Close(); }
    // The panel picture comes up as the scene shows, then the base's run.
    int Run() override;
    void Activate() override {}
    // The heroine's line; 1, so the panel closes after it.
    int Process() override;

    // The heroine's number 0-3; -1 without a heroine of one of them.
    static int32_t GetHeroinePicture();
    int32_t GetBackdrop() const { return backdrop; }
    int32_t GetHeroineSprite() const { return heroineSprite; }

private:
    PLAYEROBJ* player = nullptr;
    PLAYEROBJ* playerCopy = nullptr;
    uint32_t cellX = 0;
    uint32_t cellY = 0;
    int32_t backdrop = -1;
    int32_t heroineSprite = -1;
};
