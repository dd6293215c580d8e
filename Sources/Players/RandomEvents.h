// The random event of a road mark. TURN_EVENT draws an event number 0-23
// with five parameters and a picture, plays the picture in the middle of
// the screen, carries the event out at once on the character whose turn it
// is (PLAYEROBJ::RunEventAction: money, the bank interest, an attribute,
// the meter, a condition with its timed tool, the road items and marks)
// and plays the picture back. Number 19 hands the turn to the mini-game
// instead. No event object is made: nothing of the event stays behind but
// what it changed.
#pragma once

#include <cstdint>

class SPRITEOBJ;

constexpr uint32_t kRandomEventCount = 24;
constexpr uint32_t kMiniGameEvent = 19;
constexpr uint32_t kEventParamCount = 5;

// The draw's module state (one draw at a time).
extern uint32_t gEventDrawStep;  // 0 the picture plays, 4 the event, 7 the picture back, 9 done
extern uint32_t gEventDrawDone;  // the mini-game was handed the turn: the next frame returns
extern uint32_t gDrawnEvent;
extern uint32_t gDrawnEventParams[kEventParamCount];
// The number and the parameters of the previous draw attempt, kept from one
// draw to the next: a value is drawn again while it equals its remembered one.
extern uint32_t gPreviousEventDraw[1 + kEventParamCount];
extern uint32_t gEventPicture;  // sequence of the events pack; the voice character + 1 of its line
extern SPRITEOBJ* gEventDrawSprite;

// The picture of each number; 0: chosen by the draw's rules.
extern const uint32_t gEventPictureTable[kRandomEventCount];
// Pictures 1-4 are the four girls (picture - 1 is the heroine whose voice
// tells the line), 5-13 the other event pictures.
constexpr uint32_t kFirstGirlPicture = 1;
constexpr uint32_t kLastEventPicture = 13;

// Event 15 by its fourth parameter: the condition, the timed tool of the
// same kind that ends it, the narration's entry of string pack 2 and whether
// a girl tells it.
struct TIMEDEVENTROW {
    uint32_t condition;
    uint32_t toolKind;
    uint32_t entry;
    bool girl;
};
constexpr uint32_t kTimedEvent = 15;
constexpr TIMEDEVENTROW kTimedEventRows[7] = {
    {1, 0, 31, false}, {2, 1, 32, false}, {3, 2, 33, true}, {4, 3, 35, false},
    {5, 4, 37, false}, {6, 5, 39, true},  {8, 21, 41, false},
};

// The event draw of TURN_EVENT's entry: gDrawnEvent, its parameters (p1
// below 2, p2 below 3, p3 below 6, p4 below 7, p5 below 9) and
// gEventPicture. Numbers 5, 6, 16 and 21 never come out; 20 and above
// survive one draw in ten; 19 needs a player who takes part in mini-games.
void DrawRandomEvent();
