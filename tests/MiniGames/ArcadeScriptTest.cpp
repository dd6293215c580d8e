// The arcade as two players play it, from the script
// tests/MiniGames/scripts/arcade.txt: in debugging mode with game selection
// on, seat 0 (the arrows) lands beside the arcade a step up the avenue and
// chooses games 0, 3, 2 and 1 in the form, and cancels it the fifth time;
// seat 1 (W A S D) idles in two games and plays two, seats 2 and 3 are the
// computer's. After the week's reports seat 0 buys a plot with a house up
// the avenue and takes an activity there, and later buys a gift in the
// shop further up. He wins the weekend's date contest and spends it with
// the heroine; after the weekend she walks down the avenue and stops two
// cells ahead of him, and he rolls onto her cell and meets her. The checks
// read the frames as the run shows them (each game's backdrop, its ready
// panels, the card game's line of its controls, the results in rank order,
// the activity's scene, the shop, the meeting, the board and the calendar
// back), the seats' tool points around each game, seat 0's activity, his
// gift and what the meeting did to him.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "DataBuilder/MiniGameContent.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniGameState.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Panels/ActivityPanel.h"
#include "Players/PanelStates.h"
#include "Players/Player.h"
#include "Tools/GoodsShop.h"
#include "Support/FramePixels.h"
#include "Support/HelpLines.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolders.h"
#include "Support/UnseenFrames.h"

namespace ArcadeScriptTest {

using TestSupport::FrameRgb;
using TestSupport::ShownFramePixel;

constexpr int64_t kArcadeWall = 1'700'000'001;
// The fifth landing's form is cancelled by tick 14,440; after the week's
// reports seat 0 buys a plot with a house and takes an activity there by
// tick 18,420 and spends his next two turns at it; he turns round with a 0
// and rolls up the avenue to the shop, where he buys a gift by tick 24,080,
// when seat 1's turn has begun. After the weekend's reports, date contest
// and date the heroine stops on the avenue, and seat 0 meets her on his
// next turn; the meeting and his line are over by tick 28,900, the board
// shown after it by 28,960.
constexpr uint64_t kArcadeTicks = 28'990;
// The first game ends by then: the shorter run of the sanitizer build.
constexpr uint64_t kFirstGameTicks = 2'900;
// A frame of play this far into the play stage.
constexpr int kArcadePlayFrame = 300;
// A frame of every so many is kept; the one before the last is near the
// run's end.
constexpr uint64_t kArcadeKeepEvery = 100;
// Frames after a game's end that show the board again.
constexpr int kArcadeBoardFrames = 60;
// A frame of the activity's scene this far into its panel (the offer of
// turns).
constexpr int kArcadeActivityFrame = 240;
// A frame of the shop this far into its panel (the question over the first
// good).
constexpr int kArcadeShopFrame = 300;
// A frame of the meeting this far into its panel (her greeting).
constexpr int kArcadeMeetingFrame = 120;

// What the run showed of one game.
struct ArcadeGame {
    int32_t index = -1;
    std::array<int32_t, kMiniSeats> pointsBefore{}, pointsAfter{}, score{}, order{};
    std::array<bool, kMiniSeats> occupied{};
    std::vector<uint16_t> boardBefore, ready, play, results, boardAfter;
    uint64_t readyFrame = 0, playFrame = 0, resultsFrame = 0;  // their numbers
    int playFrames = 0, framesAfter = -1;
};

// What the run showed of seat 0's activity: the panel's answers, the seat
// once it closed.
struct ArcadeActivity {
    int openFrames = 0, framesAfter = -1;
    int32_t kind = -1, meterChange = 0;
    uint32_t turns = 0, taken = 0;
    std::array<int32_t, kAttributeCount> changes{};
    uint32_t condition = 0, turnsAfter = 0;
    // The meter as the panel closed and as it first moved after.
    int32_t meterChangeAfter = 0, meterAfter = -1, meterMoved = -1;
    std::array<int32_t, kAttributeCount> changesAfter{};
    std::vector<uint16_t> panel, boardAfter;
};

// What the run showed of seat 0's visit to the shop: the panel's bought
// flag, the seat's gift before and after.
struct ArcadeShop {
    int openFrames = 0, framesAfter = -1;
    uint32_t bought = 0;
    int32_t giftBefore = -2, giftAfter = -2;
    std::vector<uint16_t> panel, boardAfter;
};

// What the run showed of seat 0's meeting with the heroine: the seat as the
// panel opened and once it has closed.
struct ArcadeMeeting {
    int openFrames = 0, framesAfter = -1;
    int32_t meterBefore = -1, meterAfter = -1, toolsAfter = -1;
    std::array<int32_t, 2> seatCell{-1, -1}, heroineCell{-2, -2};
    uint32_t conditionAfter = 99, faceAfter = 99;
    std::vector<uint16_t> panel, boardAfter;
};

struct ArcadeRun {
    std::vector<ArcadeGame> games;
    ArcadeActivity activity;
    ArcadeShop shop;
    ArcadeMeeting meeting;
    std::string errors;
    TestSupport::RUNRECORD record;
    // A board frame near the run's end (before the window closes).
    std::vector<uint16_t> nearEnd;
};

// The activity's frames and answers as the panel shows them, and seat 0's
// condition, turns and changes once it has closed.
void WatchArcadeActivity(ArcadeActivity& a, const std::vector<uint16_t>& frame)
{
    if (const ACTIVITYPANELOBJ* panel = GetActivityPanel()) {
        if (++a.openFrames == kArcadeActivityFrame)
            a.panel = frame;
        a.kind = panel->GetKind();
        a.turns = panel->GetTurns();
        a.taken = panel->IsTaken();
        a.meterChange = panel->GetMeterChange();
        std::copy_n(panel->GetChanges(), kAttributeCount, a.changes.begin());
        return;
    }
    if (a.openFrames == 0 || gPlayers[0] == nullptr)
        return;
    if (a.framesAfter >= 0 && a.meterMoved < 0 && gPlayers[0]->GetGaugeValue() != a.meterAfter)
        a.meterMoved = gPlayers[0]->GetGaugeValue();
    if (a.framesAfter >= kArcadeBoardFrames)
        return;
    if (a.framesAfter++ < 0) {
        const PLAYEROBJ& p = *gPlayers[0];
        a.meterAfter = p.GetGaugeValue();
        a.condition = p.GetCondition();
        a.turnsAfter = p.activityTurns;
        a.meterChangeAfter = p.activityMeterChange;
        std::copy_n(p.activityValues, kAttributeCount, a.changesAfter.begin());
    }
    if (a.framesAfter == kArcadeBoardFrames)
        a.boardAfter = frame;
}

// The shop's frames and bought flag as the panel shows them, and seat 0's
// gift before it opened and once it has closed.
void WatchArcadeShop(ArcadeShop& s, const std::vector<uint16_t>& frame)
{
    if (gPlayers[0] == nullptr)
        return;
    if (const GOODSSHOPOBJ* shop = GetGoodsShop()) {
        if (s.openFrames++ == 0)
            s.giftBefore = gPlayers[0]->GetGift();
        if (s.openFrames == kArcadeShopFrame)
            s.panel = frame;
        s.bought = shop->GetBought();
        return;
    }
    if (s.openFrames == 0 || s.framesAfter >= kArcadeBoardFrames)
        return;
    if (s.framesAfter++ < 0)
        s.giftAfter = gPlayers[0]->GetGift();
    if (s.framesAfter == kArcadeBoardFrames)
        s.boardAfter = frame;
}

// The meeting's frames, seat 0's meter and cell and the heroine's cell as
// it opened, and his
// condition, tools, meter and face once it has closed.
void WatchArcadeMeeting(ArcadeMeeting& m, const std::vector<uint16_t>& frame)
{
    if (gPlayers[0] == nullptr)
        return;
    if (GetLocationPanel() != nullptr) {
        if (m.openFrames++ == 0) {
            m.meterBefore = gPlayers[0]->GetGaugeValue();
            gPlayers[0]->GetCell(m.seatCell.data());
            if (gHeroine != nullptr)
                gHeroine->GetCell(m.heroineCell.data());
        }
        if (m.openFrames == kArcadeMeetingFrame)
            m.panel = frame;
        return;
    }
    if (m.openFrames == 0 || m.framesAfter >= kArcadeBoardFrames)
        return;
    if (m.framesAfter++ < 0) {
        const PLAYEROBJ& p = *gPlayers[0];
        m.meterAfter = p.GetGaugeValue();
        m.conditionAfter = p.GetCondition();
        m.toolsAfter = p.activeTools.count;
        m.faceAfter = p.face;
    }
    if (m.framesAfter == kArcadeBoardFrames)
        m.boardAfter = frame;
}

// The run composes every frame, or with like only every k-th and the games'
// frames that like kept (their numbers): the frames others would not see.
ArcadeRun PlayArcade(int64_t wall, uint64_t ticks, const ArcadeRun* like = nullptr)
{
    ArcadeRun run;
    TestSupport::TempFolders folders;
    TestSupport::WriteTownData(folders);
    Platform::HeadlessBackend backend{folders.Folders()};
    backend.VirtualClock().SetWallSeconds(wall);
    Platform::HeadlessVideo& video = backend.FrameStore();
    TestSupport::RecordFrames(backend, folders, like != nullptr ? TestSupport::kUnseenFramesEvery : 1, like != nullptr);
    std::set<uint64_t> wanted;
    if (like != nullptr)
        for (const ArcadeGame& g : like->games)
            wanted.insert({g.readyFrame, g.playFrame, g.resultsFrame});
    std::vector<uint16_t> board, kept;
    video.SetFrameObserver([&](const std::vector<uint16_t>& frame, uint64_t number) {
        if (like != nullptr)
            video.KeepEveryFrame(wanted.count(number + 1) != 0);
        if (number % kArcadeKeepEvery == 0) {
            run.nearEnd = std::move(kept);
            kept = frame;
        }
        WatchArcadeActivity(run.activity, frame);
        WatchArcadeShop(run.shop, frame);
        WatchArcadeMeeting(run.meeting, frame);
        MINIGAMEOBJ* game = gMiniGame;
        ArcadeGame* open = run.games.empty() || run.games.back().framesAfter >= 0 ? nullptr : &run.games.back();
        if (game != nullptr && open == nullptr) {
            ArcadeGame seen;
            seen.index = game->GetGameIndex();
            seen.boardBefore = board;
            for (uint32_t i = 0; i < kMiniSeats; ++i)
                seen.pointsBefore[i] = gPlayers[i] != nullptr ? gPlayers[i]->GetPoints() : -1;
            run.games.push_back(std::move(seen));
            open = &run.games.back();
        }
        if (game != nullptr) {
            switch (game->GetStage()) {
            case MGSTAGE_WAITREADY:
                open->ready = frame;
                open->readyFrame = number;
                break;
            case MGSTAGE_PLAY:
                if (++open->playFrames == kArcadePlayFrame) {
                    open->play = frame;
                    open->playFrame = number;
                }
                break;
            case MGSTAGE_RESULTS:
                open->results = frame;
                open->resultsFrame = number;
                for (int32_t s = 0; s < kMiniSeats; ++s) {
                    open->score[s] = game->GetScore(s);
                    open->occupied[s] = game->IsSeatOccupied(s);
                    open->order[s] = gMiniGameOrder[s];
                }
                break;
            default:
                break;
            }
            return;
        }
        if (open != nullptr) {
            for (uint32_t i = 0; i < kMiniSeats; ++i)
                open->pointsAfter[i] = gPlayers[i] != nullptr ? gPlayers[i]->GetPoints() : -1;
            open->framesAfter = 0;
        }
        if (!run.games.empty() && run.games.back().framesAfter >= 0 &&
            run.games.back().framesAfter++ == kArcadeBoardFrames)
            run.games.back().boardAfter = frame;
        board = frame;
    }, like == nullptr);
    run.errors = TestSupport::RunScript(
        backend, TestSupport::ReadScriptFile(std::string(TVO_MINIGAME_SCRIPTS) + "/arcade.txt"), ticks, "orladebug");
    EXPECT_TRUE(backend.Messages().empty()) << run.errors;
    video.SetFrameObserver({});
    run.record = TestSupport::ReadRunRecord(backend, folders);
    return run;
}

// Colours as the frames show them: the calendar's date banner on the board;
// each game's backdrop (by game index) where no sprite or panel lies; each
// seat's "READY!" plate in the bottom panel and its plate in the results.
constexpr FrameRgb kArcadeCalendar{198, 48, 49};
constexpr int kArcadeCalendarX = 320, kArcadeCalendarY = 20;
constexpr int kArcadeBackdropX = 320, kArcadeBackdropY = 150;
constexpr FrameRgb kArcadeBackdrops[4] = {{132, 186, 231}, {24, 40, 74}, {165, 65, 41}, {16, 81, 41}};
constexpr int kArcadeReadyX[kMiniSeats] = {60, 210, 360, 510};
constexpr int kArcadeReadyY = 386;
constexpr FrameRgb kArcadeReady[kMiniSeats] = {{132, 162, 239}, {239, 138, 140}, {132, 211, 140}, {222, 178, 115}};
// A results row's plate, rank k at y = kArcadeRowY + k * kArcadeRowPitch.
constexpr int kArcadeRowX = 250, kArcadeRowY = 120, kArcadeRowPitch = 68;
constexpr FrameRgb kArcadePlates[kMiniSeats] = {{33, 65, 165}, {165, 48, 49}, {33, 121, 49}, {140, 89, 8}};

// A pixel a panel shows where the board shows another.
struct ArcadePanelPixel {
    int x, y;
    FrameRgb colour;
};
// The activity's scene: its wall, its title bar, its kind's plate.
constexpr ArcadePanelPixel kArcadeActivityPixels[] = {
    {100, 150, {165, 56, 41}}, {110, 36, {33, 32, 82}}, {320, 405, {222, 162, 156}}};
// The shop: its wall, its counter, the body of the first good's drawing (a
// plush rabbit) under the cursor.
constexpr ArcadePanelPixel kArcadeShopPixels[] = {
    {20, 240, {181, 97, 115}}, {100, 420, {148, 89, 41}}, {340, 350, {255, 251, 239}}};
// The meeting: the sky over its place, the place's title bar, heroine 2's
// dress.
constexpr ArcadePanelPixel kArcadeMeetingPixels[] = {
    {40, 150, {107, 154, 214}}, {110, 35, {33, 32, 82}}, {100, 380, {214, 178, 49}}};

// A panel's frame shows its pixels; the board's frame after it shows the
// calendar and none of them.
template <size_t N>
void CheckArcadePanelShown(const std::vector<uint16_t>& panel, const std::vector<uint16_t>& boardAfter,
                           const ArcadePanelPixel (&pixels)[N])
{
    ASSERT_FALSE(panel.empty());
    ASSERT_FALSE(boardAfter.empty());
    EXPECT_EQ(ShownFramePixel(boardAfter, kArcadeCalendarX, kArcadeCalendarY), kArcadeCalendar);
    for (const ArcadePanelPixel& p : pixels) {
        EXPECT_EQ(ShownFramePixel(panel, p.x, p.y), p.colour) << p.x << ", " << p.y;
        EXPECT_NE(ShownFramePixel(boardAfter, p.x, p.y), p.colour) << p.x << ", " << p.y;
    }
}

// The checks of one game as the run showed it; seat 1 idles or plays.
void CheckArcadeGame(const ArcadeGame& g, bool seatOnePlays)
{
    SCOPED_TRACE("game " + std::to_string(g.index));
    ASSERT_GE(g.index, 0);
    ASSERT_LT(g.index, 4);
    // Its way in: the backdrop and every seat ready; in play the same.
    EXPECT_EQ(ShownFramePixel(g.ready, kArcadeBackdropX, kArcadeBackdropY), kArcadeBackdrops[g.index]);
    EXPECT_EQ(ShownFramePixel(g.play, kArcadeBackdropX, kArcadeBackdropY), kArcadeBackdrops[g.index]);
    // The card game says its keys and the mouse's buttons in play, whole
    // beside the targets and above the cards and the cursors.
    if (g.index == 3) {
        for (const DataBuilder::HelpWords& w : DataBuilder::MiniGameArt::kCardHelp)
            EXPECT_TRUE(TestSupport::WordsStandAt(g.play, w.text, w.x, w.y, true)) << w.text;
    }
    EXPECT_NE(ShownFramePixel(g.ready, kArcadeCalendarX, kArcadeCalendarY), kArcadeCalendar);
    for (int s = 0; s < kMiniSeats; ++s) {
        EXPECT_EQ(ShownFramePixel(g.ready, kArcadeReadyX[s], kArcadeReadyY), kArcadeReady[s]) << "seat " << s;
        EXPECT_TRUE(g.occupied[s]) << "seat " << s;
    }
    // The results: the seats by score, highest first, each row its seat's plate.
    for (int k = 0; k < kMiniSeats; ++k) {
        const int32_t seat = g.order[k];
        ASSERT_GE(seat, 0);
        ASSERT_LT(seat, kMiniSeats);
        if (k > 0) {
            EXPECT_GE(g.score[g.order[k - 1]], g.score[seat]) << "rank " << k;
        }
        EXPECT_EQ(ShownFramePixel(g.results, kArcadeRowX, kArcadeRowY + k * kArcadeRowPitch), kArcadePlates[seat])
            << "rank " << k;
    }
    // Each seat gains a tenth of its score in tool points; seat 1 idle
    // scores nothing and keeps his.
    for (int s = 0; s < kMiniSeats; ++s)
        EXPECT_EQ(g.pointsAfter[s], std::clamp(g.pointsBefore[s] + g.score[s] / 10, 0, 99)) << "seat " << s;
    if (seatOnePlays) {
        EXPECT_GT(g.score[1], 0);
    } else {
        EXPECT_EQ(g.score[1], 0);
        EXPECT_EQ(g.pointsAfter[1], g.pointsBefore[1]);
    }
    // The board and its calendar before and back after.
    EXPECT_EQ(ShownFramePixel(g.boardBefore, kArcadeCalendarX, kArcadeCalendarY), kArcadeCalendar);
    EXPECT_EQ(ShownFramePixel(g.boardAfter, kArcadeCalendarX, kArcadeCalendarY), kArcadeCalendar);
}

// Seat 0's activity: its scene shown and the board back, two turns at the
// gym taken in its panel, the seat's condition 9 + kind, its turns, changes
// and meter change as the panel gave them, and the meter moved on his
// first turn at it.
void CheckArcadeActivity(const ArcadeActivity& a)
{
    SCOPED_TRACE("activity");
    CheckArcadePanelShown(a.panel, a.boardAfter, kArcadeActivityPixels);
    // Taken: two turns at the gym (kind 0), and the seat as the panel said.
    EXPECT_EQ(a.taken, 1u);
    EXPECT_EQ(a.kind, 0);
    EXPECT_EQ(a.turns, 2u);
    EXPECT_NE(a.meterChange, 0);
    EXPECT_EQ(a.condition, 9u + static_cast<uint32_t>(a.kind));
    EXPECT_EQ(a.turnsAfter, a.turns);
    EXPECT_EQ(a.meterChangeAfter, a.meterChange);
    EXPECT_EQ(a.changesAfter, a.changes);
    // His first turn there moves the meter by the activity's change.
    EXPECT_EQ(a.meterMoved, std::clamp(a.meterAfter + a.meterChange, 0, 100));
}

// Seat 0's visit to the shop: the shop shown and the board back, the first
// good bought and held as his gift.
void CheckArcadeShop(const ArcadeShop& s)
{
    SCOPED_TRACE("shop");
    CheckArcadePanelShown(s.panel, s.boardAfter, kArcadeShopPixels);
    // Bought: the seat held no gift and holds the first good of the shelf
    // (29, the plush rabbit) after.
    EXPECT_EQ(s.bought, 1u);
    EXPECT_EQ(s.giftBefore, -1);
    EXPECT_EQ(s.giftAfter, 29);
}

// Seat 0's meeting with the heroine: he stopped on her cell two up the
// avenue from the shop, her panel shown and the board back, his condition
// healed, no tool acting on him, his meter 100 lower (what the weekend
// left him, a few, goes to none) and the face of the meeting. He held neither a condition nor a
// tool before.
void CheckArcadeMeeting(const ArcadeMeeting& m)
{
    SCOPED_TRACE("meeting");
    EXPECT_EQ(m.seatCell, (std::array<int32_t, 2>{13, 6}));
    EXPECT_EQ(m.heroineCell, m.seatCell);
    CheckArcadePanelShown(m.panel, m.boardAfter, kArcadeMeetingPixels);
    EXPECT_GT(m.meterBefore, 0);
    EXPECT_EQ(m.meterAfter, std::max(m.meterBefore - 100, 0));
    EXPECT_EQ(m.conditionAfter, 0u);
    EXPECT_EQ(m.toolsAfter, 0);
    EXPECT_EQ(m.faceAfter, 2u);
}

// The forms "SELECTGAME" standard error reported, each as how it ended.
std::vector<std::string> ArcadeFormEnds(const std::string& errors)
{
    std::vector<std::string> ends;
    for (size_t at = errors.find("[form SELECTGAME]"); at != std::string::npos;
         at = errors.find("[form SELECTGAME]", at + 1)) {
        const size_t end = errors.find("  ends with ", at);
        const size_t closed = errors.find("  closed", at);
        const size_t first = std::min(end, closed);
        ends.push_back(first == std::string::npos ? "" : errors.substr(first + 2, errors.find('\n', first) - first - 2));
    }
    return ends;
}

TEST(ArcadeScript, FourGamesChosenInTheFormAndACancelPayToolPointsAndBringTheBoardBack)
{
#if defined(__SANITIZE_ADDRESS__)
    // The whole run three times takes a minute there: the first game once.
    const ArcadeRun first = PlayArcade(kArcadeWall, kFirstGameTicks);
    ASSERT_EQ(first.games.size(), 1u);
    EXPECT_EQ(first.games[0].index, 0);
    CheckArcadeGame(first.games[0], false);
    return;
#endif
    const ArcadeRun run = PlayArcade(kArcadeWall, kArcadeTicks);
    EXPECT_EQ(ArcadeFormEnds(run.errors),
              (std::vector<std::string>{"ends with 1", "ends with 1", "ends with 1", "ends with 1", "ends with 0"}))
        << run.errors;
    ASSERT_EQ(run.games.size(), 4u);
    const int32_t chosen[4] = {0, 3, 2, 1};
    const bool seatOnePlays[4] = {false, false, true, true};
    for (size_t i = 0; i < run.games.size(); ++i) {
        EXPECT_EQ(run.games[i].index, chosen[i]);
        CheckArcadeGame(run.games[i], seatOnePlays[i]);
    }
    // The fifth landing made no game: the board and its calendar stayed.
    EXPECT_EQ(gMiniGame, nullptr);
    EXPECT_EQ(ShownFramePixel(run.nearEnd, kArcadeCalendarX, kArcadeCalendarY), kArcadeCalendar);

    CheckArcadeActivity(run.activity);
    CheckArcadeShop(run.shop);
    CheckArcadeMeeting(run.meeting);

    // The same script and clock repeat the run frame for frame, also when
    // it composes only every k-th frame and the games' frames kept above:
    // those frames, the sounds and the saves are the same. Another clock
    // plays another game from its first frames on.
    const ArcadeRun again = PlayArcade(kArcadeWall, kArcadeTicks, &run);
    EXPECT_GT(run.record.hashes.size(), 10000u);
    TestSupport::ExpectSameWhereComposed(run.record, again.record);
    ASSERT_EQ(again.games.size(), run.games.size());
    for (size_t i = 0; i < run.games.size(); ++i) {
        EXPECT_EQ(again.games[i].ready, run.games[i].ready) << i;
        EXPECT_EQ(again.games[i].play, run.games[i].play) << i;
        EXPECT_EQ(again.games[i].results, run.games[i].results) << i;
    }
    const ArcadeRun other = PlayArcade(kArcadeWall + 1, kFirstGameTicks);
    ASSERT_LE(other.record.hashes.size(), run.record.hashes.size());
    EXPECT_FALSE(std::equal(other.record.hashes.begin(), other.record.hashes.end(), run.record.hashes.begin()));
}

} // namespace ArcadeScriptTest
