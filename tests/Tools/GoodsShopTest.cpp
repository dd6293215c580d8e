// The goods shop on the default packs: the ten goods on the shelf, the
// hall's help naming the seat's buttons, the cursor's moves (one cell a
// press), a purchase at exactly the cash, too little or negative cash, a
// declined question, leaving with button 2, a gift replaced, and the price
// paid out through the money seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/ShopContent.h"
#include "Support/PulseController.h"
#include "GameSupport/Random.h"
#include "Players/Money.h"
#include "Panels/PanelPictures.h"
#include "Players/SpeechFixture.h"
#include "Support/HelpLines.h"
#include "Tools/GoodsShop.h"

namespace {

// The draws that put these goods on the shelf, in cell order.
std::vector<int> gShopDraws;
size_t gShopDrawAt = 0;
int ShopDraw()
{
    return gShopDrawAt < gShopDraws.size() ? gShopDraws[gShopDrawAt++] : 0;
}
void ShelfOf(const std::vector<int32_t>& goods)
{
    gShopDraws.clear();
    gShopDrawAt = 0;
    for (int32_t g : goods)
        gShopDraws.push_back((g * kRandMax + kGoodsCount - 1) / kGoodsCount);  // RandomBelow(42) = g
    SetRandomSource(ShopDraw);
}

// Goods 5 (1000), 9 (20000), 0 (10), 41 (40000), 14 (5000) on the top row,
// 33, 1 (100), 2, 3, 4 below.
const std::vector<int32_t> kShelf = {5, 9, 0, 41, 14, 33, 1, 2, 3, 4};

// The shelf's input comes in the shop's own frames; a window that polls
// reads its own list (a window's first poll is not read as a press), then
// button 1 every other poll.
class ShopPad final : public TestSupport::PulseController {
public:
    struct IN {
        uint32_t held = 0, fresh = 0, buttons = 0, newButtons = 0;
    };
    void Poll() override
    {
        IN in;
        std::deque<IN>& from = shelf ? frames : windows;
        if (!from.empty()) {
            in = from.front();
            from.pop_front();
        } else if (!shelf && (++windowPolls % 2) == 0) {
            in = {0, 0, BUTTON_1, BUTTON_1};
        }
        directions = in.held;
        newDirections = in.fresh;
        buttons = in.buttons;
        newButtons = in.newButtons;
        enabled = 1;
        if (onPoll)
            onPoll();
    }
    static IN Press(uint32_t direction) { return {direction, direction, 0, 0}; }
    static IN Button(uint32_t button) { return {0, 0, button, button}; }
    bool shelf = false;
    std::deque<IN> frames, windows;
    int windowPolls = 0;
    std::function<void()> onPoll;
};

class GoodsShopTest : public TestSupport::SpeechFixture {
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        buyer = gPlayers[0];
        buyer->SetController(&shopPad);
        shopPad.onPoll = [this] { Tick(33); };
        SetMoneyObserver(Record, this);
    }
    void TearDown() override
    {
        SetMoneyObserver(nullptr, nullptr);
        SetRandomSource(nullptr);
        shop.reset();
        SpeechFixture::TearDown();
    }
    static void Record(const MONEYEVENT& e, void* self) { static_cast<GoodsShopTest*>(self)->flows.push_back(e); }
    void Open(float cash)
    {
        buyer->cash = cash;
        ShelfOf(kShelf);
        shop = std::make_unique<GOODSSHOPOBJ>();
        ASSERT_EQ(shop->Open(buyer), 1);
        SetRandomSource(nullptr);
        flows.clear();
    }
    // Frames of the shop with the shelf's inputs until Run answers 1 (the
    // frames it took) or the inputs are used up and ten more frames passed
    // (-1); the voice clips and sounds made meanwhile go to heard.
    int Frames(std::vector<ShopPad::IN> shelfInputs, std::vector<ShopPad::IN> windowInputs = {})
    {
        shopPad.frames.assign(shelfInputs.begin(), shelfInputs.end());
        shopPad.windows.assign(windowInputs.begin(), windowInputs.end());
        Created();
        int idle = 0;
        for (int f = 1; f <= 400; ++f) {
            if (shop->GetRunState() == PANEL_OPEN) {
                shopPad.shelf = true;
                shopPad.Poll();
                shopPad.shelf = false;
                if (shopPad.frames.empty() && ++idle > 10)
                    break;
            }
            if (shop->Run() != 0)
                return f;
            for (int64_t c : Created())
                heard.push_back(c);
        }
        for (int64_t c : Created())
            heard.push_back(c);
        return -1;
    }
    // Open and shown (the greeting answered), nothing heard yet.
    void Shown(float cash)
    {
        Open(cash);
        Frames({});
        ASSERT_EQ(shop->GetRunState(), PANEL_OPEN);
        heard.clear();
    }
    bool Heard(uint32_t line) const
    {
        return std::count(heard.begin(), heard.end(), TestSupport::VoiceClipBytes(4, 0, static_cast<int32_t>(line) - 1)) >
               0;
    }

    ShopPad shopPad;
    PLAYEROBJ* buyer = nullptr;
    std::unique_ptr<GOODSSHOPOBJ> shop;
    std::vector<MONEYEVENT> flows;
    std::vector<int64_t> heard;
};

TEST_F(GoodsShopTest, TheShelfHoldsTenDifferentGoodsAtTheirPlaces)
{
    // Draws that repeat goods are drawn again.
    ShelfOf({3, 3, 3, 7, 3, 7, 0, 41, 41, 12, 5, 6, 8, 9, 10, 11});
    shop = std::make_unique<GOODSSHOPOBJ>();
    shop->Open(buyer);
    SetRandomSource(nullptr);
    const std::vector<int32_t> want = {3, 7, 0, 41, 12, 5, 6, 8, 9, 10};
    for (int c = 0; c < kShopCells; ++c)
        EXPECT_EQ(shop->GetGood(c), want[static_cast<size_t>(c)]) << c;
    // Any draws: ten different goods of 0-41.
    for (uint32_t seed : {1u, 2u, 77u}) {
        SeedRandom(seed);
        shop->Open(buyer);
        std::set<int32_t> goods;
        for (int c = 0; c < kShopCells; ++c)
            goods.insert(shop->GetGood(c));
        EXPECT_EQ(goods.size(), 10u);
        EXPECT_GE(*goods.begin(), 0);
        EXPECT_LT(*goods.rbegin(), kGoodsCount);
    }
    // Each good on the panel picture at its cell, the cursor away.
    for (int c = 0; c < kShopCells; ++c)
        EXPECT_TRUE(ShowsPicture(shop->GetPicture(), gSprite2Pack, kGoodsFirstPicture + shop->GetGood(c),
                                 gGoodsGrid[c].x + kGoodsOffsetX, gGoodsGrid[c].y + kGoodsOffsetY))
            << c;
    ASSERT_NE(shop->GetCursor(), nullptr);
    EXPECT_EQ(shop->GetCursor()->x, kCursorAwayX);
    EXPECT_EQ(shop->GetCursor()->y, kCursorAwayY);
    EXPECT_EQ(GoodsPrice(33), 30000.0f);
    EXPECT_EQ(GoodsPrice(41), 40000.0f);
    EXPECT_EQ(GoodsPrice(42), 0.0f);
}

// The shop's help names the seat's buttons as the README does, under its
// lines of what to do, and reads whole on screen while goods are shown.
TEST_F(GoodsShopTest, TheHelpNamesTheSeatsButtons)
{
    Shown(100000.0f);
    ASSERT_NE(shop->GetInfoWindow(), nullptr);
    gScreen->Present();
    const std::vector<uint16_t> frame = Pixels(gScreen->GetBackBuffer());
    const auto words = TestSupport::FindWords(frame, 640, 480, "Arrows: look at the goods");
    const auto buttons = TestSupport::FindWords(frame, 640, 480, DataBuilder::kShopButtonsHelp);
    ASSERT_GE(words.first, 0);
    EXPECT_GE(buttons.first, 0) << DataBuilder::kShopButtonsHelp;
    EXPECT_GT(buttons.second, words.second);
}

TEST_F(GoodsShopTest, EachPressMovesTheCursorOneCell)
{
    const struct {
        int32_t from;
        uint32_t direction;
        int32_t to;
    } moves[] = {
        {0, PAD_LEFT, 9}, {4, PAD_RIGHT, 5}, {9, PAD_RIGHT, 0}, {5, PAD_LEFT, 4}, {2, PAD_UP, 7},
        {7, PAD_DOWN, 2}, {7, PAD_UP, 2},   {2, PAD_DOWN, 7},  {-3, PAD_LEFT, 9}, {12, PAD_RIGHT, 0},
        {3, PAD_LEFT | PAD_DOWN, 7},
    };
    for (const auto& m : moves)
        EXPECT_EQ(MoveGoodsSelection(m.from, m.direction), m.to) << m.from << " " << m.direction;

    Shown(100000.0f);
    EXPECT_EQ(shop->GetSelected(), 0);
    ASSERT_NE(shop->GetInfoWindow(), nullptr) << "the first good's description";
    EXPECT_EQ(shop->GetCursor()->x, gGoodsGrid[0].x + kCursorOffsetX);
    // A direction held over many frames moves once; a new press once more.
    const ShopPad::IN held{PAD_RIGHT, 0, 0, 0};
    Frames({ShopPad::Press(PAD_RIGHT), held, held, held, held, held, ShopPad::Press(PAD_DOWN)});
    EXPECT_EQ(shop->GetSelected(), 6);
    EXPECT_EQ(shop->GetCursor()->x, gGoodsGrid[6].x + kCursorOffsetX);
    EXPECT_EQ(shop->GetCursor()->y, gGoodsGrid[6].y + kCursorOffsetY);
    // Not while a button is held.
    Frames({{PAD_LEFT, PAD_LEFT, BUTTON_2, 0}});
    EXPECT_EQ(shop->GetSelected(), 6);
    EXPECT_EQ(shop->GetRunState(), PANEL_OPEN);
}

// While a good's description is up (the window stays while the goods are
// looked at), the shop's help and the counter's top edge show whole: every
// pixel of the help's paper on the hall and the shelf, and the shelf's top
// rows, as the two pictures draw them at rest.
TEST_F(GoodsShopTest, TheDescriptionLeavesTheHelpAndTheCountersTopInSight)
{
    Shown(100000.0f);
    ASSERT_NE(shop->GetInfoWindow(), nullptr);
    gScreen->Present();
    const std::vector<uint16_t> frame = Pixels(gScreen->GetBackBuffer());
    IMAGE* backdrop = CreateImage(640, 480, gColorKey);
    auto hall = Load(gSprite1Pack, DataBuilder::kShopHallImage);
    auto shelf = Load(gSprite1Pack, DataBuilder::kShopShelfImage);
    ASSERT_NE(hall->image, nullptr);
    ASSERT_NE(shelf->image, nullptr);
    const int shelfTop = 480 - shelf->image->height;
    DrawPictureAt(hall->image, backdrop, 0, 0);
    DrawPictureAt(shelf->image, backdrop, 0, shelfTop);
    const std::vector<uint16_t> want = Pixels(backdrop);
    FreeImage(backdrop);
    const uint16_t paper = FileToNative(DataBuilder::FileRgb(30, 29, 25));
    int helpPixels = 0, helpHidden = 0, topHidden = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        const int y = static_cast<int>(i / 640);
        if (want[i] == paper) {
            ++helpPixels;
            helpHidden += frame[i] != paper ? 1 : 0;
        }
        if (y >= shelfTop && y < shelfTop + 8)
            topHidden += frame[i] != want[i] ? 1 : 0;
    }
    EXPECT_GT(helpPixels, 5000) << "no help on the hall or the shelf";
    EXPECT_EQ(helpHidden, 0) << "the description covers the help";
    EXPECT_EQ(topHidden, 0) << "the description covers the counter's top";
}

TEST_F(GoodsShopTest, APurchaseOrNoneAndWhatTheBuyerHears)
{
    using IN = ShopPad::IN;
    const IN one = ShopPad::Button(BUTTON_1), two = ShopPad::Button(BUTTON_2);
    const IN right = ShopPad::Press(PAD_RIGHT), down = ShopPad::Press(PAD_DOWN);
    struct SHOPCASE {
        const char* what;
        float cash;
        int32_t giftBefore;
        std::vector<IN> shelf, windows;
        bool closes;
        uint32_t bought;
        float cashAfter;
        int32_t giftAfter;
        std::vector<uint32_t> lines;  // heard (146 farewell, 191 too little money)
    };
    const SHOPCASE cases[] = {
        {"exactly the price", 1000, -1, {one}, {}, true, 1, 0, 5, {146}},
        {"a gift replaced", 5000, 7, {down, right, one}, {}, true, 1, 4900, 1, {146}},
        {"too little money", 500, -1, {right, one, two}, {}, true, 0, 500, -1, {191, 146}},
        {"negative cash", -5, 3, {right, right, one, two}, {}, true, 0, -5, 3, {191, 146}},
        {"declined", 5000, -1, {one}, {IN{}, right, one}, false, 0, 5000, -1, {}},
        {"button 2", 5000, -1, {two}, {}, true, 0, 5000, -1, {146}},
    };
    for (const SHOPCASE& c : cases) {
        SCOPED_TRACE(c.what);
        Shown(c.cash);
        buyer->SetGift(c.giftBefore);
        flows.clear();
        const int frames = Frames(c.shelf, c.windows);
        EXPECT_EQ(frames > 0, c.closes);
        EXPECT_EQ(shop->GetBought(), c.bought);
        EXPECT_FLOAT_EQ(buyer->cash, c.cashAfter);
        EXPECT_EQ(buyer->GetGift(), c.giftAfter);
        for (uint32_t line : {146u, 191u})
            EXPECT_EQ(Heard(line), std::count(c.lines.begin(), c.lines.end(), line) > 0) << line;
        // The price left the game as a pay-out; nothing else moved.
        double paid = 0.0;
        for (const MONEYEVENT& e : flows) {
            if (e.flow == MONEYFLOW::PayOut)
                paid -= e.cash;
            else
                EXPECT_EQ(e.cash, 0.0) << static_cast<int>(e.flow);
        }
        EXPECT_DOUBLE_EQ(paid, static_cast<double>(c.cash) - c.cashAfter);
        if (!c.closes) {
            EXPECT_EQ(shop->GetInfoWindow(), nullptr) << "closed until the cursor moves";
            Frames({right});
            EXPECT_NE(shop->GetInfoWindow(), nullptr);
        }
        const IMAGE* cursor = shop->GetCursor();
        shop->Close();
        EXPECT_EQ(gScreen->FindObject(cursor), -1);
        shop.reset();
    }
}

} // namespace
