/*
 * Sells at most one of ten goods drawn at random for each visit. Open reads the player's money,
 * draws the goods and prepares their pictures out of sight; Run brings them into view and greets
 * the player; Process then handles a frame of input at a time and returns 1 when the shop is to
 * close. The chosen cell in selected leads to a good through goods, and that good leads to its
 * price through prices. Both ways of leaving return 1, so the bought flag alone tells a purchase
 * from a plain exit.
 */
#include "Tools/GoodsShop.h"

#include <bit>

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "Panels/MessageWindow.h"
#include "Panels/PanelPictures.h"
#include "Players/Player.h"

namespace {

// Indexed by the good's number, which also selects its picture: good 33 costs 30000 and has
// picture 405 + 33 = 438.
constexpr float kGoodsPrices[kGoodsCount] = {
    10,   100,  200,  300,  600,  1000, 2000, 4000, 5000,  20000, 500,  1000, 2000, 3000,
    5000, 10,   500,  800,  2000, 100,  300,  1000, 2000,  5000,  9000, 20,   200,  300,
    500,  600,  1000, 2000, 4000, 30000, 300, 500,  1500,  4000,  5000, 8000, 10000, 40000,
};

bool ValidCell(int32_t cell)
{
    return cell >= 0 && cell < kShopCells;
}

} // namespace

// Columns stand 44 apart and rows 53. With the offsets, the good of cell 0 is drawn at (323, 339)
// and its cursor at (319, 335), 4 pixels up and to the left.
const GOODSCELL gGoodsGrid[kShopCells] = {
    {23, 34}, {67, 34}, {111, 34}, {155, 34}, {199, 34}, {23, 87}, {67, 87}, {111, 87}, {155, 87}, {199, 87},
};

float GoodsPrice(int32_t good)
{
    return good >= 0 && good < kGoodsCount ? kGoodsPrices[good] : 0.0f;
}

// Directions pressed together are applied in turn, each to the result of the one before: left and
// down from cell 0 give 9, then 4. Up from 2 and down from 2 both lead to 7, as there are two
// rows. A left or right step also brings a number outside 0 to 9 back onto the shelf.
int32_t MoveGoodsSelection(int32_t s, uint32_t directions)
{
    if ((directions & PAD_LEFT) != 0)
        s = s <= 0 ? 9 : (s > 9 ? 9 : s - 1);
    if ((directions & PAD_RIGHT) != 0)
        s = s >= 9 ? 0 : (s < 0 ? 0 : s + 1);
    if ((directions & PAD_UP) != 0)
        s = s - kShopColumns >= 0 ? s - kShopColumns : s + kShopColumns;
    if ((directions & PAD_DOWN) != 0)
        s = s + kShopColumns <= 9 ? s + kShopColumns : s - kShopColumns;
    return s;
}

// The shop keeps its own copy of the prices, which ShowGood and Process read; GoodsPrice answers
// from the table.
GOODSSHOPOBJ::GOODSSHOPOBJ()
{
    for (int32_t g = 0; g < kGoodsCount; ++g)
        prices[g] = kGoodsPrices[g];
}

GOODSSHOPOBJ::~GOODSSHOPOBJ()
{
    DropInfo();
    FreePictures();
}

void GOODSSHOPOBJ::DropInfo()
{
    if (info != nullptr)
        info->Delete(1);
    info = nullptr;
}

// The cursor leaves the screen's list before its image is freed, or the screen would keep a
// pointer to freed memory. The pointers are cleared so that Close and the destructor can both come
// here.
void GOODSSHOPOBJ::FreePictures()
{
    if (gScreen != nullptr && cursor != nullptr)
        gScreen->RemoveObject(cursor);
    FreeImage(cursor);
    cursor = nullptr;
    for (IMAGE*& p : goodsPictures) {
        FreeImage(p);
        p = nullptr;
    }
}

int GOODSSHOPOBJ::Open(PLAYEROBJ* who)
{
    // Opened again: what the last opening made goes first.
    DropInfo();
    Release();
    FreePictures();
    PANELOBJ::Open(who);
    player = who;
    if (player != nullptr) {
        uint32_t raw[4];
        player->GetAccounts(raw);
        // GetAccounts gives the bits of floats in integer words, so they are reinterpreted, not
        // converted: 0x42C80000 becomes 100.0.
        for (int i = 0; i < 4; ++i)
            accounts[i] = std::bit_cast<float>(raw[i]);
    }
    purse = accounts[0];
    selected = 0;
    bought = 0;

    for (int i = 0; i < kPanelSprites; ++i) {
        auto* sprite = new SPRITEOBJ(gEventsPack, gSprite1Pack, kGoodsShopSprites[i], nullptr, 0);
        sprite->SetPos(0, 0);
        sprite->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
        sprites[i] = sprite;
        // Ticked by the screen before it draws them as well as by Run: what
        // has not played back when the shop has closed plays out of sight
        // in the frames that follow (the buyer's line), not standing over
        // the board.
        if (gScreen != nullptr)
            gScreen->AddObject(-1, sprite, SLOT_SPRITE | SLOT_TICK_FIRST);
    }

    for (int i = 0; i < kShopCells; ++i) {
        int32_t good = 0;
        bool taken = true;
        // A good already on the shelf is drawn again. Only the cells before i are compared, since
        // later ones may still hold goods of the last opening. The loop can end only while there
        // are at least as many goods as cells, here 42 for 10.
        while (taken) {
            good = RandomBelow(kGoodsCount);
            taken = false;
            for (int j = 0; j < i; ++j)
                taken = taken || goods[j] == good;
        }
        goods[i] = good;
        goodsPictures[i] = LoadImage(gSprite2Pack, kGoodsFirstPicture + static_cast<uint32_t>(good));
    }

    cursor = LoadImage(gSprite2Pack, kGoodsCursorPicture);
    MovePicture(cursor, kCursorAwayX, kCursorAwayY);
    if (gScreen != nullptr && cursor != nullptr)
        gScreen->AddObject(-1, cursor, SLOT_SHOWN);

    // All ten goods are drawn into one transparent picture, so that Run can show the whole shelf
    // by setting a single y to 0.
    picture = TransparentPicture(640, 480, IMAGE_KEYED);
    for (int i = 0; i < kShopCells; ++i)
        DrawPictureAt(goodsPictures[i], picture, gGoodsGrid[i].x + kGoodsOffsetX, gGoodsGrid[i].y + kGoodsOffsetY);
    MovePicture(picture, 0, kPanelGoneY);
    if (picture != nullptr) {
        // Over the cursor, whose frame shows around the good.
        if (gScreen != nullptr)
            gScreen->AddObject(-1, picture, SLOT_SHOWN);
        UpdateImageCopy(picture);
    }
    if (cursor != nullptr)
        UpdateImageCopy(cursor);
    return 1;
}

int GOODSSHOPOBJ::Close()
{
    DropInfo();
    PANELOBJ::Close();
    FreePictures();
    return 1;
}

int GOODSSHOPOBJ::Run()
{
    // The shelf, greeting and cursor are settled before the base's run, which follows in every
    // state.
    if (runState == PANEL_SHOWING) {
        if (picture != nullptr)
            picture->y = 0;
        if (player != nullptr)
            player->ShowMessage(kShopGreetingLine, nullptr, kShopLayer, 0);
        ShowGood(selected);
    } else if (runState == PANEL_CLOSING) {
        MovePicture(cursor, kCursorAwayX, kCursorAwayY);
    }
    return PANELOBJ::Run();
}

// The cursor follows cell but the description follows selected, so selected has to be set to the
// same cell before the call, as Run and Process do. A cell off the shelf closes the description
// and leaves the cursor where it was.
void GOODSSHOPOBJ::ShowGood(int32_t cell, int32_t, int32_t)
{
    DropInfo();
    if (!ValidCell(cell))
        return;
    MovePicture(cursor, gGoodsGrid[cell].x + kCursorOffsetX, gGoodsGrid[cell].y + kCursorOffsetY);
    if (player != nullptr)
        info = player->ShowGoodsInfo(1, nullptr, kShopLayer, goods[selected], prices[goods[selected]]);
}

int GOODSSHOPOBJ::Process()
{
    // Nobody to shop: the shop closes as left without a purchase.
    if (controller == nullptr)
        return 1;
    uint32_t freshButtons = 0, freshDirections = 0;
    const uint32_t heldButtons = controller->ReadButtons(&freshButtons);
    controller->ReadDirections(&freshDirections);
    // One cell a press: a held direction does not run on over the shelf.
    if (freshDirections != 0 && heldButtons == 0) {
        selected = MoveGoodsSelection(selected, freshDirections);
        ShowGood(selected);
    }
    if ((freshButtons & BUTTON_1) != 0) {
        DropInfo();
        const int32_t good = goods[selected];
        // A purse equal to the price is enough. If the player declines, the shop stays open, with
        // the description closed until the selection moves.
        if (purse >= prices[good]) {
            if (player == nullptr || player->AskBuyGoods(1, nullptr, kShopLayer, good) == 0)
                return 0;
            player->SetGift(good);
            // A price leaves the game: a pay-out through the money seam,
            // kept within the limits and shown beside the portrait.
            purse -= player->PayOut(prices[good]);
            player->ClampMoney();
            // The screen is presented after the payment and before the farewell is shown.
            if (gScreen != nullptr)
                gScreen->Present();
            player->ShowMessage(kShopFarewellLine, nullptr, kShopLayer, 0);
            bought = 1;
            return 1;
        }
        if (player != nullptr)
            player->ShowMessage(kShopPoorLine, nullptr, kShopLayer, 0);
    }
    // A first button that met too little money falls through to here, so both buttons pressed in
    // one frame show the refusal and then leave.
    if ((freshButtons & BUTTON_2) != 0) {
        DropInfo();
        if (player != nullptr)
            player->ShowMessage(kShopFarewellLine, nullptr, kShopLayer, 0);
        return 1;
    }
    return 0;
}
