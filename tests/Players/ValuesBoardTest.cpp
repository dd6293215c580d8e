// The values that need the board: a character's total assets over its
// lots, the rankings by lots, the heroine's weekday choice, the gauge of
// the attribute chart and the chart's run on data without its sequences.
#include <gtest/gtest.h>


#include "GameSupport/Image.h"
#include "Support/ScriptedDraws.h"
#include "Panels/PanelPictures.h"
#include "Players/BoardFixture.h"
#include "Players/OwnedCells.h"
#include "Players/Values.h"
#include "Shell/GameValues.h"

namespace {

// Checks values worked out from lots, draws and the calendar on a small board that each test
// builds with Town. Town publishes the fixture's four players, and a fifth made as the heroine,
// through globals; the tests then hand out lots or set fields and compare the answers. Town has to
// run first, because the tests go straight through those pointers. TearDown empties them and puts
// inflation and the calendar back, so that no test inherits another's state.
class ValuesBoardTest : public TestSupport::BoardFixture {
protected:
    void Town()
    {
        DataBuilder::BoardFile board = Roads({
            "........",
            "########",
            "........",
        });
        // The code serves as the land price the asset tests expect: column x of row 2 counts 100 x
        // (x + 1), so (3, 2) counts 400. Changing it shifts their totals.
        for (int32_t x = 0; x < 8; ++x) {
            board.At(x, 0).siteCode = 1000;
            board.At(x, 2).siteCode = 100 * static_cast<uint32_t>(x + 1);
        }
        Build(board);
        for (uint32_t s = 0; s < 4; ++s)
            gPlayers[s] = players[s].get();
        players.emplace_back(CreatePlayer(4, CONTROL_HEROINE, 4));
        gHeroine = players.back().get();
    }
    void TearDown() override
    {
        // Emptied before the base fixture's teardown, so the globals never point at a player that
        // has gone.
        for (PLAYEROBJ*& p : gPlayers)
            p = nullptr;
        gHeroine = nullptr;
        gInflation = 1.0f;
        gCalendar = CALENDAR{};
        BoardFixture::TearDown();
    }
    TestSupport::ScriptedDraws draws;
};

TEST_P(ValuesBoardTest, TotalAssetsCountEachLotAtItsLevel)
{
    Town();
    PLAYEROBJ& p = *players[0];
    p.cash = 500.0f;
    p.bank = -200.0f;
    EXPECT_FLOAT_EQ(p.GetTotalAssets(), 300.0f);
    Lot(0, 0, 2, 7, 0);   // 100
    Lot(0, 1, 2, 8, 2);   // 200 x 2.25
    Lot(0, 2, 2, 12, 1);  // 300 x 1.5
    OWNEDCELL* odd = NewOwnedCell(3, 2, *gMap->GetCell(3, 2));
    odd->type = 1;  // another type: its land only
    odd->level = 3;
    p.AppendOwnedCell(odd);
    // Inflation scales the lots but not the money: 300 + 2 x 1400 = 3100. Each level of the type 8
    // and 12 lots multiplies the land by 1.5, hence 2.25 at level 2.
    gInflation = 2.0f;
    EXPECT_FLOAT_EQ(p.GetTotalAssets(), 300.0f + 2.0f * (100.0f + 450.0f + 450.0f + 400.0f));
}

TEST_P(ValuesBoardTest, RankingsByLotsAndByAssets)
{
    Town();
    // Seat 0: two type-8 lots; seat 1: one type-7; seat 2: type-9 lots at
    // levels 0 and 2 (four levels); seat 3: one type 9 at level 0.
    Lot(0, 0, 2, 8);
    Lot(0, 1, 2, 8);
    Lot(1, 2, 2, 7);
    Lot(2, 3, 2, 9, 0);
    Lot(2, 4, 2, 9, 2);
    Lot(3, 5, 2, 9, 0);
    // Money counts in total assets, so it is zeroed to let the lots alone decide.
    for (PLAYEROBJ* p : gPlayers)
        p->cash = p->bank = 0.0f;
    // Under criterion 7 seat 1 leads with the only type-7 lot; the other three tie, and the last
    // of them, seat 3, trails. Criterion 4 reverses criterion 3: the poorest leads.
    struct Case {
        uint32_t criterion;
        int32_t leader, trailer;
    } const cases[] = {
        {6, 0, 3}, {7, 1, 3}, {8, 2, 1}, {9, 3, 1},
        // Assets: 300 + 300 (seat 0), 300, 400 + 500 (seat 2), 600.
        {3, 2, 1}, {4, 1, 2},
    };
    for (const Case& c : cases) {
        int32_t trailer = -1;
        EXPECT_EQ(FindTopPlayer(c.criterion, &trailer), c.leader) << c.criterion;
        EXPECT_EQ(trailer, c.trailer) << c.criterion;
    }
}

TEST_P(ValuesBoardTest, TheHeroinePicksHerWeekdayChoiceAfterTheFirstWeek)
{
    Town();
    struct Case {
        int32_t weeks, weekday;
        int draw;
        int32_t choices[3];
    } const cases[] = {
        {0, 1, 32767, {-1, -1, -1}},  // the first week: never
        {1, 0, 32767, {-1, -1, -1}},  // Sunday: nothing
        {1, 1, 32767, {-1, 12, -1}},  // Monday: choice 1 of 13
        {2, 2, 16384, {3, -1, -1}},   // Tuesday: choice 0 of 6
        {3, 3, 0, {-1, -1, 0}},       // Wednesday: choice 2 of 12
        {3, 4, 32767, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "week " << c.weeks << " day " << c.weekday);
        std::fill(gHeroine->dayChoices, gHeroine->dayChoices + 3, -1);
        gCalendar.weeks = c.weeks;
        gCalendar.weekday = c.weekday;
        // A draw d picks d x n / 32768, rounded down: 16384 among 6 gives 3, and 32767 among 13
        // gives 12, the last index.
        draws.Assign({c.draw, 0});
        gHeroine->PickDayChoice();
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(gHeroine->GetDayChoice(i), c.choices[i]) << i;
    }
}

TEST_P(ValuesBoardTest, TheGaugeIsAsWideAsTheValueOnOneHundredAndTwentyPixels)
{
    Town();
    IMAGE* bar = CreateImage(200, 6, 0x001F);
    IMAGE* target = TransparentPicture(300, 20, IMAGE_KEYED);
    // 999 of 1000 comes to 119.88 pixels, cut to 119. Values beyond either end are held there, a
    // maximum of 0 gives an empty gauge, and the largest int32_t times 120 would not fit in 32
    // bits.
    struct Case {
        int32_t value, max, width;
    } const cases[] = {{50, 100, 60}, {200, 100, 120}, {-5, 100, 0}, {5, 0, 0}, {999, 1000, 119},
                       {std::numeric_limits<int32_t>::max(), 1, 120}};
    for (const Case& c : cases)
        EXPECT_EQ(DrawGauge(10, 4, target, bar, c.value, c.max), c.width) << c.value << "/" << c.max;
    // The cases above painted up to 120 pixels; without this wipe, column 70 would still hold the
    // bar's colour.
    FillImage(target, kTransparentColour);
    DrawGauge(10, 4, target, bar, 50, 100);
    // A width of 60 from x 10 fills columns 10 to 69, so 70 is the first one left bare.
    EXPECT_NE(PixelAt(target, 69, 5), PixelAt(target, 70, 5));
    EXPECT_EQ(PixelAt(target, 10, 5), PixelAt(target, 69, 9));
    FreeImage(bar);
    FreeImage(target);
}

TEST_P(ValuesBoardTest, TheChartRunsToItsEndWithoutItsSequences)
{
    Town();
    PLAYEROBJ& p = *players[1];
    p.attributes[0] = 500;
    p.meter = 98;
    PLAYERSTATS changes{};
    changes.values[0] = 5;
    changes.values[STAT_METER] = 4;
    // The first argument is the phase: 1 starts the chart, 0 advances it and answers 0 while it
    // still runs, 2 ends it and needs no changes. The step limit turns an endless chart into a
    // failure.
    EXPECT_EQ(p.ShowAttributeChart(1, &changes), 1);
    int steps = 0;
    while (p.ShowAttributeChart(0, &changes) == 0 && steps < 2000)
        ++steps;
    EXPECT_LT(steps, 2000);
    EXPECT_EQ(p.ShowAttributeChart(2, nullptr), 1);
    // The chart shows the changes; it does not apply them.
    EXPECT_EQ(p.attributes[0], 500);
}

INSTANTIATE_TEST_SUITE_P(Rgb565, ValuesBoardTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
