/*
 * Runs the date screen as one state of the state machine. Entering draws a picture for the month,
 * fades to it through black and records it as seen; the frames then move the portraits, put one
 * random question and move the portraits back; leaving fades to the copy of the screen taken on
 * entry. The answer's grade comes from the table here and decides the sound, the affection gained,
 * the heroine's look and her reply. gDate holds one visit and is cleared on each entry, while
 * gLastDate keeps the last result after the visit is over.
 */
#include "Shell/DatePicture.h"

#include "GameSupport/CdAudio.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Timer.h"
#include "Panels/Portrait.h"
#include "Players/Player.h"
#include "Shell/FrontFrame.h"
#include "Shell/GameChecks.h"
#include "Shell/GameValues.h"
#include "Shell/ProgressFile.h"
#include "Shell/Screens.h"
#include "Shell/WeekendScreens.h"

// Added to a picture index to give both the entry in the picture pack and the row of
// gDateAnswerGrades: heroine 2 with picture 5 is 45 in either.
const int32_t gDatePictureBase[4] = {0, 20, 40, 60};
const int32_t gDateQuestionLines[kDatePictures] = {338, 341, 344, 347, 350, 353, 356, 359, 362, 365,
                                                   368, 371, 374, 377, 380, 383, 386, 389, 392, 395};
const int32_t gDateAnswerLines[kDatePictures] = {758, 761, 764, 767, 770, 773, 776, 779, 782, 785,
                                                 788, 791, 794, 797, 800, 803, 806, 809, 812, 815};

// Indexed by heroine base plus picture, then question, then answer. The first row's first question
// is {1, 2, 0}, so there answer 1 earns the best grade and answer 2 the worst.
const uint8_t gDateAnswerGrades[4 * kDatePictures][kDateQuestions][kDateAnswers] = {
    // heroine 0
    {{1, 2, 0}, {2, 1, 0}, {1, 0, 2}},
    {{0, 1, 2}, {0, 2, 1}, {2, 1, 0}},
    {{0, 1, 2}, {2, 0, 1}, {0, 2, 1}},
    {{0, 1, 2}, {0, 2, 1}, {0, 2, 1}},
    {{0, 2, 1}, {1, 0, 2}, {2, 0, 1}},
    {{1, 2, 0}, {2, 0, 1}, {0, 2, 1}},
    {{1, 0, 2}, {1, 2, 0}, {1, 2, 0}},
    {{2, 0, 1}, {0, 2, 1}, {1, 0, 2}},
    {{1, 2, 0}, {0, 1, 2}, {0, 2, 1}},
    {{0, 2, 1}, {2, 1, 0}, {1, 0, 2}},
    {{2, 1, 0}, {2, 0, 1}, {2, 0, 1}},
    {{2, 0, 1}, {1, 2, 0}, {2, 0, 1}},
    {{2, 1, 0}, {0, 1, 2}, {2, 0, 1}},
    {{2, 1, 0}, {0, 1, 2}, {2, 0, 1}},
    {{1, 2, 0}, {0, 2, 1}, {2, 0, 1}},
    {{0, 2, 1}, {1, 0, 2}, {1, 2, 0}},
    {{1, 2, 0}, {1, 0, 2}, {1, 2, 0}},
    {{1, 0, 2}, {0, 2, 1}, {2, 0, 1}},
    {{0, 2, 1}, {2, 1, 0}, {1, 0, 2}},
    {{1, 2, 0}, {1, 2, 0}, {0, 2, 1}},
    // heroine 1
    {{2, 0, 1}, {1, 0, 2}, {2, 1, 0}},
    {{2, 1, 0}, {1, 0, 2}, {2, 0, 1}},
    {{2, 0, 1}, {1, 0, 2}, {0, 2, 1}},
    {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}},
    {{0, 2, 1}, {0, 2, 1}, {0, 1, 2}},
    {{2, 0, 1}, {2, 0, 1}, {0, 2, 1}},
    {{2, 0, 1}, {1, 0, 2}, {2, 1, 0}},
    {{0, 1, 2}, {0, 1, 2}, {2, 0, 1}},
    {{2, 1, 0}, {0, 2, 1}, {1, 0, 2}},
    {{1, 2, 0}, {0, 1, 2}, {2, 0, 1}},
    {{2, 1, 0}, {0, 2, 1}, {2, 0, 1}},
    {{2, 1, 0}, {0, 2, 1}, {1, 0, 2}},
    {{1, 0, 2}, {2, 1, 0}, {1, 0, 2}},
    {{1, 0, 2}, {0, 1, 2}, {1, 2, 0}},
    {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}},
    {{2, 0, 1}, {1, 0, 2}, {1, 2, 0}},
    {{1, 0, 2}, {2, 0, 1}, {0, 2, 1}},
    {{1, 0, 2}, {0, 1, 2}, {1, 0, 2}},
    {{0, 2, 1}, {1, 2, 0}, {0, 1, 2}},
    {{2, 0, 1}, {0, 1, 2}, {0, 1, 2}},
    // heroine 2
    {{0, 2, 1}, {0, 1, 2}, {2, 0, 1}},
    {{2, 1, 0}, {1, 2, 0}, {1, 2, 0}},
    {{1, 2, 0}, {2, 1, 0}, {2, 1, 0}},
    {{0, 1, 2}, {2, 0, 1}, {1, 0, 2}},
    {{1, 0, 2}, {2, 0, 1}, {2, 0, 1}},
    {{2, 1, 0}, {0, 1, 2}, {1, 0, 2}},
    {{2, 0, 1}, {1, 0, 2}, {0, 2, 1}},
    {{2, 0, 1}, {0, 2, 1}, {1, 0, 2}},
    {{1, 0, 2}, {1, 0, 2}, {0, 2, 1}},
    {{0, 1, 2}, {0, 2, 1}, {2, 0, 1}},
    {{2, 1, 0}, {1, 0, 2}, {2, 0, 1}},
    {{1, 0, 2}, {1, 0, 2}, {0, 1, 2}},
    {{1, 0, 2}, {0, 2, 1}, {2, 1, 0}},
    {{2, 0, 1}, {1, 2, 0}, {0, 1, 2}},
    {{1, 0, 2}, {0, 1, 2}, {0, 1, 2}},
    {{1, 2, 0}, {1, 2, 0}, {1, 2, 0}},
    {{1, 2, 0}, {2, 0, 1}, {1, 0, 2}},
    {{1, 2, 0}, {2, 0, 1}, {1, 0, 2}},
    {{0, 2, 1}, {0, 1, 2}, {2, 1, 0}},
    {{0, 1, 2}, {1, 2, 0}, {0, 2, 1}},
    // heroine 3
    {{0, 2, 1}, {2, 0, 1}, {2, 1, 0}},
    {{0, 2, 1}, {0, 2, 1}, {2, 0, 1}},
    {{2, 1, 0}, {0, 2, 1}, {0, 1, 2}},
    {{0, 1, 2}, {1, 2, 0}, {0, 1, 2}},
    {{0, 1, 2}, {2, 0, 1}, {2, 1, 0}},
    {{1, 2, 0}, {2, 0, 1}, {1, 0, 2}},
    {{2, 1, 0}, {1, 0, 2}, {2, 1, 0}},
    {{2, 1, 0}, {0, 2, 1}, {1, 0, 2}},
    {{1, 0, 2}, {2, 1, 0}, {2, 0, 1}},
    {{0, 1, 2}, {1, 0, 2}, {1, 0, 2}},
    {{0, 2, 1}, {0, 1, 2}, {0, 1, 2}},
    {{0, 2, 1}, {1, 2, 0}, {0, 2, 1}},
    {{1, 0, 2}, {0, 1, 2}, {1, 0, 2}},
    {{1, 2, 0}, {1, 2, 0}, {0, 2, 1}},
    {{0, 1, 2}, {2, 1, 0}, {0, 1, 2}},
    {{1, 0, 2}, {1, 2, 0}, {1, 2, 0}},
    {{2, 0, 1}, {0, 2, 1}, {1, 0, 2}},
    {{0, 1, 2}, {0, 1, 2}, {1, 0, 2}},
    {{0, 1, 2}, {2, 0, 1}, {0, 1, 2}},
    {{1, 0, 2}, {1, 2, 0}, {0, 1, 2}},
};

namespace {

constexpr int32_t kDateTracks[4] = {8, 10, 12, 23};
constexpr int32_t kPictureSlot = 9;
constexpr uint32_t kPicturePause = 200;
constexpr uint32_t kOverlayReturn = SM_GOTO | SM_RETURN;
constexpr uint32_t kFirstReply = 399;

// One visit to the screen. The step runs 0, 1, 2, 9; winner is the seat of the chosen player, or
// -1 without a heroine. Both images belong to this state and are freed by ReleaseDatePicture.
struct DATESTATE {
    int32_t step;
    int32_t picture;
    int32_t winner;
    PLAYERSTATS stats;
    IMAGE* image;
    IMAGE* copy;
};
DATESTATE gDate{};
DATERECORD gLastDate{-1, -1, -1, -1};

// The mask keeps the result in 0..3, the range of the four-entry base table.
uint32_t HeroineOf(const PLAYERSTATS& stats)
{
    return stats.values[STAT_HEROINE] & 3;
}

void MoveBoth(uint32_t mode)
{
    MovePortrait(gDate.winner, mode);
    MovePortrait(static_cast<int32_t>(kHeroineIndex), mode);
}

void EnterDate(STATEMACHINE*)
{
    // Has to come before the reset, which would otherwise drop the only pointers to images still
    // held from an earlier visit.
    ReleaseDatePicture();
    gDate = DATESTATE{};
    // Ask adds the affection to this copy and hands the whole of it back with SetStats.
    if (gHeroine != nullptr)
        gHeroine->GetStats(&gDate.stats);
    gDate.picture = DrawDatePicture(gCalendar.month);
    PlayMusic(kDateTracks[gHeroineIndex & 3], kMusicRepeat);
    gDate.winner = gHeroine != nullptr ? gHeroine->GetChosenPlayer() : -1;
    const uint32_t h = HeroineOf(gDate.stats);
    gDate.image = LoadFrontPicture(static_cast<uint32_t>(gDatePictureBase[h] + gDate.picture), gPicturePack);
    if (gDate.image != nullptr)
        gDate.image->kind = IMAGE_OPAQUE;
    // Taken before the first fade, while the previous screen is still showing, because LeaveDate
    // fades back to it.
    gDate.copy = CopyScreen();
    FadeOutToBlack(gDate.copy);
    WaitTicks(kWeekendBlackPause);
    FadeInFrom(gDate.image);
    // The picture counts as seen from here on, whatever answer follows.
    MarkDatePictureSeen(static_cast<int32_t>(h), gDate.picture);
    NoteDatePictureSeen(static_cast<int32_t>(h), gDate.picture);
}

void Ask()
{
    const int32_t n = gDate.picture;
    const int32_t q = RandomBelow(kDateQuestions);
    PLAYEROBJ* winner = gDate.winner >= 0 && gDate.winner < kPlayerCount ? gPlayers[gDate.winner] : nullptr;
    gWeekendSpeech.sayDateLine(gHeroine, static_cast<uint32_t>(gDateQuestionLines[n] + q + 1));
    int32_t a = winner != nullptr
                    ? gWeekendSpeech.talkWithHeroine(winner, static_cast<uint32_t>(gDateAnswerLines[n] + q + 1))
                    : 0;
    // A result outside the three answers becomes answer 0, as does a date without a winner, so the
    // grade lookup stays inside the table.
    if (a < 0 || a >= kDateAnswers)
        a = 0;
    // For heroine 1, picture 0, question 0 the row is 20 + 0 and the grades are {2, 0, 1}: answer
    // 0 gives grade 2.
    const int32_t grade = gDateAnswerGrades[gDatePictureBase[HeroineOf(gDate.stats)] + n][q][a];
    gLastDate = {n, q, a, grade};
    const DATEGRADE effect = DateGradeEffect(grade);
    if (effect.sound != 0)
        PlaySfx(effect.sound);
    // A chosen player of no seat gains nothing.
    if (gDate.winner >= 0 && gDate.winner < kPlayerCount)
        gDate.stats.values[STAT_AFFECTION + gDate.winner] += static_cast<uint32_t>(effect.affection);
    gHeroine->SetStats(&gDate.stats);
    gHeroine->SetMood(effect.mood);
    gHeroine->SetFace(effect.face, 0);
    RefreshPortrait(static_cast<int32_t>(kHeroineIndex));
    gWeekendSpeech.sayDateLine(gHeroine, DateReplyLine(n, q, grade));
}

// Performs one step a call, so the machine gets control back between steps. Without a heroine it
// goes straight to step 9, because steps 0 and 2 use her pointer unchecked; step 9 then asks the
// machine to return from the overlay.
void DateFrame(STATEMACHINE* machine)
{
    machine->request = 0;
    if (gHeroine == nullptr)
        gDate.step = 9;
    switch (gDate.step) {
    case 0:
        gHeroine->SetMood(0);
        gHeroine->SetFace(0, 0);
        RefreshPortrait(static_cast<int32_t>(kHeroineIndex));
        WaitTicks(kPicturePause);
        if (gDate.image != nullptr) {
            gDate.image->x = 0;
            gDate.image->y = 0;
            gScreen->AddObject(kPictureSlot, gDate.image, 0);
        }
        gScreen->Present();
        gDate.step = 1;
        break;
    case 1:
        MoveBoth(9);
        gDate.step = 2;
        break;
    case 2:
        Ask();
        gDate.step = 9;
        break;
    case 9:
        MoveBoth(10);
        gDate.step = 0;
        machine->request = kOverlayReturn;
        break;
    default: break;
    }
}

void LeaveDate(STATEMACHINE*)
{
    if (gDate.image != nullptr)
        gScreen->RemoveObject(gDate.image);
    // When the picture did not load, the fade starts from the screen's copy instead.
    FadeOutToBlack(gDate.image != nullptr ? gDate.image : gDate.copy);
    WaitTicks(kWeekendBlackPause);
    FadeInFrom(gDate.copy);
    BringCalendarDown();
    ReleaseDatePicture();
}

} // namespace

// Called on both entry and leaving, so it has to cope with images that were never loaded. The
// picture comes off the screen before it is freed, since the screen would otherwise still refer to
// it.
void ReleaseDatePicture()
{
    if (gDate.image != nullptr && gScreen != nullptr)
        gScreen->RemoveObject(gDate.image);
    FreeFrontPicture(gDate.image);
    FreeFrontPicture(gDate.copy);
}

// The ranges follow one another without gaps: 0..3, 4..9, 10..14 and 15..19, twenty pictures
// together. The last range is also the fallback for any month the tests above it do not catch.
DATESEASON DateSeasonOf(int32_t month)
{
    if (month >= 3 && month <= 5)
        return {0, 4};
    if (month >= 6 && month <= 8)
        return {4, 6};
    if (month >= 9 && month <= 11)
        return {10, 5};
    return {15, 5};
}

// Works only on the season's part of the flags, so exhausting one season leaves the others as they
// were. In April with flags 0..3 all set, the four are cleared and one of them is drawn afresh;
// that may be the very picture shown last.
int32_t DrawDatePicture(int32_t month)
{
    const DATESEASON season = DateSeasonOf(month);
    bool all = true;
    for (int32_t i = 0; i < season.count; ++i)
        all = all && gDatePicturesShown[season.first + i] != 0;
    if (all)
        for (int32_t i = 0; i < season.count; ++i)
            gDatePicturesShown[season.first + i] = 0;
    int32_t n = 0;
    // Draws again until it meets a picture not shown yet. The loop can end only because the step
    // above guarantees at least one clear flag in the season.
    do
        n = season.first + RandomBelow(season.count);
    while (gDatePicturesShown[n] != 0);
    gDatePicturesShown[n] = 1;
    return n;
}

// Grade 2 adds 20 to 24, grade 1 adds 10 to 14, and anything else 0 to 2, so a poor answer never
// lowers the affection. Grades 1 and 2 share mood and face; only the amount and the sound tell
// them apart.
DATEGRADE DateGradeEffect(int32_t grade)
{
    if (grade == 2)
        return {42, 20 + RandomBelow(5), 1, 2, 0};
    if (grade == 1)
        return {0, 10 + RandomBelow(5), 1, 2, 0};
    return {43, RandomBelow(3), 0, 0, 1};
}

// Nine lines are set aside for a picture and three for a question. Picture 2, question 1, grade 0
// gives 399 + 18 + 3 + 1 = 421; grades 1 and 2 both give 420.
uint32_t DateReplyLine(int32_t picture, int32_t question, int32_t grade)
{
    return kFirstReply + 9 * static_cast<uint32_t>(picture) + 3 * static_cast<uint32_t>(question) +
           (grade == 0 ? 1u : 0u);
}

const DATERECORD& GetLastDate()
{
    return gLastDate;
}

// The record goes back to -1 along with the flags, so a new game does not report the date of the
// one before.
void ResetDatePictures()
{
    for (int32_t& shown : gDatePicturesShown)
        shown = 0;
    gLastDate = DATERECORD{-1, -1, -1, -1};
}

uint32_t RunDatePictureState(STATEMACHINE* machine)
{
    return RunScreenPhases(machine, {EnterDate, DateFrame, nullptr, LeaveDate});
}
