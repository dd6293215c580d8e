// Kinds 22 and 24-28: the barrier placed on a road (22, six count-downs on
// the board), the heroine's bad mood (24), the money tools (25: the
// heroine's affections for the user and another player to their mean, the
// user's money halved; 26: two players' cash to its mean), the calendar
// turned back a month (27) and the downgrade of another player's lots (28).
#pragma once

#include <cstdint>

#include "Players/Player.h"
#include "Tools/AimedTool.h"

struct CALENDAR;
class MAPOBJ;

// The ground of a barrier on the board: a free road of class 0 outside
// areas 1 and 3.
bool IsBarrierGround(MAPOBJ& board, int32_t x, int32_t y);
// Whether the road runs straight through the cell along x (a barrier of
// place state 1 stands across it) or along y (place state 0).
bool RoadRunsAlongX(MAPOBJ& board, int32_t x, int32_t y);
bool RoadRunsAlongY(MAPOBJ& board, int32_t x, int32_t y);

class TOOLPLACE22OBJ final : public TOOLOBJ {
public:
    TOOLPLACE22OBJ() : TOOLOBJ(22) {}
    ~TOOLPLACE22OBJ() override;

    // The cell choice: the human's chooser, the computer's brain.
    uint32_t StateSelect(STATEMACHINE* machine) override;
    // The barrier's direction drawn and its animation played.
    uint32_t StatePlay(STATEMACHINE* machine) override;
    // The barrier put on the cell; the map holds the tool from then on.
    uint32_t StateFinish(STATEMACHINE* machine) override;
    // The barrier played from its start and taken off.
    uint32_t StateExpire(STATEMACHINE* machine) override;
    // 1 for a free straight road outside areas 1 and 3 whose cell holds
    // nothing and whose neighbours on its axis hold no placed tool.
    int CanPlaceAt(int32_t x, int32_t y) override;
    // The record, then the barrier made again on its cell.
    void Load(const TOOLRECORD& record) override;

    MAPSPRITEOBJ* GetBarrier() const { return barrier; }

private:
    // The board's own steps, then the effect animation taken off.
    void EndPlay();
    // The axes along which the road runs straight through the cell with
    // no placed tool beside it.
    bool FreeAlongX(int32_t x, int32_t y);
    bool FreeAlongY(int32_t x, int32_t y);
    void MakeBarrier();
    void DropBarrier();

    MAPSPRITEOBJ* barrier = nullptr;
    MAPSPRITEOBJ* expiry = nullptr;
    bool choosing = false;  // the human's chooser is open
};

// Kind 24, used on the heroine: her mood becomes 2.
class TOOLHEROINE24OBJ final : public TOOLAIMEDOBJ {
public:
    TOOLHEROINE24OBJ() : TOOLAIMEDOBJ(24) {}
    int CanUse(PLAYEROBJ* user) override { return AnyTargetFor(this, user, kCharacterCount); }
    int IsValidTarget(PLAYEROBJ* character) override;

private:
    void ApplyEffect() override;
    RESULTLINES ResultLines() const override;
};

// Kind 25, used on another player.
class TOOLMONEY25OBJ final : public TOOLAIMEDOBJ {
public:
    TOOLMONEY25OBJ() : TOOLAIMEDOBJ(25) {}
    // Kinds 25, 26 and 28: another player in play answers the target
    // test; a human user is told otherwise.
    int CanUse(PLAYEROBJ* user) override { return AnyTargetFor(this, user, kPlayerCount); }
    int IsValidTarget(PLAYEROBJ* character) override { return IsOtherActivePlayer(this, character); }

private:
    void ApplyEffect() override;
    RESULTLINES ResultLines() const override;
};

// Kind 26, used on another player.
class TOOLMONEY26OBJ final : public TOOLAIMEDOBJ {
public:
    TOOLMONEY26OBJ() : TOOLAIMEDOBJ(26) {}
    int CanUse(PLAYEROBJ* user) override { return AnyTargetFor(this, user, kPlayerCount); }
    int IsValidTarget(PLAYEROBJ* character) override { return IsOtherActivePlayer(this, character); }

private:
    void ApplyEffect() override;
    RESULTLINES ResultLines() const override;
    bool HasSecond() const override { return false; }
};

// Kind 27: no target is chosen; the calendar moves out, the animations
// play over the user, the board flashes white and the calendar comes back
// a month earlier. Somebody drawn (never the user) answers.
class TOOLCALENDAR27OBJ final : public TOOLAIMEDOBJ {
public:
    TOOLCALENDAR27OBJ() : TOOLAIMEDOBJ(27) {}
    // 1 while the game's calendar may go back (CalendarCanGoBack); else a
    // human user is told why, a computer refused in silence.
    int CanUse(PLAYEROBJ* user) override;
    uint32_t StateSelect(STATEMACHINE* machine) override;
    uint32_t StatePlay(STATEMACHINE* machine) override;
    uint32_t StateShowBlocking(STATEMACHINE* machine) override;

private:
    void ApplyEffect() override;
    RESULTLINES ResultLines() const override;
};

// Kind 28, used on another player: each of his lots loses its top level
// in the white flash.
class TOOLTARGET28OBJ final : public TOOLAIMEDOBJ {
public:
    TOOLTARGET28OBJ() : TOOLAIMEDOBJ(28) {}
    int CanUse(PLAYEROBJ* user) override { return AnyTargetFor(this, user, kCharacterCount); }
    int IsValidTarget(PLAYEROBJ* character) override { return IsOtherActivePlayer(this, character); }
    uint32_t StatePlay(STATEMACHINE* machine) override;
    uint32_t StateShowBlocking(STATEMACHINE* machine) override;

private:
    void ApplyEffect() override {}
    RESULTLINES ResultLines() const override;
};

// The date a month back, with the days it gives the game: the day kept
// within the new month (February's last day by the year) and the days
// left raised by 31, or by what the clamped day brings.
void TurnCalendarBack(CALENDAR& date);
// Whether the date may go a month back: the game's whole length (days
// elapsed and days left) after it would be within kLongestGameDays.
bool CalendarCanGoBack(const CALENDAR& date);
// The user's line when the calendar may not go back.
constexpr uint32_t kCalendarRefusedLine = 685;
// The board fades to white and back; middle runs at its whitest (none:
// null). The window's messages are handled at every step; a quit shortens
// the waits and stays for the main loop.
void WhiteFlash(void (*middle)(void*), void* argument);
