// The shooting gallery's records: shooters, shots, score pop-ups and
// targets, each with one sprite of the game pack at a time.
#include <cstdlib>

#include "GameSupport/Controllers.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "MiniGames/SeatInput.h"
#include "MiniGames/ShootGame.h"

namespace {

// What each target kind is worth and shows; kinds 0 and 3 only wait to
// turn into 4 or 5, 6 or 7 when they rise.
struct TARGETKIND {
    int32_t points;
    int32_t rise;
    int32_t after;  // the sway (kinds 1, 2, 4, 5) or the leave (6, 7)
    uint8_t hitPose;
    int32_t popup;
};
constexpr TARGETKIND kKinds[8] = {
    {0, -1, -1, 0, -1},        {-3, 177, 191, 12, 195}, {1, 183, 194, 11, 196}, {0, -1, -1, 0, -1},
    {2, 181, 193, 14, 198},    {3, 180, 192, 13, 197},  {6, 184, 185, 15, 199}, {6, 187, 188, 16, 199}};
// The shot's hit animations by pose 11-16.
constexpr int32_t kHitSequences[6] = {182, 176, 178, 179, 186, 189};
constexpr uint8_t kRespawnKinds[20] = {0, 1, 0, 2, 0, 1, 0, 2, 0, 1, 0, 2, 0, 3, 0, 2, 0, 2, 0, 2};

const TARGETKIND& KindOf(uint8_t kind)
{
    return kKinds[kind < 8 ? kind : 0];
}

bool IsSmallTarget(uint8_t kind)
{
    return kind == 1 || kind == 2 || kind == 4 || kind == 5;
}

bool IsBigTarget(uint8_t kind)
{
    return kind == 6 || kind == 7;
}

} // namespace

MGSHOOTRECORD::MGSHOOTRECORD(MGAMESHOOTOBJ* gameIn, int32_t depthIn) : depth(depthIn), game(gameIn)
{
}

MGSHOOTRECORD::~MGSHOOTRECORD()
{
    game->DropSprite(sprite);
}

void MGSHOOTRECORD::ShowSequence(int32_t sequence)
{
    game->DropSprite(sprite);
    if (sequence < 0)
        return;
    sprite = new SPRITEOBJ(game->GetPack(), game->GetPack(), sequence, gCanvas, SPRITE_LAZYIMAGES);
    sprite->SetDepth(depth);
    sprite->SetPos(x, y);
    sprite->SetVisible(1);
    sprite->Tick();
    game->AddSprite(sprite);
}

void MGSHOOTRECORD::Follow()
{
    if (sprite != nullptr)
        sprite->SetPos(x, y);
}

void MGSHOOTRECORD::Hide()
{
    if (sprite != nullptr)
        sprite->SetVisible(0);
}

MGSHOOTEROBJ::MGSHOOTEROBJ(MGAMESHOOTOBJ* gameIn, int32_t seatIn)
    : MGSHOOTRECORD(gameIn, seatIn + 35), seat(static_cast<uint8_t>(seatIn))
{
    x = seatIn * 150 + 35;
    y = 203;
    SetPose(SHOOTER_WALK);
}

void MGSHOOTEROBJ::SetPose(uint8_t p)
{
    if (p == pose)
        return;
    pose = p;
    // Fire, reload, walk and walk with the shot out, in the pack's order.
    static constexpr int32_t kOffset[5] = {-1, 2, 0, 3, 1};
    ShowSequence(p < 5 ? kShooterSequences + 4 * seat + kOffset[p] : -1);
}

void MGSHOOTEROBJ::ReadInput()
{
    PLAYEROBJ* player = game->SeatPlayer(seat);
    if (IsComputerSeat(player)) {
        ChooseInput();
        return;
    }
    const SEATINPUT in = game->GetSeatInput(seat);
    directions = in.directions;
    buttons = in.buttons;
}

void MGSHOOTEROBJ::ChooseInput()
{
    directions = buttons = 0;
    const MGTARGETINFO* table = game->targetTable;
    int32_t chosen = -1, nearest = 0;
    for (int32_t k = 0; k < kShootTargets; ++k) {
        const MGTARGETINFO& e = table[k];
        if (e.y < 20 || e.x <= 160 * seat || e.x >= 160 * seat + 160 || e.kind == 1)
            continue;
        const int32_t d = std::abs(e.x - x);
        if (chosen < 0 || d < nearest) {
            chosen = k;
            nearest = d;
        }
    }
    const MGTARGETINFO& e = table[chosen < 0 ? 0 : chosen];
    const int32_t r = MiniGameBelow(45);
    const int32_t aim = x + 64;
    if (IsBigTarget(e.kind)) {
        const int32_t c = e.x + 39;
        directions = c > aim ? PAD_RIGHT : c < aim ? PAD_LEFT : 0;
        if (x + 60 < c && c < x + 68)
            buttons = BUTTON_1;
        return;
    }
    const int32_t c = e.x + 36;
    directions = c - r > aim ? PAD_RIGHT : c + r < aim ? PAD_LEFT : 0;
    for (int32_t k = 0; k < kShootTargets; ++k)
        if (table[k].kind != 1 && x + 50 < table[k].x + 36 && table[k].x + 36 < x + 80)
            buttons = BUTTON_1;
}

void MGSHOOTEROBJ::Walk()
{
    if (directions == PAD_LEFT && x > -14)
        x -= 6;
    else if (directions == PAD_RIGHT && x < 494)
        x += 6;
    Follow();
}

void MGSHOOTEROBJ::Update()
{
    switch (pose) {
    case SHOOTER_WALK:
        Walk();
        if (buttons == BUTTON_1)
            SetPose(SHOOTER_FIRE);
        break;
    case SHOOTER_FIRE:
        // A fire sequence too short to reach the frame fires at its end.
        if (sprite == nullptr || sprite->GetFrame() >= kShotFrame || TakeSpriteEnd(sprite)) {
            game->fireRequest[seat] = 1;
            SetPose(SHOOTER_FLYING);
        }
        break;
    case SHOOTER_FLYING:
        Walk();
        if (game->fireRequest[seat] == 0 && game->shotReady[seat] != 0)
            SetPose(SHOOTER_RELOAD);
        break;
    case SHOOTER_RELOAD:
        if (TakeSpriteEnd(sprite))
            SetPose(SHOOTER_WALK);
        break;
    default:
        break;
    }
}

MGSHOTOBJ::MGSHOTOBJ(MGAMESHOOTOBJ* gameIn, int32_t seatIn)
    : MGSHOOTRECORD(gameIn, seatIn + 25), seat(static_cast<uint8_t>(seatIn))
{
    Reset();
}

void MGSHOTOBJ::Reset()
{
    x = 0;
    y = 195;
    pose = SHOT_READY;
}

void MGSHOTOBJ::SetPose(uint8_t p)
{
    if (p == pose)
        return;
    pose = p;
    ShowSequence(p == SHOT_FLYING ? kShotSequence : p >= 11 && p <= 16 ? kHitSequences[p - 11] : -1);
}

void MGSHOTOBJ::HitTest()
{
    for (int32_t t = 0; t < kShootTargets; ++t) {
        MGTARGETOBJ* target = game->GetTarget(t);
        if (target == nullptr)
            continue;
        const MGTARGETINFO info = target->GetInfo();
        if (IsSmallTarget(info.kind) && x >= info.x + 14 && x <= info.x + 36 && y >= info.y + 59 &&
            y <= info.y + 75) {
            x -= 25;
            y -= 59;
            points = info.kind == 1 ? (points < 4 ? 0 : points - 3) : points + target->points;
        } else if (IsBigTarget(info.kind) && x >= info.x + 17 && x <= info.x + 39 && y >= info.y + 56 &&
                   y <= info.y + 72) {
            x -= 28;
            y -= 56;
            points += 6;
        } else {
            continue;
        }
        game->hitFlags[t] = 1;
        game->lastHit = static_cast<uint8_t>(t);
        game->seatHit[seat] = t;
        SetPose(KindOf(info.kind).hitPose);
    }
}

void MGSHOTOBJ::Update()
{
    if (pose == SHOT_FLYING)
        HitTest();
    if (pose == SHOT_READY) {
        if (game->fireRequest[seat] != 0) {
            SetPose(SHOT_FLYING);
            game->shotReady[seat] = 0;
            game->fireRequest[seat] = 0;
        }
    } else if (pose >= SHOT_FLYING && pose <= 14) {
        if (y < -80) {
            game->shotReady[seat] = 1;
            Reset();
        } else {
            y -= 7;
            Follow();
        }
    } else if (pose == 15 || pose == 16) {
        if (TakeSpriteEnd(sprite)) {
            Hide();
            game->shotReady[seat] = 1;
            Reset();
        }
    }
}

MGSCOREPOPOBJ::MGSCOREPOPOBJ(MGAMESHOOTOBJ* gameIn, int32_t seatIn) : MGSHOOTRECORD(gameIn, seatIn + 30), seat(seatIn)
{
    Reset();
}

void MGSCOREPOPOBJ::Reset()
{
    counter = 8;
    pose = POPUP_IDLE;
}

void MGSCOREPOPOBJ::SetPose(uint8_t p)
{
    if (p == pose)
        return;
    pose = p;
    ShowSequence(p == POPUP_RISING ? KindOf(kind).popup : -1);
}

void MGSCOREPOPOBJ::Update()
{
    if (pose == POPUP_IDLE) {
        const int32_t t = game->seatHit[seat];
        const MGTARGETOBJ* target = game->GetTarget(t);
        if (target == nullptr || game->hitFlags[t] == 0)
            return;
        kind = target->kind;
        x = target->x + 56;
        y = target->y + 48;
        SetPose(POPUP_RISING);
        return;
    }
    if (counter < 0) {
        Hide();
        Reset();
        return;
    }
    --counter;
    y -= 7;
    Follow();
}

MGTARGETOBJ::MGTARGETOBJ(MGAMESHOOTOBJ* gameIn, int32_t indexIn) : MGSHOOTRECORD(gameIn, indexIn + 12), index(indexIn)
{
    Respawn();
}

void MGTARGETOBJ::Respawn()
{
    kind = kRespawnKinds[MiniGameBelow(20)];
    points = KindOf(kind).points;
    x = MiniGameBelow(550);
    y = MiniGameBelow(140);
    baseX = x;
    baseY = y;
    wait = MiniGameBelow(60);
    hold = 60;
    pose = TARGET_WAITING;
    // A big target hit while it stood in front keeps no front depth.
    depth = index + 12;
}

void MGTARGETOBJ::SetPose(uint8_t p)
{
    if (p == pose)
        return;
    pose = p;
    if (p == TARGET_RISING) {
        if (kind == 0)
            kind = MiniGameBelow(2) == 0 ? 5 : 4;
        else if (kind == 3) {
            kind = MiniGameBelow(2) == 0 ? 6 : 7;
            depth -= 12;
        }
        points = KindOf(kind).points;
        ShowSequence(KindOf(kind).rise);
    } else if (p == TARGET_SWAYING || p == TARGET_LEAVING) {
        ShowSequence(KindOf(kind).after);
    } else {
        ShowSequence(-1);
    }
}

void MGTARGETOBJ::Sway()
{
    const int32_t step = kind == 5 ? 5 : 2, limit = kind == 5 ? 60 : 20;
    if (swayDirection == 1) {
        if (x < baseX + limit)
            x += step;
        else
            swayDirection = 2;
    } else {
        if (x > baseX - limit)
            x -= step;
        else
            swayDirection = 1;
    }
    y -= 2;
    Follow();
    if (y < -79)
        Respawn();
}

void MGTARGETOBJ::Update()
{
    if (game->hitFlags[index] != 0) {
        game->hitFlags[index] = 0;
        Hide();
        Respawn();
    }
    switch (pose) {
    case TARGET_WAITING:
        if (wait < 1)
            SetPose(TARGET_RISING);
        --wait;
        break;
    case TARGET_RISING:
        if (!TakeSpriteEnd(sprite))
            break;
        if (IsBigTarget(kind)) {
            if (sprite != nullptr)
                sprite->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
            if (hold < 1)
                SetPose(TARGET_LEAVING);
            --hold;
        } else {
            SetPose(TARGET_SWAYING);
        }
        break;
    case TARGET_SWAYING:
        Sway();
        break;
    case TARGET_LEAVING:
        if (TakeSpriteEnd(sprite)) {
            if (sprite != nullptr) {
                sprite->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
                sprite->SetVisible(0);
            }
            Respawn();
        }
        break;
    default:
        break;
    }
}

MGTARGETINFO MGTARGETOBJ::GetInfo() const
{
    return MGTARGETINFO{x, y, kind, static_cast<uint8_t>(points & 0xFF)};
}

void MGTARGETOBJ::Publish(MGTARGETINFO* table) const
{
    table[index] = GetInfo();
}
