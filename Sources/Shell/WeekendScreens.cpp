/*
 * Runs the weekend as a chain of state machine screens. The new week does its bookkeeping, shows a
 * report and then opens the date contest or, near the game's end, a plain fade. The contest scores
 * gift, attribute and rank for the players in play, and its winner decides which overlay follows.
 * An overlay ends with a return request; the screen beneath notes this in its resume phase and
 * returns in turn on its next frame. Spoken lines go through the function table gWeekendSpeech.
 */
#include "Shell/WeekendScreens.h"

#include "GameSupport/CdAudio.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Image.h"
#include "GameSupport/PlayCounters.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Timer.h"
#include "GameSupport/Transitions.h"
#include "GameSupport/WaitSteps.h"
#include "Panels/CalendarPanel.h"
#include "Panels/ModalStep.h"
#include "Panels/Portrait.h"
#include "Panels/WeekReportPanel.h"
#include "Players/Player.h"
#include "Shell/BoardScreen.h"
#include "Shell/DatePicture.h"
#include "Shell/FrontFrame.h"
#include "Shell/GameValues.h"
#include "Shell/Screens.h"

// Indexed by heroineNumber. Used as it stands for the single attribute in JudgeAttribute, and
// three times over as the contest's pass mark in ContestMark.
const int32_t gHeroineThresholds[4] = {60, 50, 40, 70};

// The row is the gift's goods index, the column the heroine's wish. GiftWorth reads an entry and
// JudgeGift multiplies it by ten; 0 means that the gift does not please.
const uint8_t gGiftValues[kGoodsCount][kGiftWishes] = {
    {1, 0, 0, 3, 0, 0, 10, 0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0},
    {2, 0, 0, 4, 0, 0, 5, 0, 0, 0, 0, 0, 0},   {3, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 2},
    {4, 0, 0, 7, 0, 0, 1, 0, 0, 0, 0, 0, 0},   {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4},
    {6, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0},  {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5},
    {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {10, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 10},
    {0, 2, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0},   {0, 4, 0, 0, 0, 0, 0, 0, 4, 2, 0, 0, 0},
    {0, 6, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0},   {0, 8, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0},
    {0, 10, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0},  {0, 0, 0, 2, 0, 0, 9, 0, 0, 0, 0, 8, 0},
    {0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 6, 0},   {0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 2, 0, 0},
    {0, 0, 0, 10, 0, 0, 0, 1, 0, 0, 3, 0, 0},  {0, 0, 0, 1, 0, 0, 0, 0, 0, 9, 0, 0, 0},
    {0, 0, 0, 5, 0, 0, 0, 0, 0, 10, 0, 10, 0}, {0, 0, 0, 9, 0, 0, 0, 0, 0, 8, 0, 0, 0},
    {0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 5, 0},   {0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 4, 0},
    {0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 3, 0},   {0, 0, 1, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0},
    {0, 0, 2, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0},   {0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0},
    {0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {0, 0, 5, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0},   {0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0},
    {0, 0, 8, 0, 0, 0, 0, 2, 0, 0, 5, 0, 6},   {0, 0, 10, 0, 0, 0, 0, 8, 0, 0, 9, 0, 8},
    {0, 0, 0, 0, 0, 3, 3, 0, 0, 0, 2, 0, 0},   {0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 8, 0, 3, 0, 0, 5, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 4, 9, 0, 6, 0, 0},   {0, 0, 0, 0, 0, 9, 0, 5, 0, 0, 7, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 6, 10, 0, 8, 0, 7},  {0, 0, 0, 0, 0, 10, 0, 10, 0, 0, 10, 0, 9},
};

namespace {

// An overlay is entered without the leave phase of the current screen, which stays alive beneath
// and is resumed later.
constexpr uint32_t kOverlay = SM_GOTO | SM_NOLEAVE;
constexpr uint32_t kReturn = SM_GOTO | SM_RETURN;
constexpr int32_t kNewWeekTrack = 13;
constexpr int32_t kWeekBanner = 27;
constexpr int32_t kBannerSlot = 37;
constexpr uint8_t kBannerFlags = SLOT_SPRITE | SLOT_TICK_FIRST;
constexpr int32_t kSpeechLayer = 60;
constexpr int32_t kFadeTicks = 2;
// Expressions of the contest: pleased and displeased.
constexpr uint32_t kPleased = 2;
constexpr uint32_t kDispleased = 3;
// Sound kinds of the speech of characters that are not voiced.
constexpr int32_t kGiftKind = 3, kSorryKind = 4, kHappyKind = 7, kSadKind = 8;

void SayOf(PLAYEROBJ* speaker, uint32_t line, int32_t kind, int32_t voiced)
{
    speaker->Say(line, nullptr, kSpeechLayer, kind, voiced);
}

int32_t AskGiftOf(PLAYEROBJ* player)
{
    return player->AskGiveGift(1, nullptr, kSpeechLayer);
}

void DateLineOf(PLAYEROBJ* heroine, uint32_t line)
{
    heroine->SayDateLine(line, nullptr, kSpeechLayer);
}

int32_t TalkOf(PLAYEROBJ* winner, uint32_t line)
{
    return winner->TalkWithHeroine(line, nullptr, kSpeechLayer);
}

bool InPlay(int i)
{
    return gPlayers[i] != nullptr && gPlayers[i]->IsActive() != 0;
}

// The expression shown, then the line; the heroine speaks with her voice.
void Speak(PLAYEROBJ* who, uint32_t face, uint32_t line, int32_t kind)
{
    // The portrait is redrawn before the line is said, so that the new expression is already
    // showing. Callers put the face back with ResetFaceOf.
    const int i = static_cast<int>(who->GetIndex());
    who->SetFace(face, 0);
    RefreshPortrait(i);
    gWeekendSpeech.say(who, line, kind, who == gHeroine ? 1 : 0);
}

void ResetFaceOf(PLAYEROBJ* who)
{
    who->ResetFace();
    RefreshPortrait(static_cast<int>(who->GetIndex()));
}

// --- The new week ---

struct NEWWEEK {
    // Owned here: made in EnterNewWeek and deleted by ReleaseWeekend, or by the next EnterNewWeek
    // if it was left over.
    WEEKREPORTPANELOBJ* report;
    int32_t returned;
};
NEWWEEK gNewWeek{};

void PlayWeekBanner()
{
    SPRITEOBJ* banner = MakeFrontSprite(kWeekBanner, gCanvas, 0, 0, SPRITE_ONCE | SPRITE_HOLDLAST, gInterfacePack,
                                        gSprite1Pack, 1);
    gScreen->AddObject(kBannerSlot, banner, kBannerFlags);
    gScreen->ShowObject(banner, 1);
    // Waits here until the banner has played out. Then it leaves the display list before it is
    // destroyed, so the list never holds a dead sprite.
    banner->Tick();
    WaitSpriteEnd(banner);
    gScreen->RemoveObject(banner);
    DestroyFrontSprite(banner);
}

void EnterNewWeek(STATEMACHINE*)
{
    CountWeekend();
    PlayMusic(kNewWeekTrack, kMusicRepeat);
    MovePortrait(static_cast<int>(kHeroineIndex), 4);
    if (gCalendarPanel != nullptr) {
        gCalendarPanel->SetMode(5);
        gCalendarPanel->Update(1);
    }
    AdvanceCalendarDay();
    for (PLAYEROBJ* p : gPlayers) {
        if (p == nullptr)
            continue;
        // Every character present starts the week without a condition, active tools or a special
        // face, and its meter falls by 20 plus a random part.
        p->SetCondition(0);
        p->DeleteActiveTools();
        p->ResetFace();
        p->AddMeter(-(20 + RandomUpTo(20)));
    }
    PlayWeekBanner();
    delete gNewWeek.report;  // one a week left beneath an overlay that never came back
    int first = 0;
    // Counting down leaves the lowest seat in play: with seats 1 and 3 active, first becomes 3 and
    // then 1. With nobody active it stays 0, and the null check below covers an empty seat.
    for (int i = kPlayerCount - 1; i >= 0; --i)
        if (InPlay(i))
            first = i;
    gNewWeek.report = nullptr;
    if (gPlayers[first] != nullptr) {
        gNewWeek.report = new WEEKREPORTPANELOBJ;
        gNewWeek.report->Open(gPlayers[first]);
        MovePortrait(first, 5);
    }
    gNewWeek.returned = 0;
}

void NewWeekFrame(STATEMACHINE* machine)
{
    machine->request = 0;
    // Set once the overlay has come back. Without this test the finished report would open the
    // overlay again and again.
    if (gNewWeek.returned != 0) {
        machine->request = kReturn;
        return;
    }
    // With no report the overlay opens at once; otherwise the report runs frame by frame until Run
    // gives a nonzero result.
    if (gNewWeek.report == nullptr || gNewWeek.report->Run() != 0) {
        machine->request = kOverlay;
        // With one week or less on the calendar there is no contest, only the fade.
        machine->nextId = gCalendar.weeks <= 1 ? STATE_FADE : STATE_WEEKENDDATE;
    }
}

void NewWeekResume(STATEMACHINE*)
{
    gNewWeek.returned = 1;
}

void LeaveNewWeek(STATEMACHINE*)
{
    // The panel is closed before ReleaseWeekend deletes it.
    if (gNewWeek.report != nullptr)
        gNewWeek.report->Close();
    ReleaseWeekend();
}

// --- The date contest ---

CONTESTSTATE gContest{0, {}, {}, {}, {}, 0, 0, 0, 0, -1, 0};
// Kept apart from gContest because EndContest resets that record, while the choice must still be
// readable through GetContestNextScreen.
uint32_t gContestNext = 0;

void JudgeGift(PLAYEROBJ* player, int i)
{
    PLAYEROBJ* heroine = gHeroine;
    // An empty-handed player scores nothing for the gift, and giftBad later selects the heroine's
    // harsher set of closing lines.
    if (player->HasGift() == 0) {
        Speak(player, kDispleased, 257, kSorryKind);
        Speak(heroine, kDispleased, 257, kSadKind);
        gContest.giftBad = 1;
        ResetFaceOf(heroine);
        ResetFaceOf(player);
        return;
    }
    const int32_t gift = player->GetGift();
    // A gift that is no goods index is not offered by name: it is worth
    // nothing and goes like a worthless one.
    const bool goods = gift >= 0 && gift < kGoodsCount;
    player->SetFace(kPleased, 0);
    RefreshPortrait(i);
    // Only a human with a valid goods index is asked; a computer player always gives.
    const int32_t given =
        !goods || player->GetControlType() != CONTROL_HUMAN ? 1 : gWeekendSpeech.askGiveGift(player);
    // On a refusal the function returns before SetGift(-1), so the player keeps the gift.
    if (given == 0) {
        Speak(heroine, kDispleased, 257, kSadKind);
        gContest.giftBad = 1;
        ResetFaceOf(heroine);
        ResetFaceOf(player);
        return;
    }
    gWeekendSpeech.say(player, 138 + static_cast<uint32_t>(RandomBelow(3)), kGiftKind, 0);
    // The wish is the heroine's day choice 1. A gift or wish outside the table is worth 0 and
    // takes the displeased branch; a worth of 7 adds 70 points.
    const int32_t worth = GiftWorth(gift, heroine->GetDayChoice(1));
    if (worth > 0) {
        gContest.gift[i] += worth * 10;
        Speak(heroine, kPleased, 227 + static_cast<uint32_t>(RandomBelow(5)), kHappyKind);
        gContest.giftBad = 0;
    } else {
        Speak(heroine, kDispleased, 232 + static_cast<uint32_t>(RandomBelow(5)), kSadKind);
        gContest.giftBad = 1;
    }
    ResetFaceOf(heroine);
    // The gift is used up whether or not it pleased.
    player->SetGift(-1);
    ResetFaceOf(player);
}

void JudgeAttribute(PLAYEROBJ* player, int i)
{
    const int32_t a = gHeroine->GetDayChoice(0);
    // Set first, so that both early returns below leave the attribute judged as bad.
    gContest.attributeBad = 1;
    // An admired attribute outside 0..5 has no leader and pleases nobody.
    if (a < 0 || a >= kAdmiredAttributes)
        return;
    // Called for the value it stores in attribute[i]; the returned leader is not used. The value
    // counts in the total even when it misses the threshold below.
    player->FindAttributeLeader(static_cast<uint32_t>(a), &gContest.attribute[i]);
    // The mask keeps the index within the four thresholds.
    if (gContest.attribute[i] < gHeroineThresholds[gHeroine->heroineNumber & 3])
        return;
    // Each attribute has five lines in a row: attribute 2 starts at 161 + 10 and so uses 171 to
    // 175.
    Speak(gHeroine, kPleased, 161 + 5 * static_cast<uint32_t>(a) + static_cast<uint32_t>(RandomBelow(5)), kHappyKind);
    gContest.attributeBad = 0;
    ResetFaceOf(gHeroine);
}

void JudgeRank(int i)
{
    const int32_t c = gHeroine->GetDayChoice(2);
    int32_t leader = -1, trailing = -1;
    // A criterion outside 0..11 ranks nobody: no leader, nobody trailing.
    if (c >= 0 && c < kRankCriteria)
        leader = FindTopPlayer(static_cast<uint32_t>(c), &trailing);
    // The leader gets 100 points, the trailing player none and the others 50. With no valid
    // criterion leader and trailing are both -1, so each player gets 50.
    if (leader == i) {
        gContest.rank[i] += 100;
        // Three lines belong to each criterion: criterion 4 uses 203 to 205.
        Speak(gHeroine, kPleased, 191 + 3 * static_cast<uint32_t>(c) + static_cast<uint32_t>(RandomBelow(3)),
              kHappyKind);
        gContest.rankBad = 0;
        ResetFaceOf(gHeroine);
        return;
    }
    if (trailing != i)
        gContest.rank[i] += 50;
    gContest.rankBad = 1;
}

void JudgePlayers()
{
    for (int i = 0; i < kPlayerCount; ++i) {
        if (!InPlay(i))
            continue;
        PLAYEROBJ* player = gPlayers[i];
        // The three judgements leave their bad flags in gContest for the test below. The next
        // player overwrites them, so the test has to stay inside the loop.
        JudgeGift(player, i);
        JudgeAttribute(player, i);
        JudgeRank(i);
        if (gContest.attributeBad != 0 && gContest.rankBad != 0) {
            const uint32_t first = gContest.giftBad == 0 ? 237 : 247;
            Speak(gHeroine, kDispleased, first + static_cast<uint32_t>(RandomBelow(10)), kSadKind);
            ResetFaceOf(gHeroine);
        }
    }
}

// Step 3: the totals, the qualified, the winner; the losers' lines.
int32_t ChooseWinner()
{
    const int32_t mark = ContestMark(gHeroine->heroineNumber);
    gContest.qualified = 0;
    for (int i = 0; i < kPlayerCount; ++i) {
        // For a threshold of 60 the mark is 180: rank 100, attribute 70 and gift 20 make 190 and
        // qualify.
        gContest.total[i] = gContest.rank[i] + gContest.attribute[i] + gContest.gift[i];
        if (gContest.total[i] >= mark)
            ++gContest.qualified;
    }
    // With nobody qualified there is no winner and everyone loses.
    int32_t next = 6;
    int32_t best = 0;
    for (int i = 0; i < kPlayerCount; ++i) {
        if (!InPlay(i) || gContest.total[i] < mark)
            continue;
        // The match score only orders those who have reached the mark; it cannot lift anyone over
        // it.
        const int32_t m = gPlayers[i]->GetMatchScore();
        // The strict comparison gives a tie to the lower seat, and a sum of 0 or less never wins.
        if (m + gContest.total[i] > best) {
            best = m + gContest.total[i];
            gContest.winner = i;
            gHeroine->SetChosenPlayer(i);
            next = 5;
        }
    }
    // With no winner gContest.winner is still -1, so every player in play speaks a loser's line.
    for (int i = 0; i < kPlayerCount; ++i) {
        if (!InPlay(i) || i == gContest.winner)
            continue;
        Speak(gPlayers[i], kDispleased, 144 + static_cast<uint32_t>(RandomBelow(4)), kSorryKind);
        MovePortrait(i, 4);
        ResetFaceOf(gPlayers[i]);
    }
    return next;
}

void EndContest(STATEMACHINE* machine)
{
    MovePortrait(static_cast<int>(kHeroineIndex), 8);
    for (int i = 0; i < kPlayerCount; ++i)
        if (InPlay(i))
            MovePortrait(i, 4);
    const int32_t w = gContest.winner;
    // Counted as won only with a qualified winner. This and the choice below read gContest, so
    // they come before its reset.
    CountDateContest(gContest.qualified != 0 && w >= 0);
    // No winner leads to the plain fade, a human winner to the date picture and any other winner
    // to the heroine's reaction.
    if (gContest.qualified == 0 || w < 0)
        gContestNext = STATE_FADE;
    else if (gPlayers[w] != nullptr && gPlayers[w]->GetControlType() == CONTROL_HUMAN)
        gContestNext = STATE_DATEPICTURE;
    else
        gContestNext = STATE_HEROINEREACTION;
    machine->request = kOverlay;
    machine->nextId = gContestNext;
    // Clears the returned flag as well; ContestResume sets it when the overlay comes back, and the
    // next frame then leaves the contest.
    gContest = CONTESTSTATE{0, {}, {}, {}, {}, 0, 0, 0, 0, -1, 0};
}

void EnterContest(STATEMACHINE*)
{
    PlayMusic(HeroineBoardTrack(gHeroineIndex, 0), kMusicRepeat);
    // From its first step, also after a contest that was left midway.
    gContest = CONTESTSTATE{0, {}, {}, {}, {}, 0, 0, 0, 0, -1, 0};
}

void ContestFrame(STATEMACHINE* machine)
{
    machine->request = 0;
    if (gContest.returned != 0) {
        machine->request = kReturn;
        return;
    }
    // With no heroine nobody can be judged. The winner is still -1, so EndContest picks the fade.
    if (gHeroine == nullptr) {
        EndContest(machine);
        return;
    }
    // One step a frame: 0, 1, 2 and 3, then 5 with a winner or 6 without, and both go on to 9,
    // which ends the contest.
    switch (gContest.step) {
    case 0:
        MovePortrait(static_cast<int>(kHeroineIndex), 7);
        for (int i = 0; i < kPlayerCount; ++i)
            if (InPlay(i))
                MovePortrait(i, 3);
        gContest.step = 1;
        break;
    case 1:
        Speak(gHeroine, kPleased, 151 + static_cast<uint32_t>(RandomBelow(10)), kHappyKind);
        gContest.step = 2;
        ResetFaceOf(gHeroine);
        break;
    case 2:
        JudgePlayers();
        gContest.step = 3;
        break;
    case 3: gContest.step = ChooseWinner(); break;
    case 5: {
        PLAYEROBJ* winner = gContest.winner >= 0 ? gPlayers[gContest.winner] : nullptr;
        if (winner != nullptr && winner->IsActive() != 0) {
            Speak(winner, kPleased, 141 + static_cast<uint32_t>(RandomBelow(3)), kGiftKind);
            Speak(gHeroine, kPleased, 148 + static_cast<uint32_t>(RandomBelow(3)), kHappyKind);
            ResetFaceOf(winner);
            ResetFaceOf(gHeroine);
        }
        gContest.step = 9;
        break;
    }
    case 6:
        Speak(gHeroine, kDispleased, 821, kSadKind);
        ResetFaceOf(gHeroine);
        gContest.step = 9;
        break;
    case 9: EndContest(machine); break;
    default: break;
    }
}

void ContestResume(STATEMACHINE*)
{
    gContest.returned = 1;
}

// --- The heroine's reaction and the plain fade ---

struct FADEOVER {
    IMAGE* copy;
};
FADEOVER gFadeOver{};

void EnterBlack()
{
    // A copy left from an earlier fade is released before the pointer is overwritten. The new copy
    // is kept until LeaveBlack, which fades the same picture back in.
    FreeFrontPicture(gFadeOver.copy);
    gFadeOver.copy = CopyScreen();
    FadeOutToBlack(gFadeOver.copy);
    WaitTicks(kWeekendBlackPause);
}

void LeaveBlack(STATEMACHINE*)
{
    // The fade needs the copy, so it is freed last.
    FadeInFrom(gFadeOver.copy);
    BringCalendarDown();
    FreeFrontPicture(gFadeOver.copy);
}

struct REACTIONSTATE {
    PLAYERSTATS stats;
    int32_t chosen;
};
REACTIONSTATE gReaction{};

void EnterReaction(STATEMACHINE*)
{
    if (gHeroine != nullptr) {
        // All stats are read on entry, one is changed in ReactionFrame and the whole set is
        // written back. A change made to them in between would be lost.
        gHeroine->GetStats(&gReaction.stats);
        gReaction.chosen = gHeroine->GetChosenPlayer();
    }
    EnterBlack();
}

void ReactionFrame(STATEMACHINE* machine)
{
    machine->request = kReturn;
    const REACTION r = HeroineReaction(RandomBelow(4));
    if (gHeroine == nullptr)
        return;
    // With nobody chosen the index could fall outside the affection entries, so only mood and face
    // change.
    if (gReaction.chosen >= 0 && gReaction.chosen < kPlayerCount)
        gReaction.stats.values[STAT_AFFECTION + gReaction.chosen] += static_cast<uint32_t>(r.affection);
    gHeroine->SetStats(&gReaction.stats);
    gHeroine->SetMood(r.mood);
    gHeroine->SetFace(r.face, 0);
    RefreshPortrait(static_cast<int>(kHeroineIndex));
}

void EnterFade(STATEMACHINE*)
{
    EnterBlack();
}

void FadeFrame(STATEMACHINE* machine)
{
    machine->request = kReturn;
}

} // namespace

WEEKENDSPEECH WindowSpeech()
{
    return {SayOf, AskGiftOf, DateLineOf, TalkOf};
}

// All speech of the weekend goes through this table, so putting other functions in it changes how
// lines are said without touching the contest.
WEEKENDSPEECH gWeekendSpeech = WindowSpeech();

int32_t GiftWorth(int32_t gift, int32_t wish)
{
    if (gift < 0 || gift >= kGoodsCount || wish < 0 || wish >= kGiftWishes)
        return 0;
    return gGiftValues[gift][wish];
}

int32_t ContestMark(uint32_t heroineNumber)
{
    // Three times the threshold: 60, 50, 40 and 70 give 180, 150, 120 and 210. A number of 4 or
    // more gives 0.
    return heroineNumber < 4 ? gHeroineThresholds[heroineNumber] * 300 / 100 : 0;
}

const CONTESTSTATE& GetContestState()
{
    return gContest;
}

uint32_t GetContestNextScreen()
{
    return gContestNext;
}

REACTION HeroineReaction(int32_t r)
{
    // The caller draws r from 0 to 3, so the three outcomes fall at one, one and two chances in
    // four. They add 0 to 2, 10 to 14 or 20 to 24 affection.
    if (r == 0)
        return {RandomBelow(3), 2, 3};
    if (r == 1)
        return {10 + RandomBelow(5), 0, 0};
    return {20 + RandomBelow(5), 1, 2};
}

IMAGE* CopyScreen()
{
    IMAGE* copy = CreateImage(640, 480, 0);
    if (copy != nullptr)
        DrawWholeImage(copy, gCanvas);
    return copy;
}

namespace {

void FadeSlowly(void (*step)(IMAGE*, IMAGE*), IMAGE* source)
{
    // CopyScreen may give null; the fade is then skipped and the level still ends at 0.
    if (source == nullptr) {
        gFadeLevel = 0;
        return;
    }
    gFadeLevel = kFadeSteps;
    // The step function is expected to lower gFadeLevel. The step bound ends the loop even if it
    // does not, and that case is noted below.
    for (int steps = 0; gFadeLevel > 0 && steps < kModalWaitSteps; ++steps) {
        step(gCanvas, source);
        PresentScreen();
        WaitTicks(kFadeTicks);
    }
    if (gFadeLevel > 0)
        NoteWaitPastBound();
    gFadeLevel = 0;
    UpdateImageCopy(gCanvas);
}

} // namespace

void FadeOutToBlack(IMAGE* source)
{
    FadeSlowly(FadeOutStep, source);
}

void FadeInFrom(IMAGE* picture)
{
    FadeSlowly(FadeInStep, picture);
}

void MovePortrait(int32_t i, uint32_t mode)
{
    // Out-of-range indices and empty slots are ignored, so callers need not check that a portrait
    // exists.
    if (i >= 0 && i < kPortraitCount && gPortraits[i] != nullptr) {
        gPortraits[i]->SetMode(mode, 0);
        gPortraits[i]->Update(1, 1);
    }
}

void RefreshPortrait(int32_t i)
{
    if (i >= 0 && i < kPortraitCount && gPortraits[i] != nullptr)
        gPortraits[i]->Update(1, 1);
}

void BringCalendarDown()
{
    if (gCalendarPanel == nullptr)
        return;
    gCalendarPanel->SetMode(6);
    gCalendarPanel->Update(1);
}

void ReleaseWeekend()
{
    delete gNewWeek.report;
    // Nulled so that a second call, or the delete in EnterNewWeek, finds nothing to free twice.
    gNewWeek.report = nullptr;
    FreeFrontPicture(gFadeOver.copy);
    ReleaseDatePicture();
}

uint32_t RunNewWeekState(STATEMACHINE* machine)
{
    return RunScreenPhases(machine, {EnterNewWeek, NewWeekFrame, NewWeekResume, LeaveNewWeek});
}

uint32_t RunWeekendDateState(STATEMACHINE* machine)
{
    // The contest has no leave function: EndContest and EnterContest already reset its state.
    return RunScreenPhases(machine, {EnterContest, ContestFrame, ContestResume, nullptr});
}

uint32_t RunHeroineReactionState(STATEMACHINE* machine)
{
    // Shares its leave phase with the plain fade, since both entered through EnterBlack and have
    // the saved picture to bring back.
    return RunScreenPhases(machine, {EnterReaction, ReactionFrame, nullptr, LeaveBlack});
}

uint32_t RunFadeState(STATEMACHINE* machine)
{
    return RunScreenPhases(machine, {EnterFade, FadeFrame, nullptr, LeaveBlack});
}
