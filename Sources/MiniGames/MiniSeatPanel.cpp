/*
 * Shows one seat's panel and plays its ready animation. LoadImages fetches the frames of the seat
 * and of its player, Animate steps through them once the state is 2, and IsReady reports the last
 * frame. An empty seat loads and draws nothing and is ready at once.
 */
#include "GameSupport/Archive.h"
#include "MiniGames/MiniGame.h"
#include "Panels/PanelPictures.h"

MINISEATPANEL::MINISEATPANEL(int32_t seatIn, int32_t playerIn, int32_t xIn, ARCHIVEOBJ* packIn)
    : seat(seatIn), player(playerIn), x(xIn), pack(packIn)
{
}

MINISEATPANEL::~MINISEATPANEL()
{
    FreeImages();
}

void MINISEATPANEL::LoadImages()
{
    FreeImages();
    // An empty seat's number is no player: it names no picture.
    if (IsEmpty() || player < 0 || player >= kMiniSeats || seat < 0 || seat >= kMiniSeats)
        return;
    for (int32_t f = 0; f < kMgSeatFrameCount; ++f) {
        playerFrames[f] = LoadImage(pack, static_cast<uint32_t>(kMgSeatFrames + kMgSeatFrameCount * player + f));
        seatFrames[f] = LoadImage(pack, static_cast<uint32_t>(kMgSeatFrames + kMgSeatFrameCount * seat + f));
    }
    marker = LoadImage(pack, static_cast<uint32_t>(kMgMarkers + player));
}

void MINISEATPANEL::FreeImages()
{
    for (int32_t f = 0; f < kMgSeatFrameCount; ++f) {
        FreeImage(playerFrames[f]);
        FreeImage(seatFrames[f]);
        playerFrames[f] = seatFrames[f] = nullptr;
    }
    FreeImage(marker);
    marker = nullptr;
}

void MINISEATPANEL::Animate()
{
    if (state != 2 || frame >= kMgSeatFrameCount - 1)
        return;
    // After the first step the frame advances on every second call, and it stops at the last
    // frame, which keeps the index within the arrays.
    if (--frameDelay > 0)
        return;
    frameDelay = 2;
    ++frame;
}

int MINISEATPANEL::IsReady() const
{
    return IsEmpty() || frame >= kMgSeatFrameCount - 1 ? 1 : 0;
}

void MINISEATPANEL::Draw(IMAGE* target)
{
    const int32_t counter = drawCounter++;
    if (IsEmpty())
        return;
    DrawPictureAt(seatFrames[frame], target, x - 8, 350);
    DrawPictureAt(playerFrames[frame], target, x - 8, 350);
    // The marker blinks until the animation starts: eight draws shown, eight hidden.
    if (frame == 0 && (counter & 8) == 0)
        DrawPictureAt(marker, target, x + 12, 382);
}
