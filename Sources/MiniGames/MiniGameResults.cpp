// The results stage: the seats ranked by score, then one row per occupied
// seat sliding in layer by layer (name tags, plates, score boxes), each
// finished layer kept in the game picture, until a button ends it.
#include <utility>

#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/SeatInput.h"
#include "Panels/PanelPictures.h"
#include "Players/Player.h"

namespace {

constexpr int32_t kPlate = 0, kBox = 1, kTag = 2;
// Both starts lie 512 from this stop, 32 steps of kSlide: -328 + 512 = 184 and 696 - 512 = 184.
// DrawResults tests for equality, so a changed start or step must still land on it exactly.
constexpr int32_t kRowsAt = 184;
constexpr int32_t kSlide = 16;
constexpr int32_t kLeftStart = -328, kRightStart = 696;

} // namespace

void MINIGAMEOBJ::StartResults()
{
    for (int32_t k = 0; k < kMiniSeats; ++k)
        gMiniGameOrder[k] = k;
    // Both parts of an empty seat's total are overwritten, so nothing left from play affects its
    // place in the ranking.
    for (int32_t s = 0; s < kMiniSeats; ++s)
        if (!IsSeatOccupied(s))
            score[s] = bonus[s] = kEmptySeatScore;
    const auto total = [this](int32_t s) { return score[s] + bonus[s]; };
    // Neighbours swap only on a strictly smaller total, so ties keep seat order and the loop ends:
    // totals 300, 500, 500, 0 give the order 1, 2, 0, 3.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int32_t k = 0; k < kMiniSeats - 1; ++k)
            if (total(gMiniGameOrder[k]) < total(gMiniGameOrder[k + 1])) {
                std::swap(gMiniGameOrder[k], gMiniGameOrder[k + 1]);
                swapped = true;
            }
    }
    for (int32_t k = 0; k < kMiniSeats; ++k) {
        // Tags come from the side opposite to their plate and box.
        const bool even = k % 2 == 0;
        resultsX[kTag][k] = even ? kLeftStart : kRightStart;
        resultsX[kPlate][k] = resultsX[kBox][k] = even ? kRightStart : kLeftStart;
    }
    resultsStep = 1;
    drawFlags = MGDRAW_SNAPSHOT | MGDRAW_GAMEPICTURE | MGDRAW_OBJECTS;
}

void MINIGAMEOBJ::DrawResults()
{
    const int32_t layer = resultsStep == 1 ? kTag : resultsStep == 2 ? kPlate : kBox;
    int32_t row = 0;
    for (int32_t k = 0; k < kMiniSeats; ++k) {
        const int32_t s = gMiniGameOrder[k];
        int32_t& x = resultsX[layer][k];
        // The tags move before they are drawn, the plates and boxes after.
        const int32_t before = x;
        // Even ranks move right as tags and left as plates or boxes, odd ranks the reverse,
        // matching the start sides.
        const int32_t step = (k % 2 == 0) == (layer == kTag) ? kSlide : -kSlide;
        x += step;
        // The position has already moved by now, so an empty seat in first place cannot stall the
        // layer. It takes no row either, which closes the gap.
        if (s < 0 || s >= kMiniSeats || !IsSeatOccupied(s))
            continue;
        const int32_t r = row++;
        if (layer == kTag) {
            IMAGE* tag = resultTags[s];
            if (tag == nullptr)
                continue;
            const int32_t plateWidth = resultPlates[s] != nullptr ? resultPlates[s]->width : 0;
            DrawPictureAt(tag, gCanvas, r % 2 == 0 ? x - tag->width : x + plateWidth, 68 * r + 101 - tag->height);
        } else if (layer == kPlate) {
            DrawPictureAt(resultPlates[s], gCanvas, before + 26, 68 * r + 76);
        } else {
            DrawPictureAt(scoreBox, gCanvas, before + 8, 68 * r + 81);
            const int32_t boxWidth = scoreBox != nullptr ? scoreBox->width : 0;
            DrawNumber(before + 8 + boxWidth + 8, 68 * r + 73, score[s], 6);
        }
    }
    // The four positions arrive on the same frame, so the first speaks for them. This last frame
    // is the one kept as the snapshot.
    if (resultsX[layer][0] == kRowsAt) {
        ++resultsStep;
        drawFlags = MGDRAW_SNAPSHOT | MGDRAW_GAMEPICTURE;
    }
}

// Entering falls through to step 0, so the ranking is made on that same call. Three layers of 32
// frames follow, and presses count only from step 4.
uint32_t MINIGAMEOBJ::StageResults(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER)
        resultsStep = 0;
    else if (machine->phase != SM_FRAME)
        return 1;
    drawFlags = MGDRAW_GAMEPICTURE;
    switch (resultsStep) {
    case 0:
        StartResults();
        break;
    case 1:
    case 2:
    case 3:
        DrawResults();
        break;
    default:
        // One press ends the results, however many players press.
        for (int32_t p = 0; p < kPlayerCount; ++p)
            if (PlayerAnswers(p)) {
                NextStage(machine);
                break;
            }
        break;
    }
    return 1;
}
