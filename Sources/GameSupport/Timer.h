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
// Returns once gTickCount has advanced by n. The wait sleeps until the next
// timer deadline instead of spinning a core; it handles no window messages.
void WaitTicks(uint32_t n);
