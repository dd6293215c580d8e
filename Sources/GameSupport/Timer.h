// The game tick: a counter advanced every 33 ms, on which all pacing rests.
#pragma once

#include <atomic>
#include <cstdint>

// Ticks since the game timer started. Written only by the timer callback;
// atomic so that a read always sees a whole value.
extern std::atomic<uint32_t> gTickCount;
// The cell holding the timer's id; null while no timer was started.
extern uint32_t* gTimerId;

constexpr uint32_t kTickMs = 33;

void StartGameTimer();
void StopGameTimer();
void GameTimerProc(void* user);
// True while the game timer runs on the back end's clock: started, not
// stopped, and that clock's own (a timer another back end's clock ran, or
// one the clock no longer has, never moves the count).
bool GameTimerRuns();
// Returns once gTickCount has advanced by n, and answers true. The wait
// sleeps until the next timer deadline instead of spinning a core; it
// handles no window messages. Without the game timer on the clock the count
// cannot move: the wait gives up at once and answers false, and the first
// wait that gives up after the timer was started or stopped says so on
// standard error.
bool WaitTicks(uint32_t n);
// The same until gTickCount reaches target (ahead of it by less than half
// the count's range); true at once when it has.
bool WaitUntilTick(uint32_t target);
