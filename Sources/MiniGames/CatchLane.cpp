// A lane of the falling-row game and its strip of rows.
#include "GameSupport/Controllers.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "MiniGames/CatchGame.h"
#include "MiniGames/SeatInput.h"
#include "Panels/PanelPictures.h"

namespace {

// With the lane's y at 253, rows are judged against 261.
constexpr int32_t kCatchLine = 8;  // below the lane's y
constexpr int32_t kCooldown = 10;
constexpr int32_t kCatchShown = 60;
constexpr int32_t kMissShown = 8;
constexpr int32_t kFlashShown = 8;
constexpr int32_t kCatchPoints = 20;

// Sounds of the bank.
constexpr int32_t kPressSound = 102;
constexpr int32_t kCatchSound = 103;
constexpr int32_t kMissSound = 104;

// Clearing the rectangle first means a null picture leaves an empty one that still has its
// position.
void PlaceRect(BLITRECT& rect, const IMAGE* picture, int32_t x, int32_t y)
{
    rect = BLITRECT{};
    if (picture != nullptr)
        InitBlitRect(picture, &rect);
    rect.dx = static_cast<int16_t>(x);
    rect.dy = static_cast<int16_t>(y);
}

void DrawRect(IMAGE* picture, IMAGE* target, const BLITRECT& rect)
{
    if (picture != nullptr && target != nullptr)
        DrawImage(picture, target, &rect);
}

} // namespace

MGCATCHSTRIPOBJ::MGCATCHSTRIPOBJ(ARCHIVEOBJ* packIn) : pack(packIn)
{
}

MGCATCHSTRIPOBJ::~MGCATCHSTRIPOBJ()
{
    FreePictures();
}

void MGCATCHSTRIPOBJ::FreePictures()
{
    for (IMAGE*& p : good) {
        FreeImage(p);
        p = nullptr;
    }
    for (IMAGE*& p : bad) {
        FreeImage(p);
        p = nullptr;
    }
    // Rows only borrow pictures from good and bad, so their pointers are cleared and not freed.
    for (ROW& row : rows)
        row.picture = nullptr;
}

void MGCATCHSTRIPOBJ::Init()
{
    offset = started = paused = 0;
    speed = 4;
    rowCount = kCatchRows;
    FreePictures();
    for (int32_t i = 0; i < kCatchGoodPictures; ++i)
        good[i] = LoadImage(pack, static_cast<uint32_t>(kCatchGoodRows + i));
    for (int32_t i = 0; i < kCatchBadPictures; ++i)
        bad[i] = LoadImage(pack, static_cast<uint32_t>(kCatchBadRows + i));
}

void MGCATCHSTRIPOBJ::DrawRow(const ROW& row, IMAGE* target) const
{
    DrawRect(row.picture, target, row.rect);
}

void MGCATCHSTRIPOBJ::NewRow(int32_t i, IMAGE* target)
{
    ROW& row = rows[i];
    // Row 0 starts at 390 and row 5 at -60, above the screen; offset carries the pixels scrolled
    // past the last full spacing.
    row.y = 480 - kCatchRowSpacing * (i + 1) + offset;
    // Half the rows are good (0-4), three in ten bad (5-7) and two in ten worse (8-9).
    const int32_t r = MiniGameBelow(10);
    if (r < 5) {
        row.kind = CATCHROW_GOOD;
        const int32_t group = MiniGameBelow(3);
        row.picture = good[group * 7 + MiniGameBelow(7)];
    } else {
        row.kind = r < 8 ? CATCHROW_BAD : CATCHROW_WORSE;
        row.picture = bad[MiniGameBelow(8)];
    }
    // Every row takes the size of the first good picture.
    PlaceRect(row.rect, good[0], x, row.y);
    DrawRow(row, target);
}

int32_t MGCATCHSTRIPOBJ::Step() const
{
    if (paused != 0)
        return 0;
    // The starting speed 4 moves 9 pixels a frame and speed -4 moves 1. From speed -5 down the
    // step is 5, so a slowed lane never stops or runs backwards.
    return speed + 5 < 1 ? 5 : speed + 5;
}

void MGCATCHSTRIPOBJ::Update(IMAGE* target)
{
    if (started == 0) {
        started = 1;
        for (int32_t i = 0; i < kCatchRows; ++i)
            NewRow(i, target);
        return;
    }
    const int32_t step = Step();
    for (ROW& row : rows) {
        row.y += step;
        row.rect.dy = static_cast<int16_t>(row.y);
        DrawRow(row, target);
    }
    offset += step;
    // Once a whole spacing has gone by, the lowest row is dropped and the others move down one
    // index. At 9 pixels a frame this comes on the tenth move: row 0 has reached 480, row 1 at 390
    // takes its place, and a new row 5 enters at -60. Subtracting the spacing instead of zeroing
    // offset keeps the rows 90 apart when the step doesn't divide it.
    if (offset > 89) {
        offset -= kCatchRowSpacing;
        for (int32_t k = 0; k < kCatchRows - 1; ++k)
            rows[k] = rows[k + 1];
        NewRow(kCatchRows - 1, target);
    }
}

// Rows are 90 apart and the window is 16 high, so at most one row can match. For y 261 row 2 is
// the match while offset is 51 to 66.
int32_t MGCATCHSTRIPOBJ::GetKindAt(int32_t y) const
{
    for (int32_t k = 1; k <= 3; ++k)
        if (rows[k].y >= y && rows[k].y <= y + 15)
            return rows[k].kind;
    return CATCHROW_NONE;
}

// Tops out at 8: 4 plus 1 gives 5, while 8 plus 1 stays at 8.
void MGCATCHSTRIPOBJ::SpeedUp(int32_t n)
{
    // Taken unsigned, a negative speed is past the top and jumps to it.
    if (static_cast<uint32_t>(speed + n) < 9u)
        speed += n;
    else
        speed = 8;
}

void MGCATCHSTRIPOBJ::SetSpeed(int32_t n)
{
    // Anything outside 1 to 12 asks for a random speed from 0 to 7; Press passes 0 for that.
    speed = n >= 1 && n <= 12 ? n : MiniGameBelow(8);
}

MGCATCHLANEOBJ::MGCATCHLANEOBJ(MGAMECATCHOBJ* gameIn, ARCHIVEOBJ* packIn) : pack(packIn), game(gameIn)
{
}

MGCATCHLANEOBJ::~MGCATCHLANEOBJ()
{
    delete strip;
    delete sprite;
    FreeImage(framePicture);
    FreeImage(missPicture);
    FreeImage(flashPicture);
    for (IMAGE* p : digitPictures)
        FreeImage(p);
}

// Call once per lane, before the first Update: the strip, sprite and pictures are assigned without
// freeing earlier ones. Lanes are 150 pixels apart, so seat 2 has its x at 340.
void MGCATCHLANEOBJ::Init(int32_t seatIn)
{
    seat = seatIn;
    x = seat * 150 + 40;
    y = 253;
    state = CATCHLANE_WAITING;
    framePicture = LoadImage(pack, kCatchFrame);
    missPicture = LoadImage(pack, kCatchMiss);
    flashPicture = LoadImage(pack, kCatchFlash | kKeepAsLoaded);
    if (flashPicture != nullptr)
        flashPicture->effect = EFFECT_ADD;
    for (int32_t d = 0; d < 10; ++d)
        digitPictures[d] = LoadImage(pack, static_cast<uint32_t>(kCatchDigits + d));
    strip = new MGCATCHSTRIPOBJ(pack);
    strip->Init();
    strip->x = seat * 150 + 54;
    PlaceRect(frameRect, framePicture, x, y);
    PlaceRect(flashRect, flashPicture, x - 14, y - 11);
    sprite = new SPRITEOBJ(pack, pack, kCatchSequence, gCanvas, 2);
    sprite->SetPos(seat * 150 + 51, 253);
    sprite->SetVisible(1);
    // The sprite stops on its last frame, so EndResult has to rewind it for the next press.
    sprite->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
}

// Gives the chance in percent of pressing on the row now in the window; seat 1 catches good rows
// more readily than the others.
bool MGCATCHLANEOBJ::ChooseCpuPress()
{
    const int32_t r = MiniGameBelow(100);
    switch (strip != nullptr ? strip->GetKindAt(y + kCatchLine) : CATCHROW_NONE) {
    case CATCHROW_GOOD:
        return r < (seat == 1 ? 85 : 55);
    case CATCHROW_BAD:
    case CATCHROW_WORSE:
        return r < 10;
    default:
        return r < 5;
    }
}

bool MGCATCHLANEOBJ::WantsPress()
{
    if (!IsComputerSeat(game->SeatPlayer(seat)))
        return newButtons == BUTTON_1;
    // The one-in-five roll comes first, so over a good row seat 1 presses in about 17 frames of
    // 100 and another computer seat in 11.
    return MiniGameBelow(5) == 1 && ChooseCpuPress();
}

void MGCATCHLANEOBJ::ShowMiss()
{
    PlaceRect(flashRect, flashPicture, x - 14, y - 11);
    // Placed afresh for each miss, because Update moves this rectangle up while the miss is shown.
    PlaceRect(resultRect, missPicture, x, y);
    PlaySfx(kMissSound);
    missDisplay = kMissShown;
    flash = kFlashShown;
    state = CATCHLANE_RESULT;
}

void MGCATCHLANEOBJ::Press()
{
    // The strip stands still until EndResult releases it, so the judged row stays under the catch
    // frame during the result.
    strip->paused = 1;
    switch (strip->GetKindAt(y + kCatchLine)) {
    case CATCHROW_GOOD:
        score += kCatchPoints;
        ++count;
        PlaceRect(flashRect, flashPicture, x - 14, y - 11);
        PlaySfx(kCatchSound);
        // A catch at speed 4 raises the step from 9 to 10 pixels; a bad row at that speed lowers
        // it to 8.
        strip->SpeedUp(1);
        catchDisplay = kCatchShown;
        flash = kFlashShown;
        state = CATCHLANE_RESULT;
        break;
    case CATCHROW_BAD:
    case CATCHROW_WORSE:
        strip->SlowDown(1);
        ShowMiss();
        break;
    default:
        strip->SetSpeed(0);
        ShowMiss();
        break;
    }
}

void MGCATCHLANEOBJ::DrawResultSprite(IMAGE* target)
{
    if (sprite == nullptr)
        return;
    sprite->SetTarget(target);
    sprite->Tick();
    sprite->Draw(1);
}

void MGCATCHLANEOBJ::EndResult()
{
    if (sprite != nullptr)
        sprite->Rewind(0);
    strip->paused = 0;
    state = CATCHLANE_WAITING;
}

void MGCATCHLANEOBJ::Update(IMAGE* target)
{
    if (strip == nullptr)
        return;
    // Read in every state, so a button pressed during a result isn't kept for later.
    newButtons = game->GetSeatInput(seat).newButtons;
    // Rows are drawn first so that the catch frame lies over them.
    strip->Update(target);
    DrawRect(framePicture, target, frameRect);
    if (state == CATCHLANE_WAITING) {
        if (cooldown == 0 && WantsPress()) {
            PlaySfx(kPressSound);
            Press();
            cooldown = kCooldown;
        } else if (cooldown > 0) {
            // The cooldown runs only while waiting, so its ten frames follow the result and don't
            // overlap it.
            --cooldown;
        }
    }
    // A press made above has already changed the state, so its result begins in this same frame.
    if (state != CATCHLANE_RESULT)
        return;
    if (flash > 0) {
        DrawRect(flashPicture, target, flashRect);
        --flash;
    }
    if (missDisplay > 0) {
        DrawRect(missPicture, target, resultRect);
        --missDisplay;
        // The miss picture rises one pixel in each of its eight frames.
        --resultRect.dy;
        DrawResultSprite(target);
        if (missDisplay == 0)
            EndResult();
    } else if (catchDisplay > 0) {
        // Falling by 2 from 60, the result lasts 30 frames while the digits climb from y 248 to
        // 190.
        catchDisplay -= 2;
        for (int32_t i = 0, v = kCatchPoints; i < 2; ++i) {
            // The tens digit comes first: 20 gives 2, then 0 drawn 22 pixels to its right.
            const int32_t d = i == 0 ? v / 10 % 10 : v % 10;
            DrawPictureAt(digitPictures[d], target, seat * 150 + 40 + 22 * i, catchDisplay + 190);
        }
        DrawResultSprite(target);
        if (catchDisplay <= 0) {
            catchDisplay = 0;
            EndResult();
        }
    }
}
