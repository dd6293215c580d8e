// The shooting gallery: hits, points, the shooters' walk and fire, the
// computer's aim, targets and pop-ups.
#include "MiniGames/MiniGameFixture.h"
#include "Support/ScriptedDraws.h"

namespace ShootGameTest {

using namespace MiniGameTest;

class ShootGame : public MiniGameFixture {
protected:
    // A game in its first frame of play, every target far away.
    void StartPlay()
    {
        game = std::make_unique<Probe<MGAMESHOOTOBJ>>();
        ASSERT_TRUE(RunToPlay(*game));
        for (int k = 0; k < kShootTargets; ++k)
            Park(k);
    }
    void Park(int k)
    {
        MGTARGETOBJ* t = game->GetTarget(k);
        t->x = t->baseX = 5000;
        t->y = t->baseY = 5000;
        t->kind = 2;
        t->pose = TARGET_SWAYING;
    }
    // Target k of kind at (x, y).
    MGTARGETOBJ* Target(int k, uint8_t kind, int32_t x, int32_t y)
    {
        MGTARGETOBJ* t = game->GetTarget(k);
        t->x = t->baseX = x;
        t->y = t->baseY = y;
        t->kind = kind;
        const int32_t points[8] = {0, -3, 1, 0, 2, 3, 6, 6};
        t->points = points[kind];
        return t;
    }
    MGSHOTOBJ* Flying(int s, int32_t x, int32_t y, int32_t points = 0)
    {
        MGSHOTOBJ* shot = game->GetShot(s);
        shot->pose = SHOT_FLYING;
        shot->x = x;
        shot->y = y;
        shot->points = points;
        game->shotReady[s] = 0;
        return shot;
    }

    void TearDown() override
    {
        game.reset();
        MiniGameFixture::TearDown();
    }

    std::unique_ptr<Probe<MGAMESHOOTOBJ>> game;
};

// The hit boxes: kinds 1, 2, 4, 5 from (x + 14, y + 59) to (x + 36,
// y + 75); kinds 6 and 7 from (x + 17, y + 56) to (x + 39, y + 72), edges
// in. A hit moves the shot from its own place up and left.
struct HITCASE {
    uint8_t kind;
    int32_t dx, dy;  // the shot against the target's place
    bool hit;
};

TEST_F(ShootGame, HitBoxesHoldTheirEdges)
{
    StartPlay();
    const HITCASE cases[] = {
        {2, 14, 59, true},  {2, 36, 75, true},  {2, 13, 59, false}, {2, 37, 60, false}, {2, 20, 58, false},
        {2, 20, 76, false}, {5, 36, 59, true},  {1, 14, 75, true},  {4, 25, 66, true},  {6, 17, 56, true},
        {6, 39, 72, true},  {6, 16, 60, false}, {7, 40, 60, false}, {7, 20, 55, false}, {7, 20, 73, false},
        {0, 25, 66, false}, {3, 25, 66, false}, {6, 14, 74, false},
    };
    for (const HITCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.dx) + "," + std::to_string(c.dy));
        Target(3, c.kind, 100, 50);
        game->hitFlags[3] = 0;
        MGSHOTOBJ* shot = Flying(1, 100 + c.dx, 50 + c.dy, 10);
        shot->Update();
        EXPECT_EQ(game->hitFlags[3] != 0, c.hit);
        if (c.hit) {
            const bool big = c.kind >= 6;
            EXPECT_EQ(shot->x, 100 + c.dx - (big ? 28 : 25));
            EXPECT_EQ(game->lastHit, 3);
            const uint8_t poses[8] = {0, 12, 11, 0, 14, 13, 15, 16};
            EXPECT_EQ(shot->pose, poses[c.kind]);
            // The small kinds' hits fly on at once.
            EXPECT_EQ(shot->y, 50 + c.dy - (big ? 56 : 59) - (big ? 0 : 7));
        } else {
            EXPECT_EQ(shot->pose, SHOT_FLYING);
            EXPECT_EQ(shot->y, 50 + c.dy - 7);
        }
        Park(3);
    }
}

// Points by kind; a kind 1 takes three, or all when fewer than 4.
struct POINTCASE {
    uint8_t kind;
    int32_t before;
    int32_t after;
};

TEST_F(ShootGame, EachKindIsWorthItsPoints)
{
    StartPlay();
    const POINTCASE cases[] = {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 1}, {1, 9, 6},
                               {2, 0, 1}, {4, 0, 2}, {5, 0, 3}, {6, 0, 6}, {7, 5, 11}};
    for (const POINTCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " from " + std::to_string(c.before));
        Target(0, c.kind, 100, 50);
        MGSHOTOBJ* shot = Flying(2, 125, 117, c.before);
        shot->Update();
        EXPECT_EQ(shot->points, c.after);
        Park(0);
        game->hitFlags[0] = 0;
    }
}

// A shot counts every target whose box holds it when it is tested, from
// the place the last hit moved it to.
TEST_F(ShootGame, OneShotCanHitTwoTargetsInLine)
{
    StartPlay();
    Target(0, 2, 100, 100);  // hit at (125, 166), moves the shot to (100, 107)
    Target(1, 4, 75, 40);    // whose box holds (100, 107)
    MGSHOTOBJ* shot = Flying(0, 125, 166);
    shot->Update();
    EXPECT_EQ(game->hitFlags[0], 1);
    EXPECT_EQ(game->hitFlags[1], 1);
    EXPECT_EQ(game->lastHit, 1);
    EXPECT_EQ(shot->points, 3);
}

// Points count modulo 256 for score and count.
TEST_F(ShootGame, PointsCountModulo256)
{
    StartPlay();
    for (const auto& [points, count] : {std::pair{255, 255}, {256, 0}, {257, 1}, {511, 255}}) {
        game->GetShot(0)->points = points;
        Frame(*game);
        EXPECT_EQ(game->GetCount(0), count) << points;
        EXPECT_EQ(game->GetScore(0), count * 10) << points;
    }
}

// Left or right alone walk 6 px within -14..494; a diagonal or both ways
// do not; the first button alone fires.
struct WALKCASE {
    int32_t x;
    uint32_t directions;
    uint32_t buttons;
    int32_t wantX;
    uint8_t wantPose;
};

TEST_F(ShootGame, ShootersWalkWithinBoundsAndFireOnTheFirstButtonAlone)
{
    StartPlay();
    const WALKCASE cases[] = {
        {100, PAD_LEFT, 0, 94, SHOOTER_WALK},           {100, PAD_RIGHT, 0, 106, SHOOTER_WALK},
        {-14, PAD_LEFT, 0, -14, SHOOTER_WALK},          {-13, PAD_LEFT, 0, -19, SHOOTER_WALK},
        {494, PAD_RIGHT, 0, 494, SHOOTER_WALK},         {493, PAD_RIGHT, 0, 499, SHOOTER_WALK},
        {100, PAD_LEFT | PAD_UP, 0, 100, SHOOTER_WALK}, {100, PAD_RIGHT | PAD_DOWN, 0, 100, SHOOTER_WALK},
        {100, PAD_LEFT | PAD_RIGHT, 0, 100, SHOOTER_WALK}, {100, 0, BUTTON_1, 100, SHOOTER_FIRE},
        {100, 0, BUTTON_2, 100, SHOOTER_WALK},          {100, 0, BUTTON_1 | BUTTON_2, 100, SHOOTER_WALK},
        {100, PAD_LEFT, BUTTON_1, 94, SHOOTER_FIRE},
    };
    for (const WALKCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.directions) + " " + std::to_string(c.buttons));
        MGSHOOTEROBJ* shooter = game->GetShooter(1);
        shooter->SetPose(SHOOTER_WALK);
        shooter->x = c.x;
        shooter->directions = c.directions;
        shooter->buttons = c.buttons;
        shooter->Update();
        EXPECT_EQ(shooter->x, c.wantX);
        EXPECT_EQ(shooter->pose, c.wantPose);
    }
}

// Held, the first button fires again as soon as the reload has ended;
// the shot leaves at the fire sequence's frame 15.
TEST_F(ShootGame, AHeldButtonFiresAgainAfterTheReload)
{
    StartPlay();
    pads[0]->Hold(0, BUTTON_1);
    std::vector<int> leaves;
    uint8_t last = game->GetShot(0)->pose;
    for (int frame = 1; frame <= 120; ++frame) {
        Frame(*game);
        const uint8_t pose = game->GetShot(0)->pose;
        if (pose == SHOT_FLYING && last != SHOT_FLYING)
            leaves.push_back(frame);
        last = pose;
    }
    ASSERT_GE(leaves.size(), 2u);
    // Pressed in frame 1, the fire sequence shows its frame 15 in frame
    // 16, when the shot takes the request.
    EXPECT_EQ(leaves[0], 16);
    // 41 frames up and out (below y -80), the reload seen the next frame
    // and played in three, the walk, fifteen frames of fire.
    EXPECT_EQ(leaves[1], 16 + 41 + 1 + 2 + 1 + 15);
}

// A fire sequence too short to reach frame 15 fires at its end.
TEST_F(ShootGame, AShortFireSequenceStillFires)
{
    StartPlay();
    MGSHOOTEROBJ* shooter = game->GetShooter(0);
    shooter->directions = 0;
    shooter->buttons = BUTTON_1;
    shooter->Update();
    ASSERT_EQ(shooter->pose, SHOOTER_FIRE);
    shooter->GetSprite()->Load(game->GetPack(), game->GetPack(), kShooterSequences + 1, gCanvas, SPRITE_LAZYIMAGES);
    shooter->buttons = 0;
    for (int i = 0; i < 10 && game->fireRequest[0] == 0; ++i) {
        shooter->GetSprite()->Tick();
        shooter->Update();
    }
    EXPECT_EQ(game->fireRequest[0], 1);
    EXPECT_EQ(shooter->pose, SHOOTER_FLYING);
}

// The computer aims at the nearest target of its quarter that is no bomb
// and stands below y 20 (the first on a tie), else at target 0.
struct AIMCASE {
    const char* name;
    std::vector<MGTARGETINFO> table;
    uint32_t directions;
    uint32_t buttons;
};

TEST_F(ShootGame, TheComputerAimsWithinItsQuarter)
{
    StartPlay();
    SetComputer(1, true);
    // Seat 1's quarter is 160 < x < 320; the shooter stands at x 200, so it
    // aims at x + 36 = 264 for the small kinds, x + 39 for the big ones.
    const AIMCASE cases[] = {
        {"nearest to the right", {{400, 50, 2, 1}, {250, 50, 2, 1}, {300, 50, 2, 1}}, PAD_RIGHT, 0},
        {"nearest to the left", {{400, 50, 2, 1}, {170, 50, 4, 2}}, PAD_LEFT, 0},
        {"a bomb is never aimed at", {{10, 50, 2, 1}, {228, 50, 1, 253}}, PAD_LEFT, 0},
        {"too high is never aimed at, but fired at", {{10, 50, 2, 1}, {228, 19, 2, 1}}, PAD_LEFT, BUTTON_1},
        {"the quarter's edge is out", {{600, 50, 2, 1}, {160, 50, 2, 1}}, PAD_RIGHT, 0},
        {"none in the quarter: target 0", {{500, 50, 2, 1}, {20, 50, 5, 3}}, PAD_RIGHT, 0},
        {"a tie takes the first", {{400, 50, 2, 1}, {170, 50, 2, 1}, {230, 50, 4, 2}}, PAD_LEFT, BUTTON_1},
        {"in line: fire", {{228, 50, 2, 1}}, 0, BUTTON_1},
        {"a big one in line: fire", {{225, 50, 6, 6}}, 0, BUTTON_1},
        {"a big one just out of line", {{221, 50, 6, 6}}, PAD_LEFT, 0},
        {"another target in line fires", {{400, 50, 2, 1}, {10, 50, 2, 1}, {230, 10, 4, 2}}, PAD_RIGHT, BUTTON_1},
        {"a bomb in line does not", {{400, 50, 2, 1}, {230, 10, 1, 253}}, PAD_RIGHT, 0},
    };
    for (const AIMCASE& c : cases) {
        SCOPED_TRACE(c.name);
        MGSHOOTEROBJ* shooter = game->GetShooter(1);
        shooter->x = 200;
        for (int k = 0; k < kShootTargets; ++k)
            game->targetTable[k] = k < static_cast<int>(c.table.size()) ? c.table[static_cast<size_t>(k)]
                                                                       : MGTARGETINFO{-900, 50, 1, 0};
        TestSupport::ScriptedDraws draws;  // r = 0
        shooter->ChooseInput();
        EXPECT_EQ(shooter->directions, c.directions);
        EXPECT_EQ(shooter->buttons, c.buttons);
    }
}

// The random reach r keeps the shooter still while the aim is within it.
TEST_F(ShootGame, TheComputerStandsStillWithinItsReach)
{
    StartPlay();
    MGSHOOTEROBJ* shooter = game->GetShooter(1);
    shooter->x = 200;
    for (int k = 0; k < kShootTargets; ++k)
        game->targetTable[k] = MGTARGETINFO{-900, 50, 1, 0};
    game->targetTable[0] = MGTARGETINFO{300, 50, 2, 1};  // aim 336, 72 to the right
    for (const auto& [draw, directions] : {std::pair{0, PAD_RIGHT}, {32767, PAD_RIGHT}}) {
        TestSupport::ScriptedDraws draws;
        draws.Assign({draw});
        shooter->ChooseInput();
        EXPECT_EQ(shooter->directions, directions) << draw;
    }
    game->targetTable[0] = MGTARGETINFO{250, 50, 2, 1};  // aim 286, 22 to the right
    for (const auto& [draw, directions] : {std::pair{0, PAD_RIGHT}, {32767, 0u}}) {
        TestSupport::ScriptedDraws draws;
        draws.Assign({draw});
        shooter->ChooseInput();
        EXPECT_EQ(shooter->directions, directions) << draw;
    }
}

// A seat's pop-up shows its own seat's hits, not another's.
TEST_F(ShootGame, APopupShowsOnlyItsOwnSeatsHit)
{
    StartPlay();
    Target(5, 2, 100, 50);
    Flying(1, 125, 117);
    game->shotReady[1] = 0;
    game->fireRequest[1] = 0;
    Frame(*game);
    EXPECT_EQ(game->GetPopup(1)->pose, POPUP_RISING);
    EXPECT_EQ(game->GetPopup(1)->kind, 2);
    // Placed by the target, which swayed 2 px before the shot met it.
    EXPECT_EQ(game->GetPopup(1)->x, 102 + 56);
    EXPECT_EQ(game->GetPopup(0)->pose, POPUP_IDLE);
    EXPECT_EQ(game->GetPopup(2)->pose, POPUP_IDLE);
    EXPECT_EQ(game->GetPopup(3)->pose, POPUP_IDLE);
    // It rises nine times and goes on the tenth frame.
    int rising = 0;
    while (game->GetPopup(1)->pose == POPUP_RISING && rising < 20) {
        Frame(*game);
        ++rising;
    }
    EXPECT_EQ(rising, 10);
}

// A big target hit while it stands in front respawns at its own depth.
TEST_F(ShootGame, AHitBigTargetGoesBackToItsDepth)
{
    StartPlay();
    MGTARGETOBJ* t = Target(4, 3, 100, 50);
    t->pose = TARGET_WAITING;
    t->wait = 0;
    t->Update();
    ASSERT_EQ(t->pose, TARGET_RISING);
    ASSERT_TRUE(t->kind == 6 || t->kind == 7);
    EXPECT_EQ(t->depth, 4);
    game->hitFlags[4] = 1;
    t->Update();
    EXPECT_EQ(t->depth, 16);
    EXPECT_EQ(game->hitFlags[4], 0);
}

// Rising: kind 0 becomes 5 or 4, kind 3 becomes 6 or 7; the small kinds
// then sway, the big ones hold 60 end reports and leave on the 61st.
TEST_F(ShootGame, TargetsRiseSwayHoldAndLeave)
{
    StartPlay();
    for (const auto& [kind, draw, becomes] : {std::tuple{0, 0, 5}, {0, 32767, 4}, {3, 0, 6}, {3, 32767, 7}}) {
        MGTARGETOBJ* t = Target(2, static_cast<uint8_t>(kind), 100, 50);
        t->pose = TARGET_WAITING;
        t->wait = 0;
        TestSupport::ScriptedDraws draws;
        draws.Assign({draw});
        t->Update();
        EXPECT_EQ(t->kind, becomes);
        Park(2);
    }
    MGTARGETOBJ* big = Target(2, 3, 100, 50);
    big->pose = TARGET_WAITING;
    big->wait = 0;
    big->Update();
    int frames = 0;
    while (big->pose != TARGET_LEAVING && frames < 200) {
        big->GetSprite()->Tick();
        big->Update();
        ++frames;
    }
    // The rise's end, then 60 end reports of its held last frame; it
    // leaves on the 61st.
    EXPECT_EQ(frames, 61);
    MGTARGETOBJ* small = Target(6, 5, 200, 100);
    small->swayDirection = 1;
    small->pose = TARGET_SWAYING;
    int32_t lowest = 200, highest = 200;
    for (int i = 0; i < 40; ++i) {
        small->Update();
        lowest = std::min(lowest, small->x);
        highest = std::max(highest, small->x);
    }
    EXPECT_EQ(highest, 260);
    EXPECT_EQ(lowest, 140);
    EXPECT_EQ(small->y, 100 - 80);
}

// At the end of play every target goes at once; shots and pop-ups stay
// until teardown; the end flag stays 0.
TEST_F(ShootGame, TheTimeUpTakesTheTargetsAway)
{
    StartPlay();
    game->timeLeft = 1;
    const int before = game->GetSpriteList().count;
    Frame(*game);
    EXPECT_EQ(game->GetStage(), MGSTAGE_ENDBANNER);
    for (int k = 0; k < kShootTargets; ++k)
        EXPECT_EQ(game->GetTarget(k), nullptr);
    EXPECT_NE(game->GetShot(0), nullptr);
    EXPECT_LE(game->GetSpriteList().count, before);
    EXPECT_EQ(game->GetEndFlag(), 0);
}

} // namespace ShootGameTest
