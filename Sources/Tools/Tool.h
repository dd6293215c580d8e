// The tool base: a tool a character uses on the board, on another character
// or on a map cell. Each kind derives from TOOLOBJ and plays its own states
// on the tool's ten-entry state machine. The same object is started in one
// of three modes: use (0), expire (1) or show blocking (2).
//
// A tool lists itself through the links it begins with: in a character's
// active tools (Players/Player.h). The tool owns its state machine and every
// display object it makes; deleting a tool in the middle of a run frees
// them all, gives back a figure it lit and ends its intro banner's flag.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "GameSupport/List.h"

class PLAYEROBJ;
class STATEMACHINE;
class SPRITEOBJ;
class MAPSPRITEOBJ;
struct IMAGE;

// Start modes.
constexpr uint32_t TOOLSTART_USE = 0;
constexpr uint32_t TOOLSTART_EXPIRE = 1;
constexpr uint32_t TOOLSTART_BLOCKING = 2;

// State ids of a tool's machine.
constexpr uint32_t TOOLSTATE_INTRO = 0;
constexpr uint32_t TOOLSTATE_SELECT = 10;
constexpr uint32_t TOOLSTATE_SELECTALT = 15;
constexpr uint32_t TOOLSTATE_PLAY = 20;
constexpr uint32_t TOOLSTATE_FINISH = 30;
constexpr uint32_t TOOLSTATE_EXPIRE = 40;
constexpr uint32_t TOOLSTATE_BLOCKING = 50;
constexpr uint32_t TOOLSTATE_PLAYALT = 60;
constexpr uint32_t TOOLSTATE_OUTCOME = 70;

constexpr uint32_t kToolKindCount = 29;
constexpr uint32_t kToolMachineEntries = 10;
// A run inside another step gives up after this many frames.
constexpr uint32_t kToolRunSteps = 450;
// Turns left of this many or more never run out.
constexpr uint32_t kToolEndlessTurns = 10;
// The timed kinds 0-5 and 21 are the only tools a character keeps among
// his active tools, one at a time; each lasts this many count-downs.
constexpr bool IsTimedToolKind(uint32_t kind)
{
    return kind <= 5 || kind == 21;
}
constexpr uint32_t kTimedToolTurns = 3;
// Every tool carries this removal bit; the effects that a character's
// condition brings carry bit 1 too.
constexpr uint32_t kToolRemovalAll = 0x80000000;
constexpr uint32_t kToolRemovalTimed = 0x2;
// The action bits a tool may withdraw; higher bits are situations.
constexpr uint32_t kToolActionBits = 0xFFF;
constexpr uint32_t kToolSituationFirst = 0x1000;

// Pictures of the sprite pack 2, by kind: the icon, the large picture and
// the banner.
constexpr uint32_t kToolIconFirst = 564;
constexpr uint32_t kToolPictureFirst = 596;
constexpr uint32_t kToolBannerFirst = 533;
// Where the intro plays on the screen, and the outcome animations of the
// tools pack by outcome (blocked, reflected, passed on).
constexpr int32_t kToolIntroX = 247;
constexpr int32_t kToolIntroY = 167;
constexpr uint32_t kToolOutcomeFirst = 22;
// Display slot flags of a sprite the screen ticks before it draws it.
constexpr uint8_t kToolSpriteSlot = 192;
// The play mode of the effect animations: once, holding the last frame.
constexpr uint32_t kToolEffectPlay = 0x8001;
// The string pack of the tool texts (entry = kind).
constexpr int kToolTextPack = 1;
// The six bytes of colour escape that every tool text begins with.
constexpr size_t kToolTextLead = 6;

// The tool-point cost of using each kind, and of the three counter-options
// (block, turn back, pass on) of a timed tool's target.
extern const int32_t gToolCosts[kToolKindCount];
extern const int32_t gToolOptionCosts[3];

// The saved form of a tool (Tools/ToolRecord.h has its layout).
constexpr uint32_t kToolRecordBytes = 324;
using TOOLRECORD = std::array<uint8_t, kToolRecordBytes>;

class TOOLOBJ : public LISTNODE {
public:
    // A tool of no kind (the tests' own); kinds are made by CreateTool.
    TOOLOBJ();
    TOOLOBJ(const TOOLOBJ&) = delete;
    TOOLOBJ& operator=(const TOOLOBJ&) = delete;

    // The state operations, called with the tool's machine; each answers
    // the frame result.
    virtual uint32_t StateSelect(STATEMACHINE* machine);
    virtual uint32_t StateSelectAlt(STATEMACHINE* machine);
    virtual uint32_t StatePlay(STATEMACHINE* machine);
    virtual uint32_t StateFinish(STATEMACHINE* machine);
    virtual uint32_t StateExpire(STATEMACHINE* machine);
    virtual uint32_t StateShowBlocking(STATEMACHINE* machine);
    virtual uint32_t StatePlayAlt(STATEMACHINE* machine);
    virtual uint32_t StateOutcome(STATEMACHINE* machine);
    // The deleting destructor: bit 0 of flags frees the object; without it
    // only what the tool owns is released.
    virtual void Delete(uint32_t flags);
    // User, target and effect player become the player.
    virtual void SetUser(PLAYEROBJ* player);
    virtual void SetTarget(PLAYEROBJ* player) { target = player; }
    // Enters state 0, 40 or 50 for modes 0, 1, 2 and answers 1; any other
    // mode changes nothing and answers 0.
    virtual int Start(uint32_t mode);
    // The holder entered (1) or left (0) a board cell, or was loaded.
    virtual void OnOccupyCell(uint32_t) {}
    virtual uint32_t GetDuration() const { return duration; }
    virtual uint32_t GetTurnsLeft() const { return turnsLeft; }
    // Takes one turn off (10 or more never run out); 1 while turns remain.
    virtual int CountDown();
    // An action bit (below 4096) the tool withdraws, or a situation bit it
    // answers for.
    virtual int TestFlag(uint32_t bit) const;
    virtual int IsKind(uint32_t k) const { return k == kind ? 1 : 0; }
    // Whether the user can use the tool now; a refusing kind may say why.
    virtual int CanUse(PLAYEROBJ* user);
    // 0 the icon, 1 the large picture: a new picture the caller frees.
    virtual IMAGE* GetPicture(uint32_t which) const;
    virtual IMAGE* GetBannerPicture(uint32_t unused = 0) const;
    // The tool text of the kind, and its name part: what the text holds
    // after its six lead bytes up to its first backslash (a double-byte
    // character taking its second byte with it). Both stop at the text's
    // end, however short it is.
    virtual std::string GetText() const;
    virtual std::string GetName() const;
    // Called before Start(2) by the effect trigger and on entering state 50.
    virtual void RestartEffect() {}
    virtual TOOLRECORD Save() const;
    // Puts back what a record holds (users by index, 4 the heroine; an
    // index naming nobody leaves none); the kind is the caller's.
    virtual void Load(const TOOLRECORD& record);
    virtual int CanPlaceAt(int32_t x, int32_t y);
    virtual int IsValidTarget(PLAYEROBJ* character);

    // One step of the machine; non-zero when the run has ended (a stopped
    // machine, or none, has ended).
    uint32_t Step();
    // Runs the machine to its end in a frame loop of its own, one step, one
    // board frame and one presented frame per game step, at most 450
    // steps; the window's messages are handled at every step, and a quit
    // ends the run (the quit stays for the main loop). Answers 1.
    int RunSequence();
    // State 0: the intro; ends the run when no intro animation plays.
    uint32_t StateIntro(STATEMACHINE* machine);

    // The banner: the intro animation and the banner picture on the screen.
    void CreateBanner();
    void FreeBanner();
    // The banner off, the board alive again and redrawn.
    void EndEffect();

    uint32_t GetKind() const { return kind; }
    uint32_t GetStartMode() const { return startMode; }
    STATEMACHINE* GetMachine() const { return machine_; }
    PLAYEROBJ* GetUser() const { return user; }
    PLAYEROBJ* GetTarget() const { return target; }
    PLAYEROBJ* GetEffectPlayer() const { return effectPlayer; }
    uint32_t GetRemovalClass() const { return removalClass; }
    uint32_t GetEffectSequence() const { return effectSequence; }
    uint32_t GetSecondSequence() const { return secondSequence; }
    uint32_t GetBannerPictureId() const { return bannerPictureId; }
    uint32_t GetAndMask() const { return andMask; }
    uint32_t GetOrMask() const { return orMask; }
    const uint32_t* GetPlaceData() const { return placeData; }
    SPRITEOBJ* GetIntroAnimation() const { return introAnimation; }
    IMAGE* GetBanner() const { return bannerPicture; }

protected:
    // A tool of a kind 0-28 with the constants of its kind.
    explicit TOOLOBJ(uint32_t toolKind);
    virtual ~TOOLOBJ();

    // The spotlight of the effect animations, remembered so that a tool
    // deleted in the middle gives the figure back.
    void Focus(PLAYEROBJ* character);
    void Unfocus(PLAYEROBJ* character, int reactivate);
    // A new effect animation of the tools pack in the first free display
    // slot, ticked before it is drawn; and one taken off and deleted.
    static MAPSPRITEOBJ* ShowEffect(uint32_t sequence);
    static void DropEffect(MAPSPRITEOBJ*& sprite);
    // Whether an effect animation has ended: its end reported, or nothing
    // left that could report one (none, or a sequence that is missing).
    static bool EffectEnded(SPRITEOBJ* sprite);
    // A state that plays an effect animation over the character: shown on
    // entry, taken off with the banner and the spotlight on leaving; true in
    // the frame it has ended (its request flags cleared).
    bool EffectState(STATEMACHINE* machine, MAPSPRITEOBJ*& sprite, uint32_t sequence, PLAYEROBJ* over);

    PLAYEROBJ* caster = nullptr;
    PLAYEROBJ* firstTarget = nullptr;
    uint32_t blocked = 0, reflected = 0, passedOn = 0;
    uint32_t kind = 0;
    uint32_t effectSequence = 0;
    uint32_t classWords[2] = {};
    PLAYEROBJ* effectPlayer = nullptr;
    uint32_t introSequence = 0;
    SPRITEOBJ* introAnimation = nullptr;
    IMAGE* bannerPicture = nullptr;
    MAPSPRITEOBJ* effectSprite = nullptr;
    MAPSPRITEOBJ* secondSprite = nullptr;
    MAPSPRITEOBJ* outcomeSprite = nullptr;
    uint32_t secondSequence = 0;
    uint32_t bannerPictureId = 0;
    uint32_t startMode = TOOLSTART_USE;
    uint32_t duration = 0;
    uint32_t turnsLeft = 0;
    uint32_t andMask = 0xFFFFFFFF;
    uint32_t orMask = 0;
    uint32_t introRepeats = 0;
    uint32_t waitCounter = 0;
    uint32_t removalClass = kToolRemovalAll;
    PLAYEROBJ* user = nullptr;
    PLAYEROBJ* target = nullptr;
    uint32_t placeData[4] = {};
    uint32_t step = 0;

private:
    void MakeMachine();
    void ReleaseMachine();
    // Everything on display the tool still holds, freed.
    void ReleaseDisplay();
    // The intro animation ended with no repeat left; otherwise it is
    // rewound for its repeat when it ended.
    bool IntroOver();

    STATEMACHINE* machine_ = nullptr;
    PLAYEROBJ* focused_ = nullptr;  // lit by Focus, not yet given back
    bool introFlag_ = false;        // this tool set GF_TOOLINTRO
};

// The state convention: true for a frame, whose request flags are then
// cleared; any other phase is answered 1 by the caller.
bool StateFrame(STATEMACHINE* machine);
// A frame's request of the next state: answers 0, the run going on.
uint32_t StateGoTo(STATEMACHINE* machine, uint32_t id);

// The tool of a kind 0-28, or null (another kind, or no memory).
TOOLOBJ* CreateTool(uint32_t kind);
// The name of a tool kind (a tool made and let go), empty for no kind.
std::string ToolKindName(uint32_t kind);

// The spotlight: the board view on the character, and his figure lit on
// the screen over the darkened, frozen board; and given back to the board
// (the board alive again with reactivate). A character without a figure
// changes nothing in either.
void FocusPlayerFigure(PLAYEROBJ* character);
void ReleasePlayerFigure(PLAYEROBJ* character, int reactivate);

// The target picker's test: 0 for no tool, else the tool's IsValidTarget.
int ToolIsValidTargetCallback(PLAYEROBJ* character, void* tool);
// The cell chooser's test: 0 for no tool, else the tool's CanPlaceAt.
int ToolCanPlaceAtCallback(int32_t x, int32_t y, void* tool);
// 1 for a character that is no heroine, is active and is not the tool's
// user.
int IsOtherActivePlayer(const TOOLOBJ* tool, PLAYEROBJ* character);
// The target choice of a use, one frame at a time: a human user's picker
// (opened with mode 1, closed with 2 by his state) stepped, a computer
// user's brain's choice taken when the tool accepts it. 0 while the picker
// waits; 1 with the choice, null for nobody (all refused, or a choice
// naming nobody).
int ChooseToolTarget(TOOLOBJ* tool, PLAYEROBJ** chosen);
// Whether the user chooses through the picker.
bool PicksByHand(const PLAYEROBJ* user);
// The phases of a target-choice state: a human user's picker opened on
// entry and closed on leaving; in a frame, the choice. True with the
// character in the frame he is chosen; otherwise false, with what the state
// answers (after a stop requested when nobody could be chosen).
bool TargetChosen(TOOLOBJ* tool, STATEMACHINE* machine, PLAYEROBJ** chosen, uint32_t& answer);
// A user told there is nobody to use the tool on (a human hears it, a
// computer is refused in silence).
void TellNoTarget(PLAYEROBJ* user);
// Whether the target picker would offer the character: one in play whom
// the tool accepts. The computer's choice is held to the same.
bool OfferedAsTarget(TOOLOBJ* tool, PLAYEROBJ* character);
// 1 when one of the first `characters` of the five (the players, then the
// heroine) would be offered; else the user is told so, 0. Asked before
// the tool is paid for, so that nothing is paid for a run that could aim
// at nobody.
int AnyTargetFor(TOOLOBJ* tool, PLAYEROBJ* user, int characters);
// A character's portrait given a mode (3 comes in, 4 goes out; a negative
// mode keeps the one it has) and redrawn.
void ToolPortrait(const PLAYEROBJ* character, int32_t mode);
constexpr int32_t kToolPortraitIn = 3;
constexpr int32_t kToolPortraitOut = 4;
// The layer of the tools' lines.
constexpr int32_t kToolLineLayer = 60;
