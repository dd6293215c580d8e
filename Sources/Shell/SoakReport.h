// The report of an unattended run (TVO_SOAK_REPORT): what the game in play
// did, as key=value lines, written at every new turn (so a run that dies
// leaves how far it came), at the ending and when the program ends. With a
// report asked for, the program also watches itself: a game with no new
// turn for the hang bound of frames says "hang: ..." on standard error and
// ends with kExitHang, and the title after the ending ends the run.
// A new game may be cut to fewer days (TVO_DAYS). Without these settings
// nothing here changes the game.
#pragma once

#include <cstdint>
#include <string>

constexpr int kExitHang = 4;
// Frames without a new turn that count as a hang unless the settings give
// a bound: well above the longest weekend or mini-game.
constexpr uint64_t kSoakHangFrames = 20000;

// The play begin of a new game: its days cut, the counters from nothing.
void StartSoakGame();
// Each frame of the main loop: the money range, a new turn's report, the
// hang bound.
void WatchSoakFrame();
// The ending, once its winner is known.
void SoakReportAtEnding();
// The title: after an ending the run is over.
void SoakReportAtTitle();
// The program's end.
void SoakReportAtExit();
// The report as it would be written now (tests).
std::string SoakReportText();
