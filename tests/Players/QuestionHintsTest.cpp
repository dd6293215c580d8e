// The lot questions as a player reads them, with the default data set's
// texts and hints: each button of each question is selected in turn and
// left until its hint shows (20 pixels above the button), and no pixel of
// the question's typed text lies under the hint, in the window of seat 0
// (layout 0) and of seat 1 (layout 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameSupport/Screen.h"
#include "GameSupport/Timer.h"
#include "Panels/Buttons.h"
#include "Players/LotStatesFixture.h"

namespace {

// A poll a selection move; the hint of a newly selected button shows 18
// ticks after the move.
constexpr int kPollsPerButton = 21;
// The questions' window: its picture and its text picture in the slots
// after the frame's.
constexpr int32_t kTextSlot = 62;

class QuestionHintsTest : public TestSupport::LotStatesFixture {
protected:
    // Seat s answers, in window layout s.
    void UseSeat(int seat)
    {
        player = gPlayers[seat];
        for (uint32_t i = 0; i < kPieceImages; ++i)
            player->pictureTable[i] = 100 + 20 * i;
        player->SetWindowLayout(static_cast<uint32_t>(seat));
        player->SetController(&answers);
        player->cash = 9999999.0f;
        // Right every few polls, so that each button's hint shows in turn.
        polls = 0;
        answers.next = [this] {
            // A tick a poll: the hints' times run on the tick counter,
            // which no game timer moves here.
            gTickCount.store(gTickCount.load() + 1);
            ++polls;
            return TestSupport::AnswerController::Input{polls % kPollsPerButton == 0 ? PAD_RIGHT : 0u, 0};
        };
    }
    // Text pixels under the hint shown, the most over the question's frames,
    // and the hints seen.
    void Watch()
    {
        covered = 0;
        hints = 0;
        onStep = [this](uint32_t) {
            auto* hint = static_cast<IMAGE*>(gScreen->GetSlotObject(kHintSlot));
            auto* text = static_cast<IMAGE*>(gScreen->GetSlotObject(kTextSlot));
            if (hint == nullptr || text == nullptr)
                return;
            ++hints;
            const std::vector<uint16_t> ink = Pixels(text);
            int under = 0;
            for (int y = 0; y < text->height; ++y)
                for (int x = 0; x < text->width; ++x) {
                    if (ink[static_cast<size_t>(y * text->width + x)] == gColorKey)
                        continue;
                    const int sx = text->x + x, sy = text->y + y;
                    under += sx >= hint->x && sx < hint->x + hint->width && sy >= hint->y &&
                                     sy < hint->y + hint->height
                                 ? 1
                                 : 0;
                }
            covered = std::max(covered, under);
        };
    }
    int polls = 0;
    int covered = 0;
    int hints = 0;
};

TEST_F(QuestionHintsTest, NoHintCoversTheQuestionsText)
{
    // Each question beside a lot of its own (the free lot at x 1, the
    // player's lots at x 2-5 of a row): the state leaves its window when the
    // machine stops, and the next question opens anew.
    const struct {
        const char* what;
        uint32_t state;
        int buttons;
        int32_t x;
        int32_t level;  // of the player's own lot, -1 none
        uint32_t type;
    } questions[] = {
        {"building or house", TURN_LOTASK, 2, 1, -1, 0},
        {"which building", TURN_LOTBUILDING, 5, 1, -1, 0},
        {"which house", TURN_LOTHOUSE, 6, 1, -1, 0},
        {"raise the building", TURN_ASKBUILD, 2, 2, 0, 7},
        {"a storey or an activity", TURN_SITEASK, 3, 3, 0, 12},
        {"only an activity", TURN_SITEASK, 2, 4, 2, 12},
        {"which storey", TURN_CHOOSEHOUSE, 6, 5, 0, 12},
    };
    for (int seat = 0; seat < 2; ++seat) {
        Fresh();
        if (HasFatalFailure())
            return;
        UseSeat(seat);
        for (const auto& q : questions) {
            SCOPED_TRACE(std::string(q.what) + ", seat " + std::to_string(seat));
            const int32_t y = kSide1Row;
            if (q.level >= 0)
                Lot(q.x, y, q.type, static_cast<uint32_t>(q.level), 1, q.level >= 1 ? 2 : 0, q.level >= 2 ? 3 : 0);
            Watch();
            polls = 0;
            Run(q.state, q.x, y, 654321, kPollsPerButton * (q.buttons + 1) + 10);
            EXPECT_GE(hints, q.buttons) << "the hints did not show";
            EXPECT_EQ(covered, 0) << "text pixels under a hint";
        }
    }
}

} // namespace
