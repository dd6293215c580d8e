// The activity panel with its draws and the player's answers scripted: the
// regular offer (paid, free or paying, unaffordable, affordable only in
// part), the random situations (a short activity, a chart and the offer,
// a chart and the end, an unaffordable answer turned into outcome 1) and a
// plot level of no kind; and the activity table itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "DataBuilder/SceneContent.h"
#include "Panels/ActivityPanel.h"
#include "Panels/ReportPanelFixture.h"

namespace {

using ReportPanelSupport::DrawFor;
using ReportPanelSupport::Draws;

// RandomUpTo(3) below 2: the regular offer; of 2: situation n.
std::vector<int> Offer()
{
    return {DrawFor(3, 0)};
}
std::vector<int> Situation(int n)
{
    return {DrawFor(3, 2), DrawFor(10, n)};
}

struct VISIT {
    uint32_t kind;           // the house kind of the plot's first level
    float cash;
    std::vector<int> draws;
    std::vector<int> answers;
    // What the visit leaves.
    uint32_t taken, turns;
    float cashAfter;
    int windows;
    std::vector<int32_t> changes;  // empty: not compared
    int32_t meter;
};

class ActivityPanelTest : public ReportPanelSupport::ReportPanelFixture {
protected:
    void TearDown() override
    {
        CloseAndDelete(panel);
        ReportPanelFixture::TearDown();
    }
    // The visit of the plot run to its end: Open, then Process until it
    // answers 1 (its calls, -1 when it never did).
    int Visit(uint32_t firstKind, std::vector<int> answers, uint32_t level = 0)
    {
        plot = MAPCELL{};
        plot.type = 12;
        plot.level = level;
        plot.kinds[0] = firstKind;
        pad.Answer(std::move(answers));
        panel = std::make_unique<ACTIVITYPANELOBJ>(&plot);
        EXPECT_EQ(panel->Open(gPlayers[0]), 1);
        // The chart's steps wait for its opening, which nothing plays here:
        // they give up after their 450.
        for (int calls = 1; calls <= 1000; ++calls)
            if (panel->Process() != 0)
                return calls;
        return -1;
    }

    MAPCELL plot{};
    std::unique_ptr<ACTIVITYPANELOBJ> panel;
};

TEST_F(ActivityPanelTest, VisitsTakeWhatTheAnswersAndTheMoneyAllow)
{
    const VISIT visits[] = {
        // A regular activity for 2, 4 or 6 turns at 2,000 a block of two.
        {1, 10000.0f, Offer(), {0, 1}, 1, 4, 6000.0f, 2, {30, -10, 0, 0, 0, 0}, 20},
        // Not even one block affordable: message 191 once, nothing taken.
        {1, 1000.0f, Offer(), {0, 0, 0}, 0, 0, 1000.0f, 3, {}, 0},
        // Six turns too dear but two not: message 191, asked again.
        {1, 3000.0f, Offer(), {0, 2, 0, 0}, 1, 2, 1000.0f, 4, {30, -10, 0, 0, 0, 0}, 20},
        // Kind 3 pays the player.
        {4, 0.0f, Offer(), {0, 1}, 1, 4, 4000.0f, 2, {0, 0, -10, 30, 0, 0}, 30},
        // Kind 2 costs nothing.
        {3, 0.0f, Offer(), {0, 2}, 1, 6, 0.0f, 2, {0, 0, 30, -10, 0, 0}, 20},
        // Situation 1 of kind 0: a two-turn activity for 5,000; no offer.
        {1, 10000.0f, Situation(1), {0, 0}, 1, 2, 5000.0f, 2, {50, -20, 0, 0, 0, 0}, 40},
        // The same answered no: outcome 1, an empty chart, then the offer.
        {1, 10000.0f, Situation(1), {0, 1, 0}, 1, 2, 8000.0f, 3, {30, -10, 0, 0, 0, 0}, 20},
        // Answered yes but too dear: message 191, outcome 1 (free), the
        // chart, the offer, which is too dear as well.
        {1, 1000.0f, Situation(1), {0, 0, 0, 0, 0}, 0, 0, 1000.0f, 5, {}, 0},
        // Situation 1 of kind 2: a gain of 1,000, a chart, the end.
        {3, 0.0f, Situation(1), {0, 0}, 0, 0, 1000.0f, 2, {20, 0, 10, -10, 20, 0}, 30},
        // Situation 3 of kind 5: 5,000, a chart, the end.
        {6, 9000.0f, Situation(3), {0, 0}, 0, 0, 4000.0f, 2, {0, 0, -40, 0, 0, 50}, 0},
    };
    for (const VISIT& v : visits) {
        gPlayers[0]->cash = v.cash;
        for (int32_t& a : gPlayers[0]->attributes)
            a = 500;
        gPlayers[0]->meter = 50;
        for (int d : v.draws)
            Draws().push_back(d);
        const int windowsBefore = pad.Windows();
        const std::vector<int> answers = v.answers;
        const std::string what = std::to_string(v.kind) + " cash " + std::to_string(v.cash) + " answers " +
                                 std::to_string(v.answers.size());
        ASSERT_GT(Visit(v.kind, answers), 0) << what;
        EXPECT_EQ(panel->IsTaken(), v.taken) << what;
        EXPECT_EQ(panel->GetTurns(), v.turns) << what;
        EXPECT_FLOAT_EQ(gPlayers[0]->cash, v.cashAfter) << what;
        EXPECT_EQ(pad.Windows() - windowsBefore, v.windows) << what;
        EXPECT_EQ(pad.Left(), 0u) << what;
        EXPECT_TRUE(Draws().empty()) << what;
        EXPECT_EQ(panel->GetKind(), static_cast<int32_t>(v.kind) - 1);
        if (!v.changes.empty()) {
            EXPECT_EQ(std::vector<int32_t>(panel->GetChanges(), panel->GetChanges() + 6), v.changes) << what;
            EXPECT_EQ(panel->GetMeterChange(), v.meter) << what;
        }
        Draws().clear();
        CloseAndDelete(panel);
    }
}

TEST_F(ActivityPanelTest, AChartWithoutTurnsChangesThePlayerOnceAsItCloses)
{
    // Situation 6 of kind 0: the same whatever the answer, a chart, then the
    // offer, taken.
    gPlayers[0]->cash = 10000.0f;
    for (int32_t& a : gPlayers[0]->attributes)
        a = 500;
    gPlayers[0]->meter = 50;
    for (int d : Situation(6))
        Draws().push_back(d);
    ASSERT_GT(Visit(1, {0, 1, 0}), 0);
    EXPECT_EQ(std::vector<int32_t>(gPlayers[0]->attributes, gPlayers[0]->attributes + 6),
              std::vector<int32_t>({470, 490, 500, 500, 500, 490}));
    EXPECT_EQ(gPlayers[0]->meter, 50);
    EXPECT_EQ(panel->IsTaken(), 1u);
    EXPECT_EQ(panel->GetTurns(), 2u);
    // Situation 2 of kind 0 raises the heroine's affection toward him.
    CloseAndDelete(panel);
    const int32_t before = gHeroine->GetAffection(0);
    for (int d : Situation(2))
        Draws().push_back(d);
    ASSERT_GT(Visit(1, {0, 0, 0}), 0);
    EXPECT_EQ(gHeroine->GetAffection(0), before + 2);
}

TEST_F(ActivityPanelTest, ALevelOfNoKindOffersNothing)
{
    for (uint32_t kind : {0u, 7u, 100u}) {
        gPlayers[0]->cash = 5000.0f;
        EXPECT_EQ(Visit(kind, {0}), 1) << kind;
        EXPECT_EQ(panel->GetKind(), -1);
        EXPECT_EQ(panel->IsTaken(), 0u);
        EXPECT_EQ(panel->GetSprite(0), nullptr);
        EXPECT_FLOAT_EQ(gPlayers[0]->cash, 5000.0f);
        EXPECT_EQ(pad.Left(), 0u);
        CloseAndDelete(panel);
    }
    // A level the plot does not have cannot be chosen: the plan stays on
    // the first storey.
    gPlayers[0]->cash = 10000.0f;
    Draws().push_back(Offer()[0]);
    ASSERT_GT(Visit(1, {1, 0}), 0);
    EXPECT_EQ(panel->GetKind(), 0);
}

TEST_F(ActivityPanelTest, AQuitWhileItsWindowsStandTakesNothing)
{
    // The program quitting: every window ends at once with its quit answer,
    // which is no option and no storey. A storey chosen, then the quit in
    // the offer:
    gPlayers[0]->cash = 10000.0f;
    pad.Answer({0});
    Draws() = {DrawFor(3, 0)};
    plot = MAPCELL{};
    plot.type = 12;
    plot.kinds[0] = 1;
    panel = std::make_unique<ACTIVITYPANELOBJ>(&plot);
    panel->Open(gPlayers[0]);
    gAppActive = 0;
    for (int calls = 0; calls < 10 && panel->Process() == 0; ++calls) {
    }
    EXPECT_EQ(panel->GetKind(), 0);
    EXPECT_EQ(panel->IsTaken(), 0u);
    EXPECT_FLOAT_EQ(gPlayers[0]->cash, 10000.0f);
    CloseAndDelete(panel);
    // and the quit in the plan.
    Draws() = {DrawFor(3, 0)};
    EXPECT_GT(Visit(1, {}), 0);
    EXPECT_EQ(panel->IsTaken(), 0u);
    EXPECT_EQ(panel->GetKind(), -1);
    EXPECT_FLOAT_EQ(gPlayers[0]->cash, 10000.0f);
}

TEST_F(ActivityPanelTest, TheScenesAreTheKindsAndWaitBelowTheScreen)
{
    for (uint32_t kind = 1; kind <= 6; ++kind) {
        plot = MAPCELL{};
        plot.type = 12;
        plot.kinds[0] = kind;
        pad.Answer({0});
        ACTIVITYPANELOBJ p(&plot);
        p.Open(gPlayers[0]);
        ASSERT_NE(p.GetSprite(1), nullptr);
        EXPECT_EQ(p.GetSprite(0)->GetSequenceId(), kActivitySceneA + static_cast<int32_t>(kind) - 1);
        EXPECT_EQ(p.GetSprite(1)->GetSequenceId(), kActivitySceneB + static_cast<int32_t>(kind) - 1);
        EXPECT_GT(p.GetSprite(0)->GetFrameCount(), 0u);
        EXPECT_GT(p.GetSprite(1)->GetFrameCount(), 0u);
        EXPECT_EQ(p.GetPicture()->y, kPanelGoneY);
        p.Close();
    }
}

// A prop names its activity left of x 322, where the attribute chart that
// follows a situation begins, so the word still shows beside the chart.
TEST_F(ActivityPanelTest, ThePropsWordStandsLeftOfTheChart)
{
    for (uint32_t kind = 0; kind < 6; ++kind) {
        IMAGE* prop = LoadImage(gSprite1Pack, DataBuilder::kActivityPropImages + kind);
        ASSERT_NE(prop, nullptr) << kind;
        const uint16_t rim = PixelAt(prop, 0, 45);
        constexpr int kChartX = 322 - 200;
        const std::vector<uint16_t> left = Pixels(prop, 4, 30, kChartX - 4, 30);
        const std::vector<uint16_t> right = Pixels(prop, kChartX, 30, prop->width - 4 - kChartX, 30);
        FreeImage(prop);
        EXPECT_GT(std::count(left.begin(), left.end(), rim), 40) << kind;
        EXPECT_EQ(std::count(right.begin(), right.end(), rim), 0) << kind;
    }
}

TEST(ActivityTableTest, RowsAreTheDesignsAndNoForcedAnswerCosts)
{
    const int32_t regular[6][9] = {{3, -1, 0, 0, 0, 0, 0, -2, 2}, {-1, 3, 0, 0, 0, 0, 0, -2, 2},
                                   {0, 0, 3, -1, 0, 0, 0, 0, 2},  {0, 0, -1, 3, 0, 0, 0, 2, 3},
                                   {0, 0, 0, 0, 3, -1, 0, 0, 2},  {0, 0, 0, 0, -1, 3, 0, -2, 2}};
    for (int k = 0; k < kActivityKinds; ++k) {
        const ACTIVITYOPTION& o = gActivityTable[k].options[0][0];
        EXPECT_EQ(o.offerFollows, 1);
        EXPECT_EQ(o.turns, 6);
        EXPECT_EQ(std::vector<int32_t>(o.changes, o.changes + 6), std::vector<int32_t>(regular[k], regular[k] + 6));
        EXPECT_EQ(o.affection, regular[k][6]);
        EXPECT_EQ(o.money, regular[k][7]);
        EXPECT_EQ(o.meter, regular[k][8]);
        EXPECT_EQ(gActivityMessageBase[k], 198u + 10u * static_cast<uint32_t>(k));
        for (int n = 0; n < kActivityOptions; ++n)
            for (int answer = 0; answer < 2; ++answer) {
                const ACTIVITYOPTION& a = gActivityTable[k].options[n][answer];
                EXPECT_EQ(a.option, n);
                EXPECT_GE(a.turns, 0);
                // The answer forced on a player who cannot pay never costs.
                if (n > 0 && answer == 1) {
                    EXPECT_GE(a.money, 0) << k << " " << n;
                }
            }
    }
    const struct {
        int kind, option, outcome;
        int32_t words[11];
    } named[] = {
        {0, 1, 0, {0, 2, 5, -2, 0, 0, 0, 0, 0, -5, 4}}, {0, 1, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, 6, 0, {1, 0, -3, -1, 0, 0, 0, -1, 0, 0, 0}}, {0, 6, 1, {1, 0, -3, -1, 0, 0, 0, -1, 0, 0, 0}},
        {2, 1, 0, {0, 0, 2, 0, 1, -1, 2, 0, 0, 1, 3}},  {5, 3, 0, {0, 0, 0, 0, -4, 0, 0, 5, 0, -5, 0}},
    };
    for (const auto& n : named) {
        const ACTIVITYOPTION& a = gActivityTable[n.kind].options[n.option][n.outcome];
        const int32_t got[11] = {a.offerFollows, a.turns,   a.changes[0], a.changes[1], a.changes[2], a.changes[3],
                                 a.changes[4],   a.changes[5], a.affection, a.money,   a.meter};
        EXPECT_EQ(std::vector<int32_t>(got, got + 11), std::vector<int32_t>(n.words, n.words + 11))
            << n.kind << " " << n.option << " " << n.outcome;
    }
}

} // namespace
