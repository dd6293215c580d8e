// The status panel: the full-screen record of a player that a human opens
// from the command menu. Four pages (attributes and money; plots by type and
// level; houses by kind; the profile and the standing with the heroine) of
// one of the four players at a time: up and down turn the pages, left and
// right change the player, a new press of any button closes it. It reads
// the owner's controller, which the turn loop polls.
#pragma once

#include <cstdint>

#include "Panels/Panel.h"

// The opening sprites of the interface pack (images of the sprite pack 1)
// by the owner's index; the closing one is 8 + the shown player.
constexpr int32_t kStatusOpenings[5] = {8, 9, 10, 11, 18};
constexpr uint32_t kStatusPages = 4;
constexpr int32_t kStatusWidth = 500;
constexpr int32_t kStatusHeight = 450;
// Display slots.
constexpr int32_t kStatusBadgeSlot = 6;
constexpr int32_t kStatusBackdropSlot = 7;
constexpr int32_t kStatusOpeningSlot = 8;
constexpr int32_t kStatusPictureSlot = 9;
constexpr int32_t kStatusMarkerSlot = 37;
// Sounds: closing, another player, another page.
constexpr int32_t kStatusCloseSound = 4;
constexpr int32_t kStatusPlayerSound = 5;
constexpr int32_t kStatusPageSound = 6;
// Pictures of the sprite pack 2.
constexpr uint32_t kStatusHeadingA = 340;   // + player, at (92, 36)
constexpr uint32_t kStatusHeadingB = 344;   // + player, at (61, 60)
constexpr uint32_t kStatusBadges = 348;     // + player
constexpr uint32_t kStatusTitleFrame = 352;
constexpr uint32_t kStatusBackdrop = 353;
constexpr uint32_t kStatusTabs = 354;
constexpr uint32_t kStatusMarker = 272;
constexpr uint32_t kStatusTitles[kStatusPages] = {339, 697, 698, 699};
constexpr uint32_t kStatusLabels = 628;     // 628..665
constexpr uint32_t kStatusLabelCount = 38;
constexpr uint32_t kStatusGifts = 405;      // + goods index
constexpr uint32_t kStatusGiftCount = 42;
constexpr uint32_t kStatusProfile = 987;
constexpr uint32_t kStatusBarFrame = 355;
constexpr uint32_t kStatusBarColumn = 356;
// Where the badge, the backdrop and the page marker stand.
constexpr int32_t kStatusBadgeX = 125, kStatusBadgeY = 80;
constexpr int32_t kStatusBackdropX = 71, kStatusBackdropY = 70;
constexpr int32_t kStatusMarkerX = 65;
constexpr int32_t kStatusMarkerY[kStatusPages] = {213, 259, 304, 350};
// The dim colour of the choices a player did not make.
constexpr uint32_t kStatusDimColour = 1973790;

class STATUSPANELOBJ : public PANELOBJ {
public:
    STATUSPANELOBJ() = default;
    ~STATUSPANELOBJ() override;

    // The pictures and the opening of the player's seat; shows the player
    // (the heroine shows seat 0) from page 0.
    int Open(PLAYEROBJ* player) override;
    // Every picture off the screen and freed, then the base's.
    int Close() override;
    // One frame of the controller; 1 to close.
    int Process() override;

    // The page of the shown player, drawn whole.
    void DrawPage();
    void DrawMoneyPage();
    void DrawSecondPage();
    void DrawThirdPage();
    void DrawFourthPage();
    // The bar of a value against its maximum at (x, y); its length.
    int32_t DrawBar(int32_t x, int32_t y, int32_t value, int32_t maximum);

    uint32_t GetPage() const { return page; }
    uint32_t GetShownPlayer() const { return shown; }
    IMAGE* GetBadge(uint32_t p) const { return p < 4 ? badges[p] : nullptr; }
    IMAGE* GetBackdrop() const { return backdrop; }
    IMAGE* GetMarker() const { return marker; }

private:
    // Picture 628 + i of the row labels (null outside them).
    IMAGE* Label(uint32_t n) const;
    void Draw(IMAGE* part, int32_t x, int32_t y);
    void Number(int32_t value, int32_t x, int32_t y);
    void FreePictures();

    uint32_t redraw = 0;
    uint32_t page = 0;
    uint32_t shown = 0;
    IMAGE* blank = nullptr;
    IMAGE* headingsA[4] = {};
    IMAGE* headingsB[4] = {};
    IMAGE* badges[4] = {};
    IMAGE* titleFrame = nullptr;
    IMAGE* backdrop = nullptr;
    IMAGE* tabs = nullptr;
    IMAGE* marker = nullptr;
    IMAGE* titles[kStatusPages] = {};
    IMAGE* labels[kStatusLabelCount] = {};
    IMAGE* gifts[kStatusGiftCount] = {};
    IMAGE* profile = nullptr;
    IMAGE* barFrame = nullptr;
    IMAGE* barColumn = nullptr;
};
