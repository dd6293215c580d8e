/*
 * Keeps one watch record, gWatch, over an unattended game and turns it into key=value text.
 * StartSoakGame clears and arms the record, WatchSoakFrame updates it frame by frame and looks for
 * hangs, SoakReportAtEnding freezes the text while the game still exists, and SoakReportAtTitle
 * marks the title and posts the quit. Each write rebuilds the text through SoakReportText, and
 * without a report file set nothing is written.
 */
#include "Shell/SoakReport.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "GameSupport/PlatformAccess.h"
#include "GameSupport/PlayCounters.h"
#include "Map/Map.h"
#include "Players/Player.h"
#include "Shell/Ending.h"
#include "Shell/GameValues.h"

namespace {

constexpr uint32_t kHouseLot = 12;

struct SOAKWATCH {
    bool started = false;   // a new game began in this run
    bool ended = false;     // its ending came
    bool title = false;     // the title came after it
    bool hang = false;
    // The turn counter as last seen and the frame at which it changed; the hang bound is measured
    // from that frame.
    uint64_t lastTurns = 0;
    uint64_t lastTurnFrame = 0;
    bool moneySeen = false;
    float moneyLow = 0.0f;
    float moneyHigh = 0.0f;
    int32_t winner = -1;
    std::string atEnding;  // the game as the ending found it, which is gone after it
};
SOAKWATCH gWatch;

bool Reporting()
{
    return gPlatform != nullptr && !gPlatform->Soak().reportFile.empty();
}

uint64_t FrameNumber()
{
    return gPlatform != nullptr ? gPlatform->GetVideo().FrameCount() : 0;
}

void NoteMoney()
{
    for (const PLAYEROBJ* p : gPlayers) {
        if (p == nullptr)
            continue;
        const float money = p->cash + p->bank;
        // A NaN taken as the first value would stay in both ends for good, since comparisons with
        // NaN are false.
        if (std::isnan(money))
            continue;
        // The first amount seeds both ends; starting from 0 would report a low of 0 that no player
        // may have had.
        if (!gWatch.moneySeen) {
            gWatch.moneySeen = true;
            gWatch.moneyLow = gWatch.moneyHigh = money;
        }
        gWatch.moneyLow = money < gWatch.moneyLow ? money : gWatch.moneyLow;
        gWatch.moneyHigh = money > gWatch.moneyHigh ? money : gWatch.moneyHigh;
    }
}

template <typename T, size_t N>
std::string List(const std::array<T, N>& values)
{
    std::string out;
    for (size_t i = 0; i < N; ++i)
        out += (i > 0 ? "," : "") + std::to_string(values[i]);
    return out;
}

void Write()
{
    if (!Reporting())
        return;
    std::string error;
    if (!Platform::WriteReportFile(gPlatform->Soak().reportFile, SoakReportText(), error))
        std::fprintf(stderr, "The soak report cannot be written: %s\n", error.c_str());
}

} // namespace

namespace {

std::string GameText()
{
    std::ostringstream out;
    const PLAYCOUNTERS& c = gPlayCounters;
    out << "started=" << (gWatch.started ? 1 : 0) << '\n'
        << "ended=" << (gWatch.ended ? 1 : 0) << '\n'
        << "hang=" << (gWatch.hang ? 1 : 0) << '\n'
        << "days=" << gCalendar.daysElapsed << '\n'
        << "days_left=" << gCalendar.daysLeft << '\n'
        << "rounds=" << gCalendar.roundsPlayed << '\n'
        << "heroine=" << gHeroineIndex << '\n'
        << "board=" << gMapNumber << '\n'
        << "winner=" << gWatch.winner << '\n';
    int32_t computers = 0;
    for (const PLAYEROBJ* p : gPlayers)
        computers += p != nullptr && p->GetControlType() == CONTROL_COMPUTER ? 1 : 0;
    out << "computer_seats=" << computers << '\n';
    for (uint32_t seat = 0; seat < kPlayerCount; ++seat) {
        PLAYEROBJ* p = gPlayers[seat];
        int32_t lots = 0;
        if (p != nullptr)
            for (LISTNODE* n = p->GetOwnedCells()->head; n != nullptr; n = n->next)
                ++lots;
        out << "lots" << seat << '=' << lots << '\n'
            << "houses" << seat << '=' << (p != nullptr ? p->CountOwnedCellsOfType(kHouseLot) : 0) << '\n';
    }
    // Labels and line ends take 22 of the 64 bytes, which leaves 41 characters for the two
    // numbers; snprintf cuts a longer text instead of writing past the end.
    char money[64];
    std::snprintf(money, sizeof money, "money_min=%.0f\nmoney_max=%.0f\n", static_cast<double>(gWatch.moneyLow),
                  static_cast<double>(gWatch.moneyHigh));
    out << money << "tools=" << List(c.toolsUsed) << '\n'
        << "events=" << List(c.events) << '\n'
        << "minigames=" << List(c.miniGames) << '\n'
        << "score_low=" << List(c.scoreLow) << '\n'
        << "score_high=" << List(c.scoreHigh) << '\n'
        << "weekends=" << c.weekends << '\n'
        << "contests=" << c.dateContests << '\n'
        << "contests_won=" << c.contestsWon << '\n'
        << "turns=" << c.turns << '\n'
        << "frames=" << FrameNumber() << '\n';
    return out.str();
}

} // namespace

std::string SoakReportText()
{
    // After the ending the players and calendar may be gone, so the frozen text is used. The title
    // line is added afresh because the title comes later than that text.
    const std::string game = gWatch.ended ? gWatch.atEnding : GameText();
    return game + "title=" + (gWatch.title ? "1" : "0") + "\n";
}

void StartSoakGame()
{
    ResetPlayCounters();
    gWatch = SOAKWATCH{};
    gWatch.started = true;
    // Frames run before the game must not count. With 0 here, a game begun at frame 30000 would
    // exceed the default bound of 20000 on its first watched frame.
    gWatch.lastTurnFrame = FrameNumber();
    // Only ever shortens the game; a setting of 0 leaves its length alone.
    if (gPlatform != nullptr && gPlatform->Soak().gameDays > 0 && gCalendar.daysLeft > gPlatform->Soak().gameDays)
        gCalendar.daysLeft = gPlatform->Soak().gameDays;
}

void WatchSoakFrame()
{
    if (!Reporting() || !gWatch.started || gWatch.ended)
        return;
    NoteMoney();
    const uint64_t frame = FrameNumber();
    if (gPlayCounters.turns != gWatch.lastTurns) {
        gWatch.lastTurns = gPlayCounters.turns;
        gWatch.lastTurnFrame = frame;
        Write();
        return;
    }
    const uint64_t bound = gPlatform->Soak().hangFrames > 0 ? gPlatform->Soak().hangFrames : kSoakHangFrames;
    // The hang flag lets this report once. With the last turn at frame 5000 and a bound of 20000,
    // frame 25000 still passes and 25001 is a hang.
    if (gWatch.hang || frame - gWatch.lastTurnFrame <= bound)
        return;
    gWatch.hang = true;
    std::fprintf(stderr, "hang: no new turn in %llu frames (day %d of the game, %d days left, frame %llu)\n",
                 static_cast<unsigned long long>(bound), static_cast<int>(gCalendar.daysElapsed),
                 static_cast<int>(gCalendar.daysLeft), static_cast<unsigned long long>(frame));
    Write();
    gPlatform->GetEvents().PostQuit(kExitHang);
}

void SoakReportAtEnding()
{
    if (!gWatch.started)
        return;
    // The flag, the winner and the last money range go in before GameText runs, or the frozen text
    // would lack them. The flag also stops WatchSoakFrame.
    gWatch.ended = true;
    gWatch.winner = gEndingWinner;
    NoteMoney();
    gWatch.atEnding = GameText();
    Write();
}

void SoakReportAtTitle()
{
    if (!Reporting() || !gWatch.ended)
        return;
    gWatch.title = true;
    Write();
    gPlatform->GetEvents().PostQuit(0);
}

void SoakReportAtExit()
{
    // The text is built from gWatch, so the write has to come before the reset.
    Write();
    gWatch = SOAKWATCH{};
}
