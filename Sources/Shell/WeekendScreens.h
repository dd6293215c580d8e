// The weekend the board opens over itself on a Sunday: the new week (the
// Sunday passed, every meter lowered, the week banner and the week report),
// from the second week on the date contest, in which the heroine weighs
// each player's gift and standing and picks the one she spends the weekend
// with, and then the date picture for a human winner, her reaction for a
// computer winner, or a plain fade when nobody won. Each screen is an
// overlay that returns to the one that opened it.
#pragma once

#include <cstdint>

#include "Tools/GoodsShop.h"

class PLAYEROBJ;
struct IMAGE;
struct PLAYERSTATS;

constexpr int kGiftWishes = 13;
constexpr int kAdmiredAttributes = 6;
constexpr int kRankCriteria = 12;

// The heroines' thresholds by heroine number: the attribute score a player
// needs to please her, and (x 3) the total that qualifies for the date.
extern const int32_t gHeroineThresholds[4];
// The worth 0..10 of each goods index to each wish of her choice 1.
extern const uint8_t gGiftValues[kGoodsCount][kGiftWishes];

// The worth of a gift to a wish; 0 for a gift or wish outside the table.
int32_t GiftWorth(int32_t gift, int32_t wish);
// The total that qualifies: the threshold x 300 / 100 (0 for no heroine).
int32_t ContestMark(uint32_t heroineNumber);

// The speech of the weekend's screens, through the characters' windows; the
// tests put their own in to see what is said without running windows.
struct WEEKENDSPEECH {
    // PLAYEROBJ::Say (line, 0, 60, kind, voiced).
    void (*say)(PLAYEROBJ* speaker, uint32_t line, int32_t soundKind, int32_t voiced);
    // PLAYEROBJ::AskGiveGift (1, 0, 60): 1 when the gift is given.
    int32_t (*askGiveGift)(PLAYEROBJ* player);
    // PLAYEROBJ::SayDateLine (line, 0, 60).
    void (*sayDateLine)(PLAYEROBJ* heroine, uint32_t line);
    // PLAYEROBJ::TalkWithHeroine (line, 0, 60): the answer 0..2.
    int32_t (*talkWithHeroine)(PLAYEROBJ* winner, uint32_t line);
};
extern WEEKENDSPEECH gWeekendSpeech;
// The windows' own speech, as the game uses it.
WEEKENDSPEECH WindowSpeech();

// The contest's state between frames, kept for the tests.
struct CONTESTSTATE {
    int32_t step;
    int32_t gift[4];
    int32_t attribute[4];
    int32_t rank[4];
    int32_t total[4];
    int32_t giftBad;
    int32_t attributeBad;
    int32_t rankBad;
    int32_t qualified;
    int32_t winner;  // -1 none
    int32_t returned;
};
const CONTESTSTATE& GetContestState();
// The screen opened at step 9 of the last contest (0 before any).
uint32_t GetContestNextScreen();

// The affection the heroine's reaction adds toward her chosen player for a
// draw r of 0..3, with the mood and expression it sets; a chosen player
// outside 0..3 gains nothing.
struct REACTION {
    int32_t affection;
    uint32_t mood;
    uint32_t face;
};
REACTION HeroineReaction(int32_t r);

// Shared by the weekend's screens: the screen copied into a new picture
// (null when it cannot be made) and faded to black, or faded in from a
// picture, in six steps of two ticks, gCanvas's memory copy updated.
IMAGE* CopyScreen();
void FadeOutToBlack(IMAGE* source);
void FadeInFrom(IMAGE* picture);
// The calendar panel slid back down, as the last screen of a weekend leaves.
void BringCalendarDown();
// Character i's portrait (0-3 the players, 4 the heroine; none for another)
// moved by the mode, or refreshed, at once.
void MovePortrait(int32_t i, uint32_t mode);
void RefreshPortrait(int32_t i);
// Ticks of black between a fade out and the fade in.
constexpr uint32_t kWeekendBlackPause = 50;
constexpr uint32_t kMusicRepeat = 2;
