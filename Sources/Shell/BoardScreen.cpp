#include "Shell/BoardScreen.h"

#include <string>

#include "GameSupport/CdAudio.h"
#include "GameSupport/CheatInput.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Image.h"
#include "GameSupport/PaletteFx.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "Map/Decorations.h"
#include "Map/Map.h"
#include "Panels/CalendarPanel.h"
#include "Panels/DigitCounter.h"
#include "Panels/PackText.h"
#include "Panels/Portrait.h"
#include "Players/Player.h"
#include "Shell/GameChecks.h"
#include "Shell/GameValues.h"
#include "Shell/ProgressFile.h"
#include "Shell/SaveGame.h"
#include "Shell/Screens.h"
#include "Shell/SelectPlayer.h"
#include "Shell/TurnList.h"

uint32_t gEndingPending = 0;
MAPFLYEROBJ* gBoardFlyer = nullptr;

namespace {

constexpr uint32_t kMusicRepeat = 2;
constexpr int32_t kHeroineTracks[4][2] = {{7, 8}, {9, 10}, {11, 12}, {22, 23}};
constexpr int32_t kFirstPlainTrack = 3;  // tracks 3-6 belong to no heroine
constexpr float kCheatCash = 1'000'000.0f;
constexpr int32_t kCheatToolPoints = 99;
constexpr int32_t kSaturday = 6;
constexpr int32_t kSunday = 0;
// The chime of a change of control taken (the windows' yes).
constexpr int32_t kControlTakenSound = 24;
// The lettering of the sign that a change of control was taken.
constexpr int32_t kControlSignGlyphs = 2;

// The seven palette cycles of the board: first and last entry, speed 3.
constexpr int32_t kCycles[7][2] = {{240, 247}, {224, 231}, {232, 235}, {248, 252},
                                   {236, 239}, {208, 215}, {216, 223}};
constexpr int32_t kCycleSpeed = 3;
int32_t gCycleSlots[7] = {-1, -1, -1, -1, -1, -1, -1};

// The sign of a change of control taken, while it floats.
FLOATTEXTOBJ* gControlSign = nullptr;

// A failed automatic save is told once a game; play goes on.
bool gAutoSaveFailureShown = false;

PORTRAITOBJ* PortraitOf(const PLAYEROBJ* character)
{
    const uint32_t i = character->GetIndex();
    return i < static_cast<uint32_t>(kPortraitCount) ? gPortraits[i] : nullptr;
}

void PlayBoardMusic(int32_t track)
{
    gBoardMusic = static_cast<uint32_t>(track);
    PlayMusic(track, kMusicRepeat);
}

// The node at the cursor becomes the current character and the cursor its
// successor, until one in play is found or the list is exhausted.
PLAYEROBJ* TakeNextInPlay()
{
    for (;;) {
        LISTNODE* node = gTurnList.cursor;
        if (node == nullptr)
            return nullptr;
        gTurnList.cursor = node->next;
        auto* character = static_cast<PLAYEROBJ*>(node);
        if (character->IsActive() != 0)
            return character;
    }
}

// The round from the head of the list, those not in play skipped.
PLAYEROBJ* FirstInPlay()
{
    gTurnList.Recount();
    gTurnList.cursor = gTurnList.head;
    return TakeNextInPlay();
}

void GoToEnding(STATEMACHINE* machine)
{
    machine->request = SM_GOTO;
    machine->nextId = STATE_ENDING;
    gEndingPending = 1;
}

void AutoSave()
{
    const int saved = SaveGame(kAutoSaveSlot);
    AfterAutomaticSave(kAutoSaveSlot, saved);
    if (saved == 0 && !gAutoSaveFailureShown) {
        gAutoSaveFailureShown = true;
        gPlatform->GetDialogs().MessageBox("Notice", SaveFailureText(kAutoSaveSlot));
    }
    gSnapshotIndex = gSnapshotIndex >= 5 ? 0 : gSnapshotIndex + 1;
}

// A round from the head: saved, then the first character in play starts.
// With nobody in play the game ends as when the days run out.
void StartRound(STATEMACHINE* machine)
{
    gCurrentPlayer = FirstInPlay();
    if (gCurrentPlayer == nullptr) {
        GoToEnding(machine);
        return;
    }
    AutoSave();
    gCurrentPlayer->StartTurn();
    gCalendarPanel->ResetTurnTimer();
    gCalendarPanel->Update(1);
}

void EndRound(STATEMACHINE* machine)
{
    if (AdvanceBoardRound()) {
        if (gCalendar.daysLeft < 1) {
            GoToEnding(machine);
            return;
        }
        if (gCalendar.weekday == kSunday) {
            machine->request = SM_GOTO | SM_NOLEAVE;
            machine->nextId = STATE_NEWWEEK;
            gInflation += static_cast<float>(RandomBelow(2) + 4) * 0.01f;
            gMap->Animate(0);
            return;
        }
    }
    StartRound(machine);
}

void Enter()
{
    gEndingPending = 0;
    gAutoSaveFailureShown = false;
    if (gCalendar.roundsPlayed == 0)
        PlayBoardMusic(HeroineBoardTrack(gHeroineIndex, 0));
    else
        PlayMusic(static_cast<int32_t>(gBoardMusic), kMusicRepeat);
    CreatePortraits();
    FadePaletteOut();
    RemovePaletteCycle(0);
    gMap->ApplyPalette();
    for (int i = 0; i < kCharacterCount; ++i)
        if (PLAYEROBJ* c = CharacterSlot(i); c != nullptr && c->IsActive() != 0)
            c->CreateFigure();
    gBoardFlyer = new MAPFLYEROBJ(gMap, 100, 2, gCanvas);
    gMap->AddSprite(gBoardFlyer);
    gCalendarPanel = new CALENDARPANELOBJ(gSprite2Pack);
    gCalendarPanel->SetDate(gCalendar.day, gCalendar.month, gCalendar.weekday, gCalendar.roundOfDay, 0);
    if (gCurrentPlayer != nullptr)
        gCurrentPlayer->ClampMoney();
    FillImage(gCanvas, 0);
    for (int i = 0; i < 7; ++i) {
        gCycleSlots[i] = AddPaletteCycle(kCycles[i][0], kCycles[i][1], kCycleSpeed);
        StartPaletteCycle(gCycleSlots[i]);
    }
    if (gCurrentPlayer != nullptr)
        gCurrentPlayer->FocusView();
    gMap->Redraw(1);
    gMap->Animate(0);
    gScreen->Present();
    FadePaletteIn();
    if (gCurrentPlayer != nullptr)
        gCurrentPlayer->StartTurn();
}

void Leave()
{
    ReleaseBoardScreen();
    if (gEndingPending == 0)
        DeleteHeldGame();
    FadePaletteOut();
    FadeOutMusic(2);
    for (int32_t& slot : gCycleSlots) {
        if (slot >= 0)
            RemovePaletteCycle(slot);
        slot = -1;
    }
    gFrameTicks = 1;
}

void RefreshPortrait(PLAYEROBJ* character)
{
    if (PORTRAITOBJ* portrait = PortraitOf(character))
        portrait->Update(0, 0);
}

// The favours of the hidden key sequences, each cleared when acted on.
void ActOnHiddenRequests()
{
    PLAYEROBJ* current = gCurrentPlayer;
    auto take = [](uint32_t bit) {
        const bool set = (gCheatFlags & bit) != 0;
        gCheatFlags &= ~bit;
        return set;
    };
    if (take(CHEAT_CASH) && current != nullptr) {
        current->PayIn(kCheatCash);
        current->ClampMoney();
        RefreshPortrait(current);
    }
    if (take(CHEAT_TOOLPOINTS) && current != nullptr) {
        current->AddToolPoints(kCheatToolPoints);
        RefreshPortrait(current);
    }
    if (take(CHEAT_SATURDAY))
        while (gCalendar.weekday != kSaturday)
            AdvanceCalendarDay();
    if (take(CHEAT_CASHLOSS) && current != nullptr) {
        current->PayOut(kCheatCash);
        current->ClampMoney();
        RefreshPortrait(current);
    }
    if (take(CHEAT_HEROINE))
        MarkFourthHeroineUnlocked();
}

void RemoveControlSign()
{
    if (gControlSign == nullptr)
        return;
    if (gMap != nullptr)
        gMap->RemoveSprite(gControlSign);
    delete gControlSign;
    gControlSign = nullptr;
}

// The chime alone is easily missed: a short text pops up over the seat's
// figure saying who plays it from its next turn, and goes by itself. It
// draws no random number, so a seeded run plays on as without it.
void ShowControlSign(PLAYEROBJ* character, uint32_t asked)
{
    RemoveControlSign();
    const int32_t line = asked == CONTROL_COMPUTER ? kControlSignComputerLine : kControlSignHumanLine;
    std::string text;
    if (gMap == nullptr || gFontsPack == nullptr || !ReadPackText(gStringPacks[0], line, text) || text.empty())
        return;
    int32_t cell[2] = {};
    character->GetCell(cell);
    int32_t ox = 0, oy = 0;
    gMap->GetViewOrigin(&ox, &oy);
    gControlSign = new FLOATTEXTOBJ(gFontsPack, text.c_str(), gCanvas, 0, kControlSignGlyphs, 0);
    gControlSign->SetPlayMode(SPRITE_ONCE);
    gControlSign->SetAnchor(40, -60);
    gControlSign->SetFacing(1);
    gControlSign->Place(cell[0], cell[1], 0, ox, oy);
    gMap->AddSprite(gControlSign);
}

// F11 gives the current human's turns to the computer, F12 gives them back
// to one who was human when the game began. The turn under way is played
// on by the kind that began it; the change comes when it ends, and the
// chime and the sign tell that the key was taken. The calendar panel stays
// at home: slid to the left it would stand over seat 0's portrait for the
// rest of the game, while the seat's panels belong where its turns show
// them.
void ActOnControlKeys(PLAYEROBJ* current)
{
    const Platform::Keyboard& keys = gPlatform->GetKeyboard();
    const bool f11 = keys.IsDown(Platform::ScanCode::F11);
    const bool f12 = keys.IsDown(Platform::ScanCode::F12);
    if (current == nullptr)
        return;
    const uint32_t next = current->GetNextControlType();
    uint32_t asked = next;
    if (f11 && asked == CONTROL_HUMAN)
        asked = CONTROL_COMPUTER;
    if (f12 && asked == CONTROL_COMPUTER && (current->GetFlags() & PSF_HUMANSEAT) != 0)
        asked = CONTROL_HUMAN;
    if (asked == next)
        return;
    current->AskControlType(asked == current->GetControlType() ? kNoControlAsked : asked);
    PlaySfx(kControlTakenSound);
    ShowControlSign(current, asked);
}

// The title or a load asked for by the system menu or an event. A load of
// a slot that would be refused gives its message and play goes on. True
// when the board is being left: the frame ends there.
bool ActOnLeaveRequests(STATEMACHINE* machine)
{
    bool load = false;
    if ((gGeneralFlags & GF_LOADSLOT) != 0) {
        load = CheckSaveSlot(gGeneralData) != 0;
        if (!load)
            gGeneralFlags &= ~GF_LOADSLOT;
    }
    const bool title = (gGeneralFlags & GF_TOTITLE) != 0;
    if (!load && !title)
        return false;
    gGeneralFlags &= ~GF_TOTITLE;
    if (gCurrentPlayer != nullptr)
        gCurrentPlayer->StopTurn();
    machine->request = SM_GOTO;
    machine->nextId = load ? STATE_LOADGAME : STATE_TITLE;
    return true;
}

void Frame(STATEMACHINE* machine)
{
    machine->request = 0;
    PLAYEROBJ* current = gCurrentPlayer;
    ActOnControlKeys(current);
    if (current == nullptr) {
        // Nobody was in play when the weekend returned.
        if (gEndingPending != 0)
            GoToEnding(machine);
        return;
    }
    current->UpdateTurn();
    gCalendarPanel->Update(1);
    ActOnHiddenRequests();
    RunPlayerInfoForms();
    if (ActOnLeaveRequests(machine))
        return;
    if (current->FinishTurn() == 0) {
        if ((current->GetFlags() & PSF_NOPOLL) == 0)
            gMap->Animate(0);
        return;
    }
    if (PORTRAITOBJ* portrait = PortraitOf(current)) {
        portrait->SetMode(4, 0);
        portrait->Update(1, 1);
    }
    current->StopTurn();
    gCurrentPlayer = TakeNextInPlay();
    if (gCurrentPlayer != nullptr) {
        gCurrentPlayer->StartTurn();
        gCalendarPanel->ResetTurnTimer();
        gCalendarPanel->Update(1);
        return;
    }
    EndRound(machine);
}

// The weekend has run: new music, then the round from the head; or, when
// its day advance left no day, the ending.
void Resume(STATEMACHINE* machine)
{
    if (gCurrentPlayer != nullptr)
        return;
    if (gCalendar.daysLeft < 1) {
        GoToEnding(machine);
        return;
    }
    const int32_t r = RandomUpTo(6);
    PlayBoardMusic(r < 4 ? kFirstPlainTrack + r : HeroineBoardTrack(gHeroineIndex, r - 4));
    machine->request = 0;
    StartRound(machine);
    if (gCurrentPlayer != nullptr)
        WaitVoiceEnd();
}

} // namespace

void ReleaseBoardScreen()
{
    RemoveControlSign();
    if (gBoardFlyer != nullptr) {
        if (gMap != nullptr)
            gMap->RemoveSprite(gBoardFlyer);
        delete gBoardFlyer;
        gBoardFlyer = nullptr;
    }
    delete gCalendarPanel;
    gCalendarPanel = nullptr;
    ClearTurnList(&gTurnList);
    DeletePortraits();
}

void DeleteHeldGame()
{
    ClearTurnList(&gTurnList);
    DeleteCharacters();
    delete gMap;
    gMap = nullptr;
}

int32_t HeroineBoardTrack(uint32_t heroine, int which)
{
    return kHeroineTracks[heroine < 4 ? heroine : 0][which != 0 ? 1 : 0];
}

uint32_t RunBoardState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER: Enter(); break;
    case SM_FRAME: Frame(machine); break;
    case SM_RESUME: Resume(machine); break;
    case SM_LEAVE: Leave(); break;
    default: break;
    }
    return 1;
}
