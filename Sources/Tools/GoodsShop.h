// The goods shop: a full-screen panel on which a human player picks one of
// ten goods on a shelf of five columns and two rows, sees its description
// and price, and may buy it as the gift for the weekend date. The shop state
// makes it, opens it for the character, runs it each frame until it reports
// the end, reads the bought flag, closes and deletes it. A purchase closes
// the shop: at most one good a visit.
#pragma once

#include <cstdint>

#include "Panels/Panel.h"

class MESSAGEWINDOWOBJ;

constexpr int32_t kGoodsCount = 42;
constexpr int kShopCells = 10;
constexpr int kShopColumns = 5;
// The opening sprites of the events pack, with images of the sprite pack 1:
// the hall, the shelf and the sign the bank shares.
constexpr int32_t kGoodsShopSprites[kPanelSprites] = {15, 50, 59};
// Pictures of the sprite pack 2: good g is 405 + g; the cursor's frame.
constexpr uint32_t kGoodsFirstPicture = 405;
constexpr uint32_t kGoodsCursorPicture = 696;
// Goods and cursor stand at a grid cell's place plus these offsets.
constexpr int32_t kGoodsOffsetX = 300;
constexpr int32_t kGoodsOffsetY = 305;
constexpr int32_t kCursorOffsetX = 296;
constexpr int32_t kCursorOffsetY = 301;
// The cursor's place while the shelf is not shown.
constexpr int32_t kCursorAwayX = 640;
constexpr int32_t kCursorAwayY = 480;
// Lines of string pack 0: the greeting, the farewell, too little money.
constexpr uint32_t kShopGreetingLine = 145;
constexpr uint32_t kShopFarewellLine = 146;
constexpr uint32_t kShopPoorLine = 191;
constexpr int32_t kShopLayer = 60;

struct GOODSCELL {
    int32_t x;
    int32_t y;
};
// The grid's cells 0-9: columns of cells i mod 5, rows 0-4 and 5-9.
extern const GOODSCELL gGoodsGrid[kShopCells];

// A good's fixed price (no price index, no discount); 0 for no good.
float GoodsPrice(int32_t good);
// The cell a newly pressed direction leads to: left and right run through
// the ten cells in a row (4 to 5, 9 to 0), up and down switch rows.
int32_t MoveGoodsSelection(int32_t selected, uint32_t directions);

class GOODSSHOPOBJ : public PANELOBJ {
public:
    GOODSSHOPOBJ();
    ~GOODSSHOPOBJ() override;

    // Ten different goods drawn, their pictures on the shelf, the cursor
    // away, the opening sprites; 1.
    int Open(PLAYEROBJ* player) override;
    // The window, the base's pictures and sprites, the goods and the cursor
    // freed; 1.
    int Close() override;
    // The greeting and the first description once the shelf shows, the
    // cursor away while closing, then the base's run.
    int Run() override;
    void Activate() override {}
    // One frame of shopping; 1 to close.
    int Process() override;
    // The cursor on the cell and its description open.
    void ShowGood(int32_t cell, int32_t unused1 = 0, int32_t unused2 = 0);

    uint32_t GetBought() const { return bought; }
    int32_t GetSelected() const { return selected; }
    int32_t GetGood(int32_t cell) const { return cell >= 0 && cell < kShopCells ? goods[cell] : -1; }
    float GetPurse() const { return purse; }
    IMAGE* GetCursor() const { return cursor; }
    MESSAGEWINDOWOBJ* GetInfoWindow() const { return info; }

private:
    void DropInfo();
    void FreePictures();

    float accounts[4] = {};
    float purse = 0.0f;
    float prices[kGoodsCount] = {};
    int32_t selected = 0;
    IMAGE* goodsPictures[kShopCells] = {};
    IMAGE* cursor = nullptr;
    int32_t goods[kShopCells] = {};
    PLAYEROBJ* player = nullptr;
    MESSAGEWINDOWOBJ* info = nullptr;
    uint32_t bought = 0;
};
