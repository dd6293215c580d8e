// The mini-game turn state: a game for the four seats, chosen among those
// not played in the cycle (or in the debugging form), run a frame at a time
// inside the board's frame step; its scores become tool points. Every way
// out (no seat can play, the form cancelled, an entry that is no game, the
// game done or left early) brings the board's music, the calendar and the
// portrait back, and returns with a non-zero word 0.
#include "MiniGames/MiniGameState.h"

#include <cstdio>

#include "GameSupport/CdAudio.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/PlayCounters.h"
#include "GameSupport/Random.h"
#include "GameSupport/StateMachine.h"
#include "MiniGames/MiniGame.h"
#include "Panels/CalendarPanel.h"
#include "Players/FeeStates.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Shell/StartupOptions.h"

using Platform::Form;
using Platform::FormAnswer;
using Platform::FormEvent;
using Platform::FormMessage;

MINIGAMEOBJ* gMiniGame = nullptr;
uint32_t gMiniGamesPlayed = 0;
int32_t gMiniGameChoice = 0;

namespace {

constexpr uint32_t kMusicFlags = 2;
constexpr uint32_t kAllGames = 0xF;
constexpr int32_t kMiniGameKinds = 4;
constexpr int32_t kMiniGameLineLayer = 60;

// What the state has taken from the board and owes back.
bool gGameMusic = false;
bool gBoardAway = false;

void BoardBack(const PLAYEROBJ* character)
{
    if (gGameMusic)
        PlayMusic(static_cast<int32_t>(gBoardMusic), kMusicFlags);
    gGameMusic = false;
    if (!gBoardAway)
        return;
    gBoardAway = false;
    if (gCalendarPanel != nullptr) {
        gCalendarPanel->SetMode(6);
        gCalendarPanel->Update();
    }
    MovePortrait(character, 3, 0);
}

void DropGame()
{
    delete gMiniGame;
    gMiniGame = nullptr;
}

} // namespace

Form MakeSelectGameForm()
{
    using namespace Platform;
    Form form;
    form.name = "SELECTGAME";
    form.caption = "Select Mini. Game";
    form.fields = {
        ChoiceField(kSelectGameChoice),
        CheckField(kSelectGameDontAsk, "Don't ask me again"),
        ButtonField(kFormOk, "OK"),
        ButtonField(kFormCancel, "Cancel"),
    };
    return form;
}

FormAnswer SelectGameDlgProc(Form& form, const FormEvent& event)
{
    switch (event.message) {
    case FormMessage::Opened:
        for (int32_t i = 0; i < kSelectGameEntries; ++i) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "Mini. Game %02d", static_cast<int>(i));
            form.AddItem(kSelectGameChoice, entry);
        }
        form.SetSelection(kSelectGameChoice, gMiniGameChoice);
        form.SetChecked(kSelectGameDontAsk, gGameSelection == 0);
        return FormAnswer::Stay();
    case FormMessage::Pressed:
        if (event.id == Platform::kFormOk) {
            gMiniGameChoice = form.Selection(kSelectGameChoice);
            gGameSelection = form.Checked(kSelectGameDontAsk) ? 0 : 1;
            return FormAnswer::End(1);
        }
        if (event.id == Platform::kFormCancel)
            return FormAnswer::End(0);
        return FormAnswer::Stay();
    default:
        return FormAnswer::Stay();
    }
}

void DrawMiniGameChoice()
{
    if ((gMiniGamesPlayed & kAllGames) == kAllGames)
        gMiniGamesPlayed = 0;
    // The last draw stands even when its game was played.
    for (int draw = 0; draw < kMiniGameDraws; ++draw) {
        gMiniGameChoice = MiniGameBelow(kMiniGameKinds);
        if ((gMiniGamesPlayed & (1u << gMiniGameChoice)) == 0)
            break;
    }
    gMiniGamesPlayed |= 1u << gMiniGameChoice;
}

void ResetMiniGameCycle()
{
    gMiniGamesPlayed = 0;
    gMiniGameChoice = 0;
}

uint32_t RunMiniGameTurn(PLAYEROBJ* character, STATEMACHINE* machine)
{
    PLAYEROBJ& self = *character;
    const uint32_t index = self.GetIndex();
    switch (machine->phase) {
    case SM_ENTER: {
        DropGame();
        // Nobody in play whose mask in force lets him play: no game at all.
        bool anyone = false;
        for (PLAYEROBJ* p : gPlayers)
            anyone = anyone || (p != nullptr && p->IsActive() != 0 && (p->GetActionMask() & AM_MINIGAME) != 0);
        if (!anyone)
            return 1;
        PlayMusic(kMiniGameMusic, kMusicFlags);
        gGameMusic = true;
        DrawMiniGameChoice();
        if (gDebugMode != 0 && gGameSelection != 0 && gPlatform != nullptr) {
            Form form = MakeSelectGameForm();
            if (gPlatform->GetDialogs().RunForm(form, SelectGameDlgProc) != 1)
                return 1;
        }
        gMiniGame = CreateMiniGame(gMiniGameChoice);
        if (gMiniGame != nullptr && !gMiniGame->HasPacks()) {
            std::printf("The mini-game %d is not played: its pictures cannot be read.\n",
                        static_cast<int>(gMiniGameChoice));
            DropGame();
        }
        if (gMiniGame == nullptr)
            return 1;
        self.SetFlags(PSF_NOPOLL);
        MovePortrait(character, 4, 0);
        if (gCalendarPanel != nullptr) {
            gCalendarPanel->SetMode(5);
            gCalendarPanel->Update();
        }
        gBoardAway = true;
        return 1;
    }
    case SM_LEAVE:
        DropGame();
        self.ClearFlags(PSF_NOPOLL);
        BoardBack(character);
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    machine->request = 0;
    if (gMiniGame == nullptr) {
        BoardBack(character);
        ReturnToOpenerGoingOn(machine);
        return 1;
    }
    if (gMiniGame->Run() == 0)
        return 1;
    // Only the seats that played gain: one who sat out (or an empty seat)
    // keeps his points and cannot be best.
    uint32_t best = index;
    int32_t bestScore = 0;
    for (uint32_t i = 0; i < kPlayerCount; ++i) {
        PLAYEROBJ* p = gPlayers[i];
        if (p == nullptr || p->IsActive() == 0 || !gMiniGame->IsSeatOccupied(static_cast<int32_t>(i)))
            continue;
        const int32_t s = gMiniGame->GetScore(static_cast<int32_t>(i));
        p->AddToolPoints(s / 10);
        CountMiniGameScore(gMiniGameChoice, s);
        if (s > bestScore) {
            bestScore = s;
            best = i;
        }
    }
    CountMiniGamePlayed(gMiniGameChoice);
    BoardBack(character);
    if (best == index)
        self.Say(kMiniGameBestLine, nullptr, kMiniGameLineLayer, 1, 0);
    else
        self.Say(kMiniGameBeatenLine, nullptr, kMiniGameLineLayer, 2, 0);
    ReturnToOpenerGoingOn(machine);
    return 1;
}

uint32_t PLAYEROBJ::RunMiniGameState(STATEMACHINE* machine) { return RunMiniGameTurn(this, machine); }
