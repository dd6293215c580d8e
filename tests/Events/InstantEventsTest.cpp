// The instant event types on a small board: their constants, the cells,
// tools and money they change, the visiting order's players, the bounded
// draws and the amounts kept within the money limit.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

#include "Events/InstantEvents.h"
#include "Players/BoardFixture.h"
#include "Tools/TestTool.h"
#include "Players/Money.h"
#include "Players/OwnedCells.h"
#include "Shell/GameValues.h"
#include "Shell/SaveFormat.h"
#include "Tools/Tool.h"

namespace {

// Applies the instant events to a small board with four seats and checks what changes in cells,
// tool counts, cash and game-wide values. A test usually lays the board with Town, creates an
// event with Make, asks CanApplyTo and then calls Apply on the same object, because the target or
// count found is read from the event after CanApplyTo. The seats are reached through both players
// and gPlayers, which must name the same objects. Some events write globals, so the fixture saves
// these when it is constructed and TearDown puts them back.
class InstantEventsTest : public TestSupport::BoardFixture {
protected:
    void TearDown() override
    {
        // The observer may still hold the address of a test's local record, so it is taken off
        // before anything else is torn down.
        SetMoneyObserver(nullptr, nullptr);
        for (PLAYEROBJ*& p : gPlayers)
            p = nullptr;
        gInflation = savedInflation;
        gBankInterest = savedInterest;
        gToolShopDiscount = savedDiscount;
        gToolShopDiscountCountdown = 0;
        // A countdown left at 10 would make the next bank closing refuse, so the countdowns go
        // back to zero.
        gBankClosedCountdown = 0;
        gGeneralFlags = savedFlags;
        gGeneralData = 0;
        BoardFixture::TearDown();
    }
    // Row 1 a road; rows 0 and 2 lots beside it (site codes), row 3 lots
    // away from every road.
    void Town(bool sitesBesideRoad = true)
    {
        DataBuilder::BoardFile board = Roads({
            "......",
            "######",
            "......",
            "......",
        });
        for (int32_t x = 0; x < 6; ++x) {
            // With false only row 3 gets site codes here, which leaves no coded lot next to the
            // road.
            if (sitesBesideRoad) {
                board.At(x, 0).siteCode = 100;
                board.At(x, 2).siteCode = 100;
            }
            board.At(x, 3).siteCode = 100;
        }
        Build(board);
        // Empty-handed seats, so that every amount and tool counted is the
        // event's.
        for (uint32_t seat = 0; seat < 4; ++seat) {
            gPlayers[seat] = players[seat].get();
            SetCash(players[seat].get(), 0.0f);
            std::fill(players[seat]->GetToolCounts(), players[seat]->GetToolCounts() + kToolKindCount, 0u);
        }
    }
    static float Cash(const PLAYEROBJ* p)
    {
        uint32_t a[4] = {};
        p->GetAccounts(a);
        // Account 0 carries the cash as the bits of a float inside a uint32_t, so it is
        // reinterpreted and not converted.
        return std::bit_cast<float>(a[0]);
    }
    static void SetCash(PLAYEROBJ* p, float cash)
    {
        uint32_t a[4] = {};
        // All four accounts are read first because SetAccounts takes the whole array; only the
        // cash changes and the other three go back as they were.
        p->GetAccounts(a);
        a[0] = std::bit_cast<uint32_t>(cash);
        p->SetAccounts(a);
    }
    template <class T>
    static std::unique_ptr<T> Make(uint32_t type)
    {
        EVENTOBJ* e = CreateInstantEvent(type);
        // dynamic_cast gives null both for a null event and for one of another class, so one check
        // covers both. It is an EXPECT because a fatal assertion needs a function returning void.
        // The caller owns the result.
        EXPECT_NE(dynamic_cast<T*>(e), nullptr) << type;
        return std::unique_ptr<T>(static_cast<T*>(e));
    }

    const float savedInflation = gInflation;
    const float savedInterest = gBankInterest;
    const float savedDiscount = gToolShopDiscount;
    const uint32_t savedFlags = gGeneralFlags;
};

TEST_P(InstantEventsTest, EveryInstantTypeHasItsConstants)
{
    struct CASE {
        uint32_t type;
        uint32_t side;
        float price;
    };
    // Side 1 types all have base price 0. Side 0 types have a price, except type 33, whose price
    // is 0 too.
    const CASE cases[] = {{0, 1, 0},     {3, 1, 0},     {4, 1, 0},     {8, 1, 0},      {9, 1, 0},
                          {10, 1, 0},    {11, 1, 0},    {12, 1, 0},    {13, 1, 0},     {25, 0, 800},
                          {26, 0, 500},  {27, 0, 2000}, {28, 0, 200},  {29, 0, 1000},  {30, 0, 500},
                          {31, 0, 100},  {32, 0, 1000}, {33, 0, 0},    {34, 0, 1000}};
    for (const CASE& c : cases) {
        std::unique_ptr<EVENTOBJ> e(CreateInstantEvent(c.type));
        ASSERT_NE(e, nullptr) << c.type;
        EXPECT_EQ(e->GetType(), c.type);
        EXPECT_EQ(e->GetSide(), c.side) << c.type;
        EXPECT_EQ(e->GetBasePrice(), c.price) << c.type;
        EXPECT_EQ(e->GetDuration(), 0u);
        EXPECT_EQ(e->GetBadge(), nullptr);
        // An and-mask with its low twelve bits set and an or-mask of zero leave those action bits
        // as they are.
        EXPECT_EQ(e->GetAndMask() & 0xFFF, 0xFFFu) << c.type;
        EXPECT_EQ(e->GetOrMask(), 0u);
        EXPECT_EQ(e->TestFlag(0x20), 0u);
        EXPECT_EQ(e->TestFlag(AM_EXTRATURN), 0u);
    }
    // For a type it does not build, the factory answers null, which callers have to expect.
    for (uint32_t lasting : {1u, 2u, 5u, 6u, 7u, 14u, 21u, 24u, 35u})
        EXPECT_EQ(CreateInstantEvent(lasting), nullptr) << lasting;
}

TEST_P(InstantEventsTest, AToolGiftPassesTheLimitOfTen)
{
    Town();
    // Each pass creates a new gift, so forty separately chosen kinds are checked to lie between 0
    // and 28.
    for (int i = 0; i < 40; ++i)
        EXPECT_LT(Make<EVENTGETTOOLOBJ>(0)->GetToolKind(), 29u);
    auto gift = Make<EVENTGETTOOLOBJ>(0);
    gift->SetToolKind(5);
    // Starting at ten shows that the gift ignores the limit: it is accepted and the count becomes
    // 11.
    players[0]->GetToolCounts()[5] = 10;
    EXPECT_EQ(gift->CanApplyTo(players[0].get()), 1u);
    EXPECT_EQ(gift->Apply(players[0].get()), 1u);
    EXPECT_EQ(players[0]->GetToolCounts()[5], 11u);
}

TEST_P(InstantEventsTest, FoundLandIsAFreeLotBesideARoad)
{
    Town();
    auto land = Make<EVENTGAINLANDOBJ>(3);
    ASSERT_EQ(land->CanApplyTo(players[1].get()), 1u);
    const int32_t x = land->GetX(), y = land->GetY();
    // Rows 0 and 2 both touch the road in row 1, so either is a right choice; row 3 has site codes
    // but no road beside it.
    EXPECT_TRUE(y == 0 || y == 2) << y;
    EXPECT_EQ(land->Apply(players[1].get()), 1u);
    const MAPCELL* cell = gMap->GetCell(x, y);
    EXPECT_EQ(cell->owner, players[1].get());
    EXPECT_EQ(cell->type, kGainedLotType);
    EXPECT_EQ(cell->level, 0u);
    EXPECT_EQ(cell->picture, LotPicture(players[1].get(), kGainedLotType, 0, x, y));
    // Ownership is kept twice, in the map cell and in the player's own list, and the two must
    // agree on the type.
    const OWNEDCELL* node = players[1]->FindOwnedCell(x, y);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->type, kGainedLotType);
}

TEST_P(InstantEventsTest, FoundLandIsRefusedAwayFromRoadsAndWhenAllIsTaken)
{
    Town(false);
    EXPECT_EQ(Make<EVENTGAINLANDOBJ>(3)->CanApplyTo(players[0].get()), 0u);
}

TEST_P(InstantEventsTest, FoundLandIsRefusedWhenEveryLotIsOwned)
{
    Town();
    // Twelve lots fill rows 0 and 2. Row 3 stays free, so the refusal also shows that its lots do
    // not count.
    for (int32_t x = 0; x < 6; ++x) {
        Lot(0, x, 0, 7);
        Lot(1, x, 2, 8);
    }
    auto land = Make<EVENTGAINLANDOBJ>(3);
    EXPECT_EQ(land->CanApplyTo(players[2].get()), 0u);
    // After a refusal the event holds the cell 0, 0, so its coordinates mean something only when
    // CanApplyTo answered 1.
    EXPECT_EQ(land->GetX(), 0);
    EXPECT_EQ(land->GetY(), 0);
}

TEST_P(InstantEventsTest, ABuildingGiftRaisesAnOwnLotOfType7Or8BelowTheTop)
{
    Town();
    // With a single lot to choose from, the event's choice is certain and its coordinates can be
    // checked exactly.
    Lot(0, 1, 2, 7, 1);
    auto raise = Make<EVENTRAISEBUILDINGOBJ>(4);
    ASSERT_EQ(raise->CanApplyTo(players[0].get()), 1u);
    EXPECT_EQ(raise->GetX(), 1);
    EXPECT_EQ(raise->Apply(players[0].get()), 1u);
    EXPECT_EQ(gMap->GetCell(1, 2)->level, 2u);
    EXPECT_EQ(players[0]->FindOwnedCell(1, 2)->level, 2u);
    // The picture depends on the level, so raising the lot from 1 to 2 has to renew it as well as
    // both level fields.
    EXPECT_EQ(gMap->GetCell(1, 2)->picture, LotPicture(players[0].get(), 7, 2, 1, 2));
    // At the top, or a lot of another type: nothing to raise.
    EXPECT_EQ(Make<EVENTRAISEBUILDINGOBJ>(4)->CanApplyTo(players[0].get()), 0u);
    Lot(1, 2, 2, 9, 0);
    Lot(1, 3, 2, 12, 0);
    EXPECT_EQ(Make<EVENTRAISEBUILDINGOBJ>(4)->CanApplyTo(players[1].get()), 0u);
    EXPECT_EQ(Make<EVENTRAISEBUILDINGOBJ>(4)->CanApplyTo(players[2].get()), 0u);
}

TEST_P(InstantEventsTest, ACureStandsEveryLaidUpPlayerUp)
{
    Town();
    auto cure = Make<EVENTCUREOBJ>(10);
    EXPECT_EQ(cure->CanApplyTo(players[0].get()), 0u);
    // Seat 2 is laid up while the event is asked about seat 0, so the cure looks beyond the player
    // it is applied to.
    players[2]->SetConditionOne();
    ASSERT_EQ(players[2]->GetCondition(), 1u);
    EXPECT_EQ(cure->CanApplyTo(players[0].get()), 1u);
    EXPECT_EQ(cure->Apply(players[0].get()), 1u);
    EXPECT_EQ(players[2]->GetCondition(), 0u);
}

TEST_P(InstantEventsTest, AThiefTakesOneOfTheHeldTools)
{
    Town();
    auto thief = Make<EVENTLOSETOOLOBJ>(26);
    thief->SetSpreadFlag(0);
    EXPECT_EQ(thief->CanApplyTo(players[0].get()), 0u);
    // Only one kind is held, so the theft must hit kind 12, and 2 becoming 1 shows that a single
    // tool goes and not the whole stock.
    players[0]->GetToolCounts()[12] = 2;
    ASSERT_EQ(thief->CanApplyTo(players[0].get()), 1u);
    EXPECT_EQ(thief->Apply(players[0].get()), 1u);
    EXPECT_EQ(players[0]->GetToolCounts()[12], 1u);
}

TEST_P(InstantEventsTest, AnEarthquakeBringsTouchingBuildingsOfTwoOwnersDown)
{
    Town();
    auto quake = Make<EVENTDISASTEROBJ>(27);
    // Nobody owns a lot: refused; applied all the same, nothing happens.
    EXPECT_EQ(quake->CanApplyTo(players[0].get()), 0u);
    EXPECT_EQ(quake->Apply(players[0].get()), 1u);
    EXPECT_EQ(quake->GetVictim(), nullptr);
    Lot(0, 1, 2, 7, 2);
    Lot(1, 2, 2, 8, 1);
    Lot(1, 4, 2, 7, 2);
    // Seat 3 owns nothing and the quake is still accepted, because lots of other seats are enough.
    EXPECT_EQ(quake->CanApplyTo(players[3].get()), 1u);
    // Seat 1's far lot must not be the one struck: make it seat 0's only.
    players[1]->RemoveOwnedCell(4, 2);
    // The lot has to leave the cell as well as the owner's list, or the two records would
    // disagree.
    gMap->GetCell(4, 2)->owner = nullptr;
    gMap->GetCell(4, 2)->type = 0;
    gMap->GetCell(4, 2)->level = 0;
    EXPECT_EQ(quake->Apply(players[3].get()), 1u);
    // The remaining lots at x 1 and 2 are neighbours with different owners, so whichever is struck
    // first brings the other down and the count is 2.
    EXPECT_EQ(quake->GetFallenCount(), 2);
    // A fallen building loses only its level: owner and type stay, and the owner's list shows the
    // same level 0 as the cell.
    for (int32_t x : {1, 2}) {
        const MAPCELL* cell = gMap->GetCell(x, 2);
        EXPECT_EQ(cell->level, 0u) << x;
        EXPECT_NE(cell->owner, nullptr) << x;
        EXPECT_EQ(cell->owner->FindOwnedCell(x, 2)->level, 0u) << x;
    }
    EXPECT_EQ(gMap->GetCell(1, 2)->type, 7u);
    EXPECT_EQ(gMap->GetCell(2, 2)->type, 8u);
}

TEST_P(InstantEventsTest, MoneyForEveryPlayerComesOnceEachThroughTheSeam)
{
    Town();
    gInflation = 1.25f;
    struct SEEN {
        std::vector<MONEYEVENT> events;
    } seen;
    // The observer is a plain function pointer, so the lambda captures nothing and reaches the
    // record through the context argument.
    SetMoneyObserver([](const MONEYEVENT& e, void* c) { static_cast<SEEN*>(c)->events.push_back(e); }, &seen);
    auto money = Make<EVENTMONEYCHANGEOBJ>(8);
    money->SetSpreadFlag(1);
    EXPECT_EQ(money->Apply(players[2].get()), 1u);
    for (const auto& p : players)
        EXPECT_EQ(Cash(p.get()), 1250.0f);
    double paidIn = 0.0;
    for (const MONEYEVENT& e : seen.events)
        if (e.flow == MONEYFLOW::PayIn)
            paidIn += e.cash;
    // Each seat gets 1000 * 1.25 = 1250, in all 5000. A seat paid twice would raise this sum even
    // if its final cash were right.
    EXPECT_EQ(paidIn, 4 * 1250.0);
    ASSERT_FALSE(seen.events.empty());
    // The event is applied to seat 2, and his payment comes first, so the round of players starts
    // with him and not with seat 0.
    EXPECT_EQ(seen.events.front().character, players[2].get());
}

TEST_P(InstantEventsTest, AmountsOfAHugePriceIndexStayWithinTheLimit)
{
    Town();
    // 1000 times this index is 1e11, far more than an int32_t holds, so the amount must be limited
    // before it is converted. The limit works for negative amounts too.
    gInflation = 1.0e8f;
    EXPECT_EQ(InflatedAmount(1000.0), static_cast<int32_t>(kMoneyLimit));
    EXPECT_EQ(InflatedAmount(-1000.0), -static_cast<int32_t>(kMoneyLimit));
    auto money = Make<EVENTMONEYCHANGEOBJ>(8);
    money->SetSpreadFlag(0);
    money->Apply(players[0].get());
    EXPECT_EQ(Cash(players[0].get()), kMoneyLimit);
    EXPECT_NE(money->GetText().find("1000000000"), std::string::npos);
}

TEST_P(InstantEventsTest, BuildingTakingsUpkeepAndTaxCountTheLots)
{
    Town();
    gInflation = 1.0f;
    Lot(0, 0, 2, 7, 1);
    Lot(0, 1, 2, 8, 2);
    Lot(0, 2, 2, 12, 1, 1, 2);
    Lot(0, 3, 2, 7, 0);
    auto takings = Make<EVENTBUILDINGMONEYOBJ>(12);
    ASSERT_EQ(takings->CanApplyTo(players[0].get()), 1u);
    // The lots have levels 1, 2, 1 and 0. The one at level 0 is not counted, which leaves 3, and
    // at 100 each the takings are 300.
    EXPECT_EQ(takings->GetBuiltCount(), 3u);
    takings->Apply(players[0].get());
    EXPECT_EQ(Cash(players[0].get()), 300.0f);
    EXPECT_EQ(Make<EVENTBUILDINGMONEYOBJ>(12)->CanApplyTo(players[1].get()), 0u);

    // Upkeep: 20 (type 7, level 0) ... seat 1 a strike building and a house.
    Lot(1, 4, 2, 9, 0);
    Lot(1, 5, 2, 12, 0, 3);
    SetCash(players[0].get(), 1000.0f);
    SetCash(players[1].get(), 1000.0f);
    auto upkeep = Make<EVENTUPKEEPOBJ>(32);
    ASSERT_EQ(upkeep->CanApplyTo(players[3].get()), 1u);
    upkeep->Apply(players[3].get());
    // Seat 0 pays 30 for type 7 at level 1, 50 for type 8 at level 2, 200 for type 12 and 20 for
    // type 7 at level 0, so 700 remains. Seat 1 pays 250 and 200 and keeps 550.
    EXPECT_EQ(Cash(players[0].get()), 1000.0f - (30 + 50 + 200 + 20));
    EXPECT_EQ(Cash(players[1].get()), 1000.0f - (250 + 200));
    EXPECT_EQ(Cash(players[3].get()), 0.0f);

    // Cash is set back to 1000 so that the tax is measured apart from the upkeep just paid.
    SetCash(players[0].get(), 1000.0f);
    SetCash(players[1].get(), 1000.0f);
    auto tax = Make<EVENTPROPERTYTAXOBJ>(29);
    ASSERT_EQ(tax->CanApplyTo(players[2].get()), 1u);
    tax->Apply(players[2].get());
    // Seat 0 owns four lots and seat 1 two, yet both pay 100, so the tax does not follow the plain
    // number of lots. Seat 2 owns none and pays nothing.
    EXPECT_EQ(Cash(players[0].get()), 900.0f);
    EXPECT_EQ(Cash(players[1].get()), 900.0f);
    EXPECT_EQ(Cash(players[2].get()), 0.0f);
}

TEST_P(InstantEventsTest, ADeflectedTaxIsPaidOnceByTheCaster)
{
    Town();
    gInflation = 1.0f;
    for (uint32_t seat = 0; seat < 4; ++seat)
        Lot(seat, static_cast<int32_t>(seat), 2, 12, 0, 1);
    for (const auto& p : players)
        SetCash(p.get(), 1000.0f);
    auto* tool = new TestSupport::TestTool;
    tool->SetKind(17);
    tool->SetDuration(3);
    // The tool hangs on seat 0 but names seat 1 as its user and target, which is how seat 0's
    // share is turned towards seat 1.
    tool->SetUserOnly(players[1].get());
    tool->SetTarget(players[1].get());
    players[0]->AttachTool(tool);
    auto tax = Make<EVENTPROPERTYTAXOBJ>(29);
    ASSERT_EQ(tax->CanApplyTo(players[0].get()), 1u);
    tax->Apply(players[0].get());
    EXPECT_EQ(Cash(players[0].get()), 1000.0f);
    // Seat 1 has a charge of his own and the one deflected from seat 0, but loses 100 and not 200.
    EXPECT_EQ(Cash(players[1].get()), 900.0f);
    EXPECT_EQ(Cash(players[2].get()), 900.0f);
    EXPECT_EQ(Cash(players[3].get()), 900.0f);
}

TEST_P(InstantEventsTest, UpkeepByCellTable)
{
    struct CASE {
        uint32_t type, level;
        int32_t upkeep;
    };
    // Upkeep rises with the level for type 7, from 20 to 30, while types 9, 10 and 11 cost 250 at
    // level 0. A cell of type 0 costs nothing.
    for (const CASE& c : {CASE{7, 0, 20}, CASE{7, 1, 30}, CASE{8, 2, 50}, CASE{9, 0, 250}, CASE{10, 0, 250},
                          CASE{11, 0, 250}, CASE{12, 2, 200}, CASE{0, 0, 0}}) {
        OWNEDCELL cell;
        cell.type = c.type;
        cell.level = c.level;
        EXPECT_EQ(UpkeepOfCell(cell), c.upkeep) << c.type << " " << c.level;
    }
}

TEST_P(InstantEventsTest, LossSaleInterestAndBankClosing)
{
    Town();
    gInflation = 1.0f;
    SetCash(players[1].get(), 2000.0f);
    auto loss = Make<EVENTMONEYLOSSOBJ>(25);
    // With the spread flag at 0 the loss of 500 falls on seat 1 alone, so seat 0 stays at zero.
    loss->SetSpreadFlag(0);
    loss->Apply(players[1].get());
    EXPECT_EQ(Cash(players[1].get()), 1500.0f);
    EXPECT_EQ(Cash(players[0].get()), 0.0f);

    // A discount value already at 60 means the sale is on and a second one is refused; 100 lets it
    // start.
    gToolShopDiscount = 60.0f;
    EXPECT_EQ(Make<EVENTTOOLSALEOBJ>(13)->CanApplyTo(players[0].get()), 0u);
    gToolShopDiscount = 100.0f;
    auto sale = Make<EVENTTOOLSALEOBJ>(13);
    ASSERT_EQ(sale->CanApplyTo(players[0].get()), 1u);
    sale->Apply(players[0].get());
    EXPECT_EQ(gToolShopDiscount, 60.0f);
    EXPECT_EQ(gToolShopDiscountCountdown, 10u);

    gBankInterest = 0.05f;
    auto up = Make<EVENTINTERESTUPOBJ>(9);
    // The amount varies between 0.01 and 0.1, so the new rate is compared with the event's own
    // amount and not with a fixed number.
    EXPECT_GE(up->GetInterestAmount(), 0.01f);
    EXPECT_LE(up->GetInterestAmount(), 0.1f);
    up->Apply(players[0].get());
    EXPECT_FLOAT_EQ(gBankInterest, 0.05f + up->GetInterestAmount());
    auto down = Make<EVENTINTERESTDOWNOBJ>(28);
    // The rate is read after the rise, because the fall is taken from the current rate and not
    // from the 0.05 set above.
    const float before = gBankInterest;
    down->Apply(players[2].get());
    EXPECT_FLOAT_EQ(gBankInterest, before - down->GetInterestAmount());

    auto closed = Make<EVENTBANKCLOSEDOBJ>(31);
    ASSERT_EQ(closed->CanApplyTo(players[0].get()), 1u);
    closed->Apply(players[0].get());
    EXPECT_EQ(gBankClosedCountdown, 10u);
    // The countdown of 10 is still running, so a new closing event is refused.
    EXPECT_EQ(Make<EVENTBANKCLOSEDOBJ>(31)->CanApplyTo(players[0].get()), 0u);
}

TEST_P(InstantEventsTest, SharedCashGoesToTheAverage)
{
    Town();
    // A debt counts as nothing: 1000 + 3000 + 0 + 0 = 4000, a quarter of which is 1000. Counting
    // the -500 would give 875. The seat in debt is lifted to 1000 like the others.
    const float cash[4] = {1000.0f, 3000.0f, -500.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
        SetCash(players[i].get(), cash[i]);
    auto share = Make<EVENTSHAREMONEYOBJ>(34);
    ASSERT_EQ(share->CanApplyTo(players[0].get()), 1u);
    share->Apply(players[0].get());
    for (const auto& p : players)
        EXPECT_EQ(Cash(p.get()), 1000.0f);
    for (const auto& p : players)
        SetCash(p.get(), 0.0f);
    EXPECT_EQ(Make<EVENTSHAREMONEYOBJ>(34)->CanApplyTo(players[0].get()), 0u);
}

TEST_P(InstantEventsTest, ReloadLooksForTheSnapshotOfItsRound)
{
    Town();
    // With index 7 the event looks for slot 10; until that file exists it reports slot -1.
    gSnapshotIndex = 7;
    auto reload = Make<EVENTRELOADOBJ>(33);
    EXPECT_EQ(reload->CanApplyTo(players[0].get()), 0u);
    EXPECT_EQ(reload->GetSlot(), -1);
    reload->Apply(players[0].get());
    // Applying without a slot found must not ask for a load, so the flag still has its saved
    // state.
    EXPECT_EQ(gGeneralFlags & GF_LOADSLOT, savedFlags & GF_LOADSLOT);
    std::string error;
    // Sixteen zero bytes are enough for CanApplyTo, which therefore goes by the file being there
    // and not by its contents.
    const std::vector<uint8_t> bytes(16, 0);
    ASSERT_TRUE(gPlatform->GetFiles().ReplaceUser(SaveFileName(10), bytes, error)) << error;
    ASSERT_EQ(reload->CanApplyTo(players[0].get()), 1u);
    EXPECT_EQ(reload->GetSlot(), 10);
    reload->Apply(players[0].get());
    EXPECT_NE(gGeneralFlags & GF_LOADSLOT, 0u);
    // The request is passed on as a flag together with the slot number in gGeneralData.
    EXPECT_EQ(gGeneralData, 10u);
    // TearDown does not reset this index, so the test does it here.
    gSnapshotIndex = 0;
}

TEST_P(InstantEventsTest, AWhirlwindSetsTheOnesOutsideTheCentreDownInItsZone)
{
    DataBuilder::BoardFile board = Roads({
        "......",
        "######",
        "......",
    });
    board.setup.area[3] = MAPAREA{0, 1, 0, 1, 1, 0};
    board.setup.zone3[0] = 1;
    board.setup.zone3[1] = 1;
    board.setup.zone3[2] = 2;
    Build(board);
    // This board is built without Town, so the seat table has to be filled here.
    for (uint32_t seat = 0; seat < 4; ++seat)
        gPlayers[seat] = players[seat].get();
    const float inside[2] = {0.0f, 1.0f}, outside[2] = {4.0f, 1.0f};
    for (const auto& p : players)
        p->SetBoardPos(inside);
    auto wind = Make<EVENTRELOCATEOBJ>(30);
    wind->SetSpreadFlag(1);
    // With all four seats at 0, 1 there is nobody to move and the event refuses; one seat at 4, 1
    // is enough to change that.
    EXPECT_EQ(wind->CanApplyTo(players[0].get()), 0u);
    players[2]->SetBoardPos(outside);
    ASSERT_EQ(wind->CanApplyTo(players[0].get()), 1u);
    EXPECT_EQ(wind->Apply(players[0].get()), 1u);
    for (const auto& p : players) {
        int32_t cell[2] = {};
        p->GetCell(cell);
        // All four end on cell 1, 1, the three that started at 0, 1 included, and each is left
        // restrained.
        EXPECT_EQ(cell[0], 1);
        EXPECT_EQ(cell[1], 1);
        EXPECT_NE(p->GetFlags() & PSF_RESTRAINED, 0u);
    }
}

TEST_P(InstantEventsTest, GuardedOrShieldedPlayersArePassedOver)
{
    Town();
    gInflation = 1.0f;
    // Seat 3 may have no random events: his frozen state leaves only the roll.
    players[3]->SetFlags(PSF_FROZEN);
    auto money = Make<EVENTMONEYCHANGEOBJ>(8);
    money->SetSpreadFlag(1);
    money->Apply(players[0].get());
    EXPECT_EQ(Cash(players[3].get()), 0.0f);
    EXPECT_EQ(Cash(players[1].get()), 1000.0f);
    // The same state counts when seat 3 is the one asked about, not only when the money goes
    // round.
    EXPECT_EQ(money->CanApplyTo(players[3].get()), 0u);
    // An inactive player gets nothing either.
    players[2]->SetFlags(PSF_INACTIVE);
    money->Apply(players[0].get());
    // Seat 2 still has the 1000 from the first round; a second payment would have made it 2000.
    EXPECT_EQ(Cash(players[2].get()), 1000.0f);
}

// The tests take the pixel format as their parameter and would not run without this line.
INSTANTIATE_TEST_SUITE_P(Rgb565, InstantEventsTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
