// The game's checks of itself: a table of broken states, each made by hand
// on a small board with the five characters and each reported by its own
// line, beside the changes the game makes through its recorded ways, which
// report nothing; and the progress file's look at the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "Events/Event.h"
#include "GameSupport/WaitSteps.h"
#include "Players/BoardFixture.h"
#include "Players/Player.h"
#include "Shell/GameChecks.h"
#include "Shell/GameValues.h"
#include "Shell/ProgressFile.h"
#include "Shell/TurnList.h"
#include "Tools/BoardTools.h"
#include "Tools/Tool.h"

namespace {

struct GcTool final : TOOLOBJ {
    ~GcTool() override = default;
};

struct GcEvent final : EVENTOBJ {};

// Something that is no character, compared by the checks and never read.
int gGcNobody = 0;
PLAYEROBJ* GcGoneCharacter()
{
    return reinterpret_cast<PLAYEROBJ*>(&gGcNobody);
}

struct GcCase {
    const char* name;
    std::function<void()> change;
    const char* reported;  // a part of the line; empty: nothing is broken
};

class GameChecksTest : public TestSupport::BoardFixture {
protected:
    void SetUp() override
    {
        Build(Roads({"#########", "#.......#", "#########"}));
        NewGame();
    }
    void TearDown() override
    {
        EndGame();
        BoardFixture::TearDown();
    }
    // Five characters on the board, two lots owned, the checks on and their
    // first look taken.
    void NewGame()
    {
        for (int seat = 0; seat < kPlayerCount; ++seat) {
            players[static_cast<size_t>(seat)].reset(CreatePlayer(seat, CONTROL_COMPUTER, seat));
            gPlayers[seat] = players[static_cast<size_t>(seat)].get();
            gPlayers[seat]->cash = 10000.0f;
            gPlayers[seat]->bank = 20000.0f;
        }
        gHeroine = CreatePlayer(CHAR_GIRLA, CONTROL_HEROINE, kHeroineIndex);
        ClearTurnList(&gTurnList);
        AppendTurnListNode(&gTurnList, gHeroine);
        for (PLAYEROBJ* p : gPlayers)
            AppendTurnListNode(&gTurnList, p);
        ResetGameCalendar();
        int32_t width = 0, height = 0;
        gMap->GetSize(&width, &height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                ClearLot(*gMap->GetCell(x, y));
                gMap->GetCell(x, y)->owner = nullptr;
            }
        Lot(0, 2, 1, 7);
        Lot(1, 4, 1, 12, 0, 1);
        ConfigureGameChecks(true, "");
        NoteGameBegun();
        // The first look of a game starts the books.
        ASSERT_EQ(FindBrokenInvariant(), "");
    }
    void EndGame()
    {
        ConfigureGameChecks(false, "");
        for (PLAYEROBJ* p : gPlayers) {
            if (p == nullptr)
                continue;
            // A tool a case gave another list's name comes back to its own.
            for (LISTNODE* n = p->activeTools.head; n != nullptr; n = n->next)
                n->list = &p->activeTools;
            p->DeleteActiveTools();
            p->DeleteActiveEvents();
        }
        ClearTurnList(&gTurnList);
        delete gHeroine;
        gHeroine = nullptr;
        for (PLAYEROBJ*& p : gPlayers)
            p = nullptr;
        ResetGameCalendar();
    }
};

PLAYEROBJ& GcSeat(int seat)
{
    return *gPlayers[seat];
}

const GcCase kGcCases[] = {
    // The game's own ways: nothing is broken.
    {"paid in and out", [] { GcSeat(0).PayIn(500.0f); GcSeat(1).PayOut(300.0f); }, ""},
    {"a fee between seats", [] { GcSeat(2).PayFee(&GcSeat(3), 1234.5f); }, ""},
    {"a day's interest", [] { GcSeat(1).AccrueDailyInterest(); GcSeat(1).PayAccruedInterest(); }, ""},
    {"the calendar a round on", [] { ++gCalendar.roundsPlayed; }, ""},
    {"the calendar a month back by the tool",
     [] {
         TurnCalendarBack(gCalendar);
         ++gCalendarTurnsBack;
     },
     ""},
    // A fraction of a unit moved between the accounts of a seat deep in
    // debt while the others hold millions: the change is finer than the
    // last place of the game's whole money, and still accounted for.
    {"a little interest into a little bank beside millions",
     [] {
         const float accounts[kCharacterCount][3] = {{-713719.0f, 0.00062206178f, 3.01146338e-05f},
                                                     {10961670.0f, 6235032.5f, 208073.797f},
                                                     {2141588.25f, 2223285.5f, 147257.312f},
                                                     {323013.5f, 4274151.0f, 83289.6406f},
                                                     {10000.0f, 20000.0f, 0.0f}};
         for (int i = 0; i < kCharacterCount; ++i) {
             CharacterSlot(i)->cash = accounts[i][0];
             CharacterSlot(i)->bank = accounts[i][1];
             CharacterSlot(i)->accruedInterest = accounts[i][2];
         }
         // The books start from these.
         NoteGameBegun();
         EXPECT_EQ(FindBrokenInvariant(), "");
         GcSeat(0).PayAccruedInterest();
     },
     ""},
    {"a lot sold back", [] { GcSeat(0).RemoveOwnedCell(2, 1); ClearLot(*gMap->GetCell(2, 1)); }, ""},
    {"an active tool held", [] {
         auto* tool = new GcTool;
         tool->SetUser(&GcSeat(1));
         GcSeat(0).activeTools.Append(tool);
     }, ""},
    // Each invariant broken.
    {"cash set past the books", [] { GcSeat(1).cash += 500.0f; }, "the money total moved by 500"},
    {"bank not a number", [] { GcSeat(0).bank = std::numeric_limits<float>::quiet_NaN(); }, "seat 0's money is not a number"},
    {"cash past the limit", [] { GcSeat(3).cash = 2.0e9f; }, "seat 3's cash or bank is beyond the money limit"},
    {"a cell the owner does not list", [] { gMap->GetCell(6, 1)->owner = &GcSeat(2); },
     "the board gives a cell to a seat that does not list it at 6, 1"},
    {"a cell owned twice",
     [] {
         GcSeat(2).AppendOwnedCell(NewOwnedCell(2, 1, *gMap->GetCell(2, 1)));
     },
     "a cell is owned twice at 2, 1"},
    {"a listed cell the board gives nobody", [] { gMap->GetCell(4, 1)->owner = nullptr; },
     "seat 1 lists a cell the board gives nobody at 4, 1"},
    {"a cell whose level differs", [] { gMap->GetCell(4, 1)->level = 2; }, "differs from the board's"},
    {"an attribute past 999", [] { GcSeat(2).attributes[3] = 1000; }, "seat 2's attribute 1000"},
    {"the heroine's affection below 0", [] { gHeroine->affection[1] = -1; }, "the heroine's affection -1"},
    {"the meter past 100", [] { GcSeat(1).meter = 101; }, "seat 1's meter 101"},
    {"tool points past 99", [] { GcSeat(0).toolPoints = 100; }, "seat 0's tool points 100"},
    {"a tool count past 10", [] { GcSeat(3).toolCounts[17] = 11; }, "seat 3's count of tool kind 17"},
    {"a tool in two lists",
     [] {
         auto* tool = new GcTool;
         GcSeat(0).activeTools.Append(tool);
         tool->list = &GcSeat(1).activeTools;
     },
     "an active tool of seat 0 is in more than one list"},
    {"a tool of a character gone",
     [] {
         auto* tool = new GcTool;
         tool->SetUser(GcGoneCharacter());
         GcSeat(2).activeTools.Append(tool);
     },
     "an active tool of seat 2 names a character no longer in the game"},
    {"an event of another owner",
     [] {
         auto* event = new GcEvent;
         event->SetOwner(&GcSeat(0));
         GcSeat(1).activeEvents.Append(event);
     },
     "an active event of seat 1 has another owner"},
    {"a seat out of the turn list", [] { gTurnList.Remove(&GcSeat(2)); },
     "the turn list does not hold the five characters"},
    {"the calendar a month back by itself",
     [] {
         if (--gCalendar.month < 1) {
             gCalendar.month = 12;
             --gCalendar.year;
         }
     },
     "the calendar went back"},
    {"the days left up", [] { ++gCalendar.daysLeft; }, "the days left rose"},
    {"the rounds played down", [] { --gCalendar.roundsPlayed; }, "count of rounds, days or weeks went back"},
    {"a wait past its bound",
     [] {
         WAITCOUNTER wait;
         while (!wait.GivesUp()) {
         }
     },
     "a wait passed its bound of 450 steps at "},
};

TEST_P(GameChecksTest, EachBrokenStateIsReportedByItsLine)
{
    for (const GcCase& c : kGcCases) {
        SCOPED_TRACE(c.name);
        c.change();
        const std::string reported = FindBrokenInvariant();
        if (c.reported[0] == '\0')
            EXPECT_EQ(reported, "");
        else
            EXPECT_NE(reported.find(c.reported), std::string::npos) << reported;
        EndGame();
        NewGame();
    }
}

// A wait names its own place in the code.
TEST_P(GameChecksTest, AWaitPastItsBoundNamesItsPlace)
{
    WAITCOUNTER wait;
    for (int i = 0; i < kModalWaitSteps - 1; ++i)
        EXPECT_FALSE(wait.GivesUp());
    EXPECT_EQ(FindBrokenInvariant(), "");
    const int line = __LINE__ + 1;
    EXPECT_TRUE(wait.GivesUp());
    EXPECT_TRUE(wait.GivesUp());
    const std::string reported = FindBrokenInvariant();
    const std::string place = "GameChecksTest.cpp:" + std::to_string(line);
    EXPECT_EQ(reported.rfind("a wait passed its bound of 450 steps at ", 0), 0u) << reported;
    EXPECT_EQ(reported.substr(reported.size() - std::min(reported.size(), place.size())), place)
        << "reported once, at its place";
}

// At the ending: the progress file read back holds the photos of the game
// and a human winner's ending.
TEST_P(GameChecksTest, TheProgressFileAfterTheEndingHoldsTheNewPhoto)
{
    EXPECT_EQ(FindAlbumFault(1, false), "") << "nothing new: no file needed";
    NoteDatePictureSeen(1, 7);
    EXPECT_EQ(FindAlbumFault(1, false), "\"system.dat\" is missing after the ending");
    ASSERT_EQ(MarkDatePictureSeen(1, 6), 1);
    EXPECT_EQ(FindAlbumFault(1, false), "\"system.dat\" lacks date picture 7 of heroine 1");
    ASSERT_EQ(MarkDatePictureSeen(1, 7), 1);
    EXPECT_EQ(FindAlbumFault(1, false), "");
    EXPECT_EQ(FindAlbumFault(1, true), "\"system.dat\" lacks the ending of heroine 1");
    ASSERT_EQ(MarkEndingReached(1), 1);
    EXPECT_EQ(FindAlbumFault(1, true), "");
    // A progress file that cannot be read.
    std::filesystem::remove(gPlatform->GetFiles().UserPath("system.dat"));
    std::filesystem::create_directories(gPlatform->GetFiles().UserPath("system.dat"));
    EXPECT_EQ(FindAlbumFault(1, false), "\"system.dat\" cannot be read after the ending");
    NoteGameBegun();
    std::filesystem::remove(gPlatform->GetFiles().UserPath("system.dat"));
    EXPECT_EQ(FindAlbumFault(1, false), "") << "a new game has no photo yet";
}

INSTANTIATE_TEST_SUITE_P(Rgb565, GameChecksTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
