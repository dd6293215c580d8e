// The character object: one for each of the four players (the boys in
// seats 0-3) and one for the heroine (index 4). It holds every value of a
// character and owns the states of the turn machines: each state of a turn
// is a virtual operation here, so that a character class could change any
// step of a turn. CreatePlayer makes the eight character classes by number.
//
// This header is the one declaration of PLAYEROBJ. Operations whose work is
// not built yet have bodies that do the least; they are filled in their own
// source files as the rest of the game is built.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "GameSupport/List.h"
#include "Players/OwnedCells.h"

class AIOBJ;
class CONTROLLEROBJ;
class MESSAGEWINDOWOBJ;
struct MAPCELL;
struct MAPCELLITEMS;
class EVENTOBJ;
class EVENTPANELOBJ;
class STATEMACHINE;
class TOOLOBJ;
class WALKEROBJ;
struct AIQUERY;
// The player-information form (debugging mode).
namespace Platform {
struct Form;
struct FormEvent;
struct FormAnswer;
} // namespace Platform
struct SETUPRECORD;

// Character ids (the classes' GetCharacterId); 15 for an object of no class.
constexpr uint32_t CHAR_BOYA = 0;
constexpr uint32_t CHAR_BOYB = 1;
constexpr uint32_t CHAR_BOYC = 2;
constexpr uint32_t CHAR_BOYD = 3;
constexpr uint32_t CHAR_GIRLA = 4;
constexpr uint32_t CHAR_GIRLB = 5;
constexpr uint32_t CHAR_GIRLC = 6;
constexpr uint32_t CHAR_GIRLD = 7;
constexpr uint32_t CHAR_NONE = 15;

// Control types.
constexpr uint32_t CONTROL_HUMAN = 0;
constexpr uint32_t CONTROL_COMPUTER = 1;
constexpr uint32_t CONTROL_HEROINE = 2;
// No change of control asked for (AskControlType).
constexpr uint32_t kNoControlAsked = 0xFFFFFFFFu;

constexpr uint32_t kHeroineIndex = 4;
constexpr int kPlayerCount = 4;
constexpr int kCharacterCount = 5;  // the players, then the heroine
constexpr int kToolKinds = 29;
constexpr int kAttributeCount = 6;
constexpr int kFrameActions = 33;
constexpr int kWindowPairs = 8;
constexpr int kPieceImages = 12;
constexpr int kSavedBlockWords = 164;

// State flags (PLAYEROBJ::stateFlags).
constexpr uint32_t PSF_TURNMARK = 0x1;
constexpr uint32_t PSF_GREETED = 0x2;          // the greeting was said (once a game)
constexpr uint32_t PSF_EXTRATURN = 0x4;        // the extra turn was taken
constexpr uint32_t PSF_NOPOLL = 0x8;           // a turn state runs its own loop
constexpr uint32_t PSF_TOOLSDUE = 0x10;        // tools count down at the next BeginTurn
constexpr uint32_t PSF_IDLE = 0x20;            // idle animations allowed
constexpr uint32_t PSF_STANDBACK = 0x40;       // return to the standing action allowed
constexpr uint32_t PSF_AITOOLUSED = 0x80;
constexpr uint32_t PSF_ACTIONLOCK = 0x200;
constexpr uint32_t PSF_RESTRAINED = 0x400;
constexpr uint32_t PSF_FROZEN = 0x800;         // only the roll is allowed
constexpr uint32_t PSF_LAIDUP = 0x1000;
constexpr uint32_t PSF_COMMANDENTERED = 0x2000;
constexpr uint32_t PSF_TOOLSCOUNTED = 0x4000;
constexpr uint32_t PSF_HUMANSEAT = 0x10000;    // human when the game began
constexpr uint32_t PSF_INACTIVE = 0x80000000;  // out of play
// Every state flag the game sets.
constexpr uint32_t kStateFlagsInUse = PSF_TURNMARK | PSF_GREETED | PSF_EXTRATURN | PSF_NOPOLL | PSF_TOOLSDUE | PSF_IDLE |
                                      PSF_STANDBACK | PSF_AITOOLUSED | PSF_ACTIONLOCK | PSF_RESTRAINED | PSF_FROZEN |
                                      PSF_LAIDUP | PSF_COMMANDENTERED | PSF_TOOLSCOUNTED | PSF_HUMANSEAT | PSF_INACTIVE;

// Action-mask bits (PLAYEROBJ::GetActionMask).
constexpr uint32_t AM_TOOL = 0x1;
constexpr uint32_t AM_MOVE = 0x2;
constexpr uint32_t AM_LOTEFFECT = 0x4;
constexpr uint32_t AM_BUYLOT = 0x8;
constexpr uint32_t AM_BUILD = 0x10;
constexpr uint32_t AM_PAYFEE = 0x20;
constexpr uint32_t AM_FACILITY = 0x40;
constexpr uint32_t AM_TOOLPOINTS = 0x80;
constexpr uint32_t AM_MINIGAME = 0x100;
constexpr uint32_t AM_TARGETABLE = 0x400;
constexpr uint32_t AM_EVENTS = 0x800;
constexpr uint32_t AM_NOSIDE1EVENTS = 0x10000;
constexpr uint32_t AM_NOSIDE0EVENTS = 0x20000;
constexpr uint32_t AM_NOROAD = 0x200000;
constexpr uint32_t AM_EXTRATURN = 0x800000;
constexpr uint32_t AM_METERRISES = 0x1000000;
constexpr uint32_t AM_METERFALLS = 0x2000000;
constexpr uint32_t AM_TWOFACEDDICE = 0x8000000;
constexpr uint32_t AM_ACTIVITY = 0x10000000;
constexpr uint32_t AM_CONDITION6 = 0x20000000;
constexpr uint32_t AM_HEROINEROAD = 0xC0000000;
constexpr uint32_t kBaseActionMask = 0xFFF;

class PLAYEROBJ;
// Whether the target picker may offer a character (non-zero: yes).
using TARGETTEST = int (*)(PLAYEROBJ* character, void* argument);
// The target picker's help line (string pack 0), under the faces while
// they can be browsed.
constexpr int32_t kPickTargetHelpLine = 989;
// The 29-word copy of a character's values (GetStats).
struct PLAYERSTATS {
    uint32_t values[29];
};
constexpr int STAT_METER = 6;
constexpr int STAT_TRAITS = 7;      // 6 trait values
constexpr int STAT_TRAITFLAGS = 13; // 4 trait flags
constexpr int STAT_FACE = 17;
constexpr int STAT_GIFT = 18;
constexpr int STAT_DAYCHOICES = 19; // 3 day choices
constexpr int STAT_CHOSEN = 22;
constexpr int STAT_HEROINE = 23;
constexpr int STAT_AFFECTION = 24;  // toward seats 0-3
constexpr int STAT_MOOD = 28;

// Money stays within plus or minus this.
constexpr float kMoneyLimit = 1.0e9f;
// Each attribute and the heroine's affection toward each seat stay within
// 0..kAttributeMax, the meter within 0..kMeterMax.
constexpr int32_t kAttributeMax = 999;
constexpr int32_t kMeterMax = 100;
// Condition codes run 0..kConditionCount - 1, the heroine's moods
// 0..kMoodCount - 1. A walking figure's motion state (standing: 0).
constexpr uint32_t kConditionCount = 17;
constexpr uint32_t kMoodCount = 3;
constexpr uint32_t kWalkingState = 18;
// Tool points stay within 0..kPointsMax, each tool count within
// 0..kToolCountMax.
constexpr int32_t kPointsMax = 99;
constexpr uint32_t kToolCountMax = 10;
// Faces of each die; the figure scale (cells per step) of a normal and of
// a small figure, the only two the game sets.
constexpr uint32_t kDieFaces = 6;
constexpr float kNormalFigureScale = 1.0f;
constexpr float kSmallFigureScale = 0.5f;

class PLAYEROBJ : public LISTNODE {  // the links of gTurnList come first
public:
    PLAYEROBJ(uint32_t controlType, uint32_t index);
    virtual ~PLAYEROBJ();
    PLAYEROBJ(const PLAYEROBJ&) = delete;
    PLAYEROBJ& operator=(const PLAYEROBJ&) = delete;

    // The operations in their slot order. The state handlers are called by
    // the turn machines' state procedures with the machine and answer the
    // frame result.
    virtual void BeginTurn();                                          // 0
    virtual void OnMonthStart() {}                                     // 1
    virtual uint32_t GetCharacterId() const { return CHAR_NONE; }      // 2
    virtual int IsCellOwner(int32_t x, int32_t y);                     // 3
    virtual void SayReaction(int32_t kind, int32_t layer);             // 4
    // Line id n is entry n - 1 of the speaker's own string pack; line id 0
    // shows text instead.
    virtual void Say(uint32_t lineId, const char* text, int32_t layer, int32_t soundKind,
                     int32_t voiceFlag);                               // 5
    virtual int ReadInput(uint32_t out[4]);                            // 6
    virtual uint32_t RunCommandState(STATEMACHINE* machine);           // 7
    virtual uint32_t RunRollDiceState(STATEMACHINE* machine);          // 8
    virtual uint32_t RunChooseToolState(STATEMACHINE* machine);        // 9
    virtual uint32_t RunSystemMenuState(STATEMACHINE* machine);        // 10
    virtual uint32_t RunStatusState(STATEMACHINE* machine);            // 11
    virtual uint32_t RunMoveState(STATEMACHINE* machine);              // 12
    virtual uint32_t RunEventDrawState(STATEMACHINE* machine);         // 13
    virtual uint32_t RunArriveState(STATEMACHINE* machine);            // 14
    virtual uint32_t RunOwnLotState(STATEMACHINE* machine);            // 15
    virtual uint32_t RunBuyLotState(STATEMACHINE* machine);            // 16
    virtual uint32_t RunSiteState(STATEMACHINE* machine);              // 17
    virtual uint32_t RunBuildState(STATEMACHINE* machine);             // 18
    virtual uint32_t RunSellLotState(STATEMACHINE* machine);           // 19
    virtual uint32_t RunFacilityState(STATEMACHINE* machine);          // 20
    virtual uint32_t RunBonusState(STATEMACHINE* machine);             // 21
    virtual uint32_t RunBankState(STATEMACHINE* machine);              // 22
    virtual uint32_t RunShopState(STATEMACHINE* machine);              // 23
    virtual uint32_t RunHeroineMeetingState(STATEMACHINE* machine);    // 24
    virtual uint32_t RunMiniGameState(STATEMACHINE* machine);          // 25
    virtual uint32_t RunAiCommandState(STATEMACHINE* machine);         // 26
    virtual uint32_t RunAiChooseToolState(STATEMACHINE* machine);      // 27
    virtual uint32_t RunAiBuyLotState(STATEMACHINE* machine);          // 28
    virtual uint32_t RunAiBankState(STATEMACHINE* machine);            // 29
    virtual uint32_t RunAiShopState(STATEMACHINE* machine);            // 30
    // The figure's notify callback; answers 1.
    virtual int OnFigureAnimationEnd(WALKEROBJ* walker, int32_t code, int32_t a, int32_t b);  // 31
    virtual int CanTargetPlayer(PLAYEROBJ* other);                     // 32
    virtual void CreateBrain() {}                                      // 33
    virtual uint32_t RunLotAskState(STATEMACHINE* machine);            // 34
    virtual uint32_t RunLotBuildingState(STATEMACHINE* machine);       // 35
    virtual uint32_t RunLotHouseState(STATEMACHINE* machine);          // 36
    virtual uint32_t RunAskBuildState(STATEMACHINE* machine);          // 37
    virtual uint32_t RunSeekSiteState(STATEMACHINE* machine);          // 38
    virtual uint32_t RunSiteAskState(STATEMACHINE* machine);           // 39
    virtual uint32_t RunChooseHouseState(STATEMACHINE* machine);       // 40
    virtual uint32_t RunActivityState(STATEMACHINE* machine);          // 41
    virtual uint32_t RunPayFeeState(STATEMACHINE* machine);            // 42
    virtual uint32_t RunHeroineCommandState(STATEMACHINE* machine);    // 43
    virtual uint32_t RunHeroineArriveState(STATEMACHINE* machine);     // 44
    virtual uint32_t RunHeroineStopState(STATEMACHINE* machine);       // 45

    // State handlers the state procedures call directly.
    uint32_t RunUseToolState(STATEMACHINE* machine);
    uint32_t RunAiUseToolState(STATEMACHINE* machine);
    uint32_t RunAiSellLotState(STATEMACHINE* machine);
    uint32_t RunAiLotAskState(STATEMACHINE* machine);
    uint32_t RunAiLotBuildingState(STATEMACHINE* machine);
    uint32_t RunAiLotHouseState(STATEMACHINE* machine);
    uint32_t RunAiAskBuildState(STATEMACHINE* machine);
    uint32_t RunAiSeekSiteState(STATEMACHINE* machine);
    uint32_t RunAiSiteAskState(STATEMACHINE* machine);
    uint32_t RunAiChooseHouseState(STATEMACHINE* machine);
    uint32_t RunAiActivityState(STATEMACHINE* machine);
    // The questions to the brain (Players/BrainPlayer.cpp). FillQuery
    // clears the query and fills its kind, this character, the cell, the
    // price, the money, the date and the tool counts; AskBrain fills it and
    // asks; AskBrainAgain asks with the kind alone changed, the rest of the
    // last question kept. Each answers the query, null without one.
    AIQUERY* FillQuery(uint8_t kind, int32_t x, int32_t y, uint32_t price);
    AIQUERY* AskBrain(uint8_t kind, int32_t x, int32_t y, uint32_t price);
    AIQUERY* AskBrainAgain(uint8_t kind);

    // The board's windows, called on the character who speaks or is asked:
    // its pack, its window places and its controller. Line id n is entry
    // n - 1 of the pack; an entry is the entry number. Each runs its own
    // frame loop until the window is answered and answers as noted. A
    // quit ends a window with its no or cancel answer.
    // A dated line of the heroine (voiced), standing 400 steps.
    void SayDateLine(uint32_t lineId, const char* text, int32_t layer);
    // A line of a random event, told by the narrator (voiceFlag 0) or by
    // voice character voiceCharacterPlusOne - 1, from voice set 1.
    void SayEventLine(uint32_t lineId, const char* text, int32_t layer, int32_t clip, int32_t voiceFlag,
                      int32_t voiceCharacterPlusOne);
    // Whether a window the character is to answer counts as answered by
    // the voice: a computer seat's from its n-th call on, once the voice
    // channel is silent (the count then starts again); a human's never.
    int WaitVoiceEnd(int32_t n);
    // A notice of string pack 0, or with heroineFlag of the heroine's pack.
    void ShowMessage(uint32_t lineId, const char* text, int32_t layer, int32_t heroineFlag);
    // 1 when the goods are bought.
    int32_t AskBuyGoods(int32_t on, const char* unused, int32_t layer, int32_t goods);
    // 0 yes, 1 no.
    int32_t ConfirmActivityCost(int32_t entry, const char* unused, int32_t layer, int32_t amount);
    int32_t ConfirmSale(int32_t entry, const char* unused, int32_t layer, int32_t amount);
    // 1 when the held gift is given.
    int32_t AskGiveGift(int32_t on, const char* unused, int32_t layer);
    // The slot 0-2 chosen of the lot's storeys; -1 after a quit.
    int32_t ChooseActivityPlan(const MAPCELL* cell, const char* unused, int32_t layer);
    // The answer 0-2 to the heroine's line.
    int32_t TalkWithHeroine(uint32_t lineId, const char* text, int32_t layer);
    // 1 yes, 0 no.
    int32_t AskYesNo(uint32_t lineId, const char* text, int32_t layer);
    // The option 0-2; -1 after a quit.
    int32_t ChooseActivityOption(int32_t entry, const char* unused, int32_t layer, int32_t amount);
    // A timed tool's target answers with a counter-option: 0 block, 1 turn
    // back, 2 pass on (each open while its cost is within the tool points),
    // 3 none.
    int32_t AskToolOption(uint32_t kind, int32_t cost0, int32_t cost1, int32_t cost2);
    // The goods' information, shown at once and left open for the caller,
    // who deletes the window.
    MESSAGEWINDOWOBJ* ShowGoodsInfo(int32_t unused1, const char* unused2, int32_t layer, int32_t goods, float price);
    // The target picker: mode 1 opens it over the five characters (those
    // active that the test accepts can be picked), 0 steps it one frame,
    // 2 closes it. 1 in the frame a choice is made (into chosen; null when
    // nobody could be picked), else 0.
    int PickTarget(int32_t mode, PLAYEROBJ** chosen, TARGETTEST test, void* argument);

    // Small accessors.
    uint32_t GetIndex() const { return index; }
    uint32_t GetControlType() const { return controlType; }
    // F11 and F12 on the board: a turn is played whole by the kind of
    // control it began with, so the control asked for is taken when the
    // turn ends (or at the next start of one). The control the next turn
    // starts with: the asked one, else the present one.
    void AskControlType(uint32_t type) { askedControlType = type; }
    uint32_t GetNextControlType() const
    {
        return askedControlType != kNoControlAsked ? askedControlType : controlType;
    }
    void TakeAskedControlType();
    // 1 while this character's turn runs and stands at its command menu:
    // the command state or a state the menu opens (tool box, system menu,
    // status, a tool in use, a sale), which all come back to it.
    int IsAtCommand() const;
    CONTROLLEROBJ* GetController() const { return controller; }
    void SetController(CONTROLLEROBJ* c) { controller = c; }
    uint32_t* GetToolCounts() { return toolCounts; }
    uint32_t GetFlags() const { return stateFlags; }
    void SetFlags(uint32_t bits) { stateFlags |= bits; }
    void ClearFlags(uint32_t bits) { stateFlags &= ~bits; }
    uint32_t GetCondition() const { return condition; }
    int IsActive() const { return (stateFlags & PSF_INACTIVE) == 0 ? 1 : 0; }
    WALKEROBJ* GetFigure() const { return figure; }
    LISTOBJ* GetOwnedCells() { return &ownedCells; }
    int32_t GetPoints() const { return toolPoints; }
    // Entry i of the picture table (0 for an entry outside it); the
    // picture after each is the variant for road side 1.
    uint32_t GetPieceImage(uint32_t i, uint32_t unused = 0) const;
    // Position which (0 or 1) of the stored layout; layouts 4 and 7 never
    // stand and leave the outputs unchanged.
    void GetWindowPos(uint32_t which, int32_t* x, int32_t* y) const;
    // Stores the layout, turning 4 into 0 or 1 by seat and 7 into 5 for a
    // player or 6 for the heroine.
    void SetWindowLayout(uint32_t mode);

    // A turn, as the board drives it: StartTurn once, then UpdateTurn and
    // FinishTurn each frame; when FinishTurn answers 1, StopTurn.
    void StartTurn();
    uint32_t UpdateTurn();
    int FinishTurn();
    void StopTurn();
    // The permissions in force: the base mask, the state flags, the
    // condition, then the active events' masks.
    uint32_t GetActionMask() const;
    // Lets the active tool or event that withdrew a permission show itself:
    // the first active tool whose flag test answers for the bit runs its
    // show-blocking run and stays; else the first such event with a badge
    // has it highlighted and reacts. 1 when one did.
    int TriggerEffect(uint32_t bit);

    // Active effects (Players/ActiveEffects.cpp, ActiveEvents.cpp): the
    // tools and events that act on the character over several turns, in
    // the order they came. A walk that runs tools or destroys events works
    // on a copy of the list taken first and passes over one no longer
    // listed, so a run may change the list under it.
    // What a new tool meets: 1 nothing in the way, 2 an active effect it
    // cancels (the last of them, into out), 3 blocked (by an active tool of
    // the same kind and user, or by the rule set's rule, into out).
    int CheckToolAgainstTools(TOOLOBJ* tool, TOOLOBJ** out, uint32_t ruleSet) const;
    int CheckToolAgainstEvents(TOOLOBJ* tool, EVENTOBJ** out, uint32_t ruleSet) const;
    // The view on the character; every active effect the new tool cancels
    // runs out and goes. The events' answer, 1 or 3.
    int ResolveToolConflicts(TOOLOBJ* tool, uint32_t ruleSet);
    // The character's brain resents the tool's user; a tool with a duration
    // joins the active tools (the character owns it from then on). 1.
    int AttachTool(TOOLOBJ* tool, int32_t unused = 0);
    // Every active tool that answers for flag, or whose removal class shares
    // a bit with mask, runs out and goes.
    void RemoveEffects(uint32_t flag, uint32_t mask);
    // Unlinks and deletes the tool when it is an active one (no run).
    void DeleteActiveTool(TOOLOBJ* tool);
    void DeleteActiveTools();
    // 1 when an active tool is of the kind; the first such tool, or null.
    int HasActiveTool(uint32_t kind) const;
    TOOLOBJ* FindActiveTool(uint32_t kind) const;
    bool HoldsActiveTool(const TOOLOBJ* tool) const;
    // What a new event meets among the active tools and events (rule set 0
    // whatever is given): 1, 2 (the last it cancels into out) or 3.
    int CheckEventAgainstTools(EVENTOBJ* event, TOOLOBJ** out, uint32_t unused = 0) const;
    int CheckEventAgainstEvents(EVENTOBJ* event, EVENTOBJ** out, uint32_t unused = 0) const;
    // Every active effect the event cancels goes; an event with a duration
    // joins the active events (the character owns it from then on), a round
    // longer when it comes outside the character's own turn after the
    // effects have counted down, and its badge appears. 1.
    int AttachEvent(EVENTOBJ* event);
    // The caster of the character's first deflecting tool when a harmful
    // event can strike him instead (the tool is used up either way); null.
    PLAYEROBJ* DeflectEvent(EVENTOBJ* event);
    bool HoldsActiveEvent(const EVENTOBJ* event) const;
    // Unlinks the active event, takes its badge off the panel (with its
    // slide-out unless atOnce) and destroys it.
    void DropActiveEvent(EVENTOBJ* event, uint32_t atOnce);
    void DeleteActiveEvents();
    // The masks of every active event folded into mask.
    void ApplyEventMasks(uint32_t* mask) const;

    // Money.
    void ClampMoney();
    void UpdateMoney();
    // One day's interest on the bank balance, added to the accrued interest.
    void AccrueDailyInterest();

    // What the panels read and set.
    void GetStats(PLAYERSTATS* out) const;
    // The meter, 0..100.
    int32_t GetGaugeValue() const;
    // Stores the expression; answers it when flag is non-zero, else 0.
    uint32_t SetFace(uint32_t newFace, int32_t flag);
    // The turns left of the first active tool; 0 when there is none.
    int32_t GetFirstToolTurns() const;

    // For a mouse controller: its movement dead zone, 0 giving the normal
    // 50 pixels back; other controllers have none.
    void SetMouseDeadZone(int32_t pixels);

    // The board.
    void GetBoardPos(float out[2]) const;
    void SetBoardPos(const float pos[2]);
    // The cell under the character: the board position truncated.
    void GetCell(int32_t out[2]) const;
    void SetFacing(uint32_t direction);
    // Into (on) or out of the occupant slots 0-3 of the cell underneath.
    void OccupyCell(int on);
    // Centres the board view on the figure.
    void FocusView();

    // The player-information form (HUMANINFO) of this player: opened, it
    // shows the active tools and events, the tool counts, the money and the
    // control; OK writes money and control back (1), Cancel ends with 0, a
    // double click on a tool count edits it in the quantity form.
    Platform::FormAnswer HumanInfoDialog(Platform::Form& dialog, const Platform::FormEvent& event);
    // The saved form and the set-up record.
    // The saved form (Players/CharacterSave.h): everything the character
    // holds has its record, so it always succeeds (error is left alone).
    std::vector<uint8_t> Save(std::string& error) const;
    // Whether Load can restore a record: every count it holds readable,
    // every amount a number, every tool and event record one the game
    // makes, every value of the character's own within what the game gives
    // it (the reason names the seat, the value, the field and its range).
    // False with the reason.
    static bool CanLoad(std::span<const uint8_t> record, std::string& error);
    // Restores the character, fresh from CreatePlayer with the record's id,
    // control type and index, with the board in gMap; 1 when done, 0 for a
    // record CanLoad refuses.
    int Load(std::span<const uint8_t> record);
    // A new game's set-up record of the seat: attributes, traits, specials.
    void ApplySetupRecord(const SETUPRECORD& record);
    // The figure on the board, its condition and its pose. Showing an
    // action gives the figure (when there is one) the four sequences of
    // that action in the size's block, keeps its direction and realigns it.
    void CreateFigure();
    void TurnAround();
    void SetSmall(int on);
    uint32_t IsSmall() const { return size; }
    void SetCondition(uint32_t code);
    void ClearCondition();
    void SetConditionOne();
    void ApplyConditionAction();
    void SetPose(uint32_t standing, uint32_t moving);
    // The previous standing action; nothing changes while the action is
    // locked.
    uint32_t SetAction(uint32_t action);
    void ShowAction(uint32_t action);
    // The four sequence ids of an action in the current size's block.
    void GetActionSequences(uint32_t action, int32_t out[4]) const;
    // The figure (when there is one) gets the action's sequences, moving
    // (1) or standing (0), and turns to direction.
    void GiveFigureAction(uint32_t action, int32_t moving, int32_t direction);
    // The random event number (0-4, 7-15, 17, 18, 20, 22, 23) drawn with
    // its parameters and picture (Players/RandomEvents.h), carried out on
    // this character, the drawer: told in the event window, with the
    // reactions of those it concerns.
    void RunEventAction(uint32_t number, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4, uint32_t p5,
                        uint32_t picture);
    // The heroine meeting a player on the road (playerWalked: the player
    // walked onto her cell).
    void MeetOnRoad(PLAYEROBJ* player, int32_t playerWalked);
    // Steps of the command, dice and move states. The human's and the
    // computer's command states open alike: the view, the portrait, the
    // start of the day's turn, a full meter wearing the character out
    // (wornOutLine said), the condition's line and its end of the turn
    // (condition 0 lowers the meter by 2 + RandomUpTo(meterDrawRange));
    // each then prepares its chart, and CloseCommandEntry ends the turn
    // after the chart without the move bit and puts the figure in front.
    void OpenCommandState(uint32_t wornOutLine, int32_t meterDrawRange);
    void CloseCommandEntry();
    // Both leave alike: no idle animations, no hint, an activity that has
    // run out ends.
    void LeaveCommandState();
    void EnterCommandState();
    bool StepCommandChart();
    uint32_t CommandFrame(STATEMACHINE* machine);
    void EnterDiceState();
    void FinishDice(STATEMACHINE* machine);
    uint32_t ChooseWalkDirection();
    void StopFigure(bool storeCell);
    void WalkOn();
    void EnterMoveState(STATEMACHINE* machine);
    uint32_t MoveFrame(STATEMACHINE* machine);
    void WalkStep(STATEMACHINE* machine, int32_t event);
    void EndWalk(STATEMACHINE* machine);
    void DropRoadItem(int32_t x, int32_t y, const MAPCELLITEMS* items);
    void PickUpRoadItem(int32_t x, int32_t y, const MAPCELLITEMS* items, uint32_t mask);
    void MeetOnTheWay(MAPCELLITEMS* items, uint32_t mask);
    void StopBeside(STATEMACHINE* machine, int32_t siteX, int32_t siteY, uint32_t mask);
    void PassLot(STATEMACHINE* machine, int32_t siteX, int32_t siteY, uint32_t mask);
    void PassHouseLot(const MAPCELL* cell, PLAYEROBJ* owner, int32_t siteX, int32_t siteY, uint32_t mask);
    // The landing (Players/ArriveState.cpp) and what it shares with the
    // walk. The road item on the cell, when there is one: its tool points
    // taken and shown with a sparkle and a pop-up; an item whose points
    // would have to be clamped stays on the road.
    void TakeRoadItem(int32_t x, int32_t y, const MAPCELLITEMS* items);

    // Values and money (Players/Values*.cpp, Money.cpp). Cash, bank and
    // accrued interest change only through these operations, which tell
    // the money observer (Players/Money.h) what moved.
    // cash += amount, without clamp or display.
    void AddCash(int32_t amount);
    // 1 when delta >= 0 or cash + delta stays at or above 0, else 0.
    int CanAfford(int32_t delta) const;
    // Cash, bank, walked distance and accrued interest as raw 32-bit floats.
    void GetAccounts(uint32_t out[4]) const;
    void SetAccounts(const uint32_t in[4]);
    // Money from outside the characters (a bonus, a sale) and to outside
    // (a price, a fine); a fee from this character to its owner, who gains
    // what the payer loses. Each moves only what keeps cash within the
    // money limit (Players/Money.h) and answers what it moved.
    float PayIn(float amount);
    float PayOut(float amount);
    float PayFee(PLAYEROBJ* owner, float amount);
    // Money from outside into the bank (a week's rent), as much as the bank
    // takes within the money limit; what came in.
    float PayIntoBank(float amount);
    // Money out of the bank to outside the characters, as much as keeps the
    // bank within the money limit; what went out.
    float PayOutOfBank(float amount);
    // The accrued interest goes into the bank, as much as the bank takes
    // within the money limit; the rest stays accrued.
    void PayAccruedInterest();
    // Cash and bank, and the land of every owned cell at its level.
    float GetTotalAssets() const;
    // Each answers as its value's table says: the part of delta applied,
    // the old value, or 1 / 0 for the points and counts.
    int32_t AddAttribute(uint32_t i, int32_t delta);
    int32_t AddMeter(int32_t delta);
    int32_t AddAffection(uint32_t seat, int32_t delta);
    int32_t GetAffection(uint32_t seat) const;
    int32_t AddToolPoints(int32_t delta);
    int32_t AddToolCount(uint32_t kind, int32_t delta);
    // The default expression by condition (players) or mood (heroine).
    void ResetFace();
    int32_t GetGift() const { return gift; }
    int SetGift(int32_t goods);
    int HasGift() const { return gift >= 0 ? 1 : 0; }
    int32_t GetDayChoice(uint32_t i) const;
    void SetChosenPlayer(int32_t seat) { chosenPlayer = seat; }
    int32_t GetChosenPlayer() const { return chosenPlayer; }
    void SetActivityTurns(int32_t unused, int32_t n);
    // 1 when the activity has run out.
    int TickActivityTurns();
    // Attributes and affection kept within 0..999, the meter 0..100, in the
    // record too.
    void SetStats(PLAYERSTATS* in);
    // The heroine's choice of the weekday, said with her voice.
    void PickDayChoice();
    // The seat with the highest attribute i (ties by a coin); 100 onto
    // score when this character holds that highest value.
    int32_t FindAttributeLeader(uint32_t i, int32_t* score);
    // The standing against the heroine, 0..200.
    int32_t GetMatchScore() const;
    // The brain's four grudge counters (0 without a brain).
    void GetGrudges(uint32_t out[4]) const;
    // The chart of the six attributes and the meter while changes (entries
    // 0-6 the deltas) are applied: mode 1 opens, 0 steps (1 when it has
    // finished), 2 closes.
    int ShowAttributeChart(int32_t mode, const PLAYERSTATS* changes);

    // The brain and what serves it (Players/BrainPlayer.cpp). A boy's
    // brain resents the player who was paid a fee, times over (a player of
    // none of the four seats: one drawn), and the user of a tool acting on
    // him; the heroine and a character's own doings resent nothing.
    void ResentPlayer(PLAYEROBJ* other, int32_t times);
    void ResentToolCaster(const TOOLOBJ* tool);
    // The option 0-2 of a three-option tool: from a drawn start, the first
    // in turn whose cost the tool points reach; none: the start.
    int32_t PickToolOption() const;
    // The target byte of the query (a character index, 4 the heroine:
    // CharacterSlot), 0 without a query; the target cell, answering 1.
    uint32_t GetQueryChoice() const;
    int GetAiTarget(int32_t* x, int32_t* y) const;

    // The heroine's mood 0-2 with the
    // condition and face it brings (0: 0 and 0, 1: 15 and 2, 2: 16 and 3);
    // another mood is only stored.
    void SetMood(uint32_t m);

    // Owned cells and areas (Players/OwnedCells.h).
    // Appends a node (null ignored); answers 1.
    int AppendOwnedCell(OWNEDCELL* node);
    // The node of the cell, or null; the list cursor stays on the node after
    // the one looked at.
    OWNEDCELL* FindOwnedCell(int32_t x, int32_t y);
    // Unlinks and frees the node of the cell; 1 when there was one.
    int RemoveOwnedCell(int32_t x, int32_t y);
    // Takes the cell over from its previous owner; answers its new picture.
    int32_t TakeCell(PLAYEROBJ* previousOwner, int32_t x, int32_t y);
    // Kind 7-11: the owned cells of that type; 12: the levels of house kind
    // subkind (1-6) over the house lots; else 0.
    int32_t CountOwnedCells(uint32_t kind, uint32_t subkind) const;
    int32_t CountOwnedCellsOfType(uint32_t type) const;
    // 1 when each of the six house kinds has 15 levels or more.
    int HasAllHouseKinds() const;
    // Every owned cell loses its highest level; a single level goes whole.
    void DowngradeOwnedCells();
    // The build animation of level on the cell, its building off meanwhile;
    // the caller puts the new building on.
    void PlayBuildAnimation(int32_t x, int32_t y, uint32_t level, int32_t unused = 0);
    // The change animation; the new picture (-1: none) goes on at its swap.
    void PlayCellChangeAnimation(int32_t x, int32_t y, int32_t newImage);
    // The own site of type 9-11 strikes the target lot: one level, or the
    // whole lot when it has one level or whole is set. Answers 1.
    int StrikeCell(int32_t ownX, int32_t ownY, uint32_t targetType, uint32_t ownType, int32_t targetX,
                   int32_t targetY, int32_t whole);
    // The sparkle over the character's cell, forward or backward; waits for
    // the map to be idle.
    void PlayBonusEffect(int32_t forward);
    // The amount floated over the character's cell, with mode 1 its money
    // animation facing direction; waits for the map to be idle. Answers 0.
    int ShowCellAmount(int32_t mode, float amount, int32_t direction, int32_t unused = 0);
    // 1 when the cell is no free road, this character owns it and it has
    // the type.
    int OwnsCellOfType(int32_t x, int32_t y, uint32_t type) const;
    // Fills the area of cells connected to (x, y) that pass the test and are
    // not marked in the mark map: each is marked, counted and appended to
    // list as an AREANODE. Answers the cells added (0 when (x, y) fails).
    static int32_t CollectArea(int32_t x, int32_t y, AREATEST test, void* argument, int32_t* count,
                               uint8_t* markMap, LISTOBJ* list);
    static int32_t CollectAreaEx(int32_t x, int32_t y, AREATEST2 test, void* argument1, intptr_t argument2,
                                 int32_t* count, uint8_t* markMap, LISTOBJ* list);
    // Appends an AREANODE for every end cell reached from (x, y) in
    // direction with exactly steps steps of speed, once per route; answers
    // the nodes appended.
    int32_t FindDestinations(float x, float y, uint32_t direction, int32_t steps, float speed, float stepValue,
                             LISTOBJ* list) const;
    // The directions (1 y-1, 2 y+1, 4 x-1, 8 x+1) open to a figure at (x, y)
    // moving in direction.
    uint32_t GetOpenDirections(float x, float y, uint32_t direction, float speed, float stepValue) const;

    // Lot sale and strike (Players/SaleStates*.cpp, PickCell.cpp).
    // The board's cell picker with this character's controller, the test
    // (null: every cell) and the two options passed through: mode 1 opens
    // it, 0 steps it (0 nothing yet, 1 a cell the test accepts picked into
    // x, y, 2 cancelled), 2 closes it; after closing, steps answer non-zero
    // once it has gone.
    int PickCell(int32_t mode, int32_t* x, int32_t* y, int (*test)(int32_t, int32_t, void*), void* argument,
                 int32_t optionA, int32_t optionB);
    // Whether a strike building of type 9, 10 or 11 strikes the cell: a lot
    // of a type it strikes, on the board and outside map areas 1 and 3
    // (their bounds included), whoever owns it.
    static int IsSiteCell(int32_t x, int32_t y);
    static int IsSiteCell10(int32_t x, int32_t y);
    static int IsSiteCell11(int32_t x, int32_t y);

    // Fields, u32 unless said. The saved form carries most of them.
    uint32_t windowLayout = 0;             // 0-8, see GetWindowPos
    uint32_t side = 0;                     // 0 for seats 0 and 2, else 1
    uint32_t pictureTable[kPieceImages] = {};
    int32_t windowPositions[kWindowPairs][2] = {};
    uint32_t face = 0;
    int32_t attributes[kAttributeCount] = {};  // 0..999
    int32_t meter = 0;                         // 0..100
    uint32_t reservedBlock[15] = {};
    uint32_t activityTurns = 0;
    int32_t activityValues[kAttributeCount] = {};
    int32_t activityMeterChange = 0;
    int32_t toolPoints = 0;                    // 0..99
    uint32_t traitValues[6] = {};
    uint32_t traitFlags[4] = {};
    int32_t gift = -1;                         // goods index 0-41, -1 none
    int32_t dayChoices[3] = {-1, -1, -1};
    int32_t chosenPlayer = 0;
    uint32_t heroineNumber = 0;
    int32_t affection[kPlayerCount] = {};      // the heroine's, 0..999
    uint32_t mood = 0;
    uint32_t controlType = 0;
    uint32_t motionState = 0;                  // 0 standing, 18 walking
    uint32_t movingAction = 18;
    uint32_t standingAction = 0;
    uint32_t index = 0;                        // seat 0-3, 4 the heroine
    uint32_t reservedAfterIndex[2] = {};
    float cash = 0.0f;
    float bank = 0.0f;
    float accruedInterest = 0.0f;
    uint32_t reservedAfterInterest = 0;
    int32_t currentCell[2] = {};
    uint32_t toolCounts[kToolKinds] = {};      // 0..10 each
    LISTOBJ activeTools;                       // TOOLOBJs acting on the character
    LISTOBJ activeEvents;                      // EVENTOBJs acting on the character
    CONTROLLEROBJ* controller = nullptr;
    WALKEROBJ* figure = nullptr;
    uint32_t condition = 0;                    // 0-16
    float boardPos[2] = {};
    float walkedDistance = 0.0f;
    uint32_t size = 0;                         // 0 normal, 1 small
    uint32_t dieFaces = kDieFaces;
    uint32_t reservedAfterDice[2] = {};
    float figureScale = kNormalFigureScale;
    float stepValue = 1.0f;
    uint32_t facing = 0;                       // direction 0-3
    uint32_t facingCopy = 0;
    STATEMACHINE* turnMachine = nullptr;
    uint32_t frameTable[2][kFrameActions][4] = {};  // by size block, action, direction
    LISTOBJ ownedCells;                        // OWNEDCELL nodes
    uint32_t actionMask = kBaseActionMask;
    uint32_t stateFlags = 0;
    uint32_t reservedAfterFlags = 0;
    uint32_t characterTag = 0;                 // read by nothing
    uint32_t reservedAfterTag = 0;             // not saved
    uint32_t turnOver = 0;
    EVENTPANELOBJ* sidePanel = nullptr;
    uint32_t reservedAfterPanel[4] = {};
    uint32_t savedBlock[kSavedBlockWords] = {};
    uint32_t reservedAfterSaved = 0;
    AIOBJ* brain = nullptr;
    AIQUERY* query = nullptr;
    int32_t voiceWaitCalls = 0;               // WaitVoiceEnd's calls so far
    uint32_t askedControlType = kNoControlAsked;  // not saved: the save holds the next one

protected:
    // The greeting of the character classes' command states: on the first
    // call of the game that is no enter phase, sets the greeting flag and
    // says line 1 (with sayAlways clear only in condition 0); true when it
    // took the call.
    bool Greet(STATEMACHINE* machine, int32_t voiceFlag, bool sayAlways);
    // The normal block of the frame table from the first of the four ids of
    // each listed action (action 0 first); the actions not listed repeat
    // action 0's ids and the small block the normal one.
    void SetFrames(const uint32_t* actions, const uint32_t* firstIds, int count);
    void SetUpBoy(uint32_t frameBase);
    // A new brain and question record, as the boys' CreateBrain makes them.
    void MakeBrain();
    void SetUpHeroine(uint32_t heroine, const uint32_t firstIds[7]);

private:
    // Steps of a turn that act on pieces of the game made elsewhere: the
    // seat's command menu, the figure and the active tools and events.
    void BindCommandMenu();
    void StopFigureFollow();
    void PutFigureBack();
    void CountDownEffects();
    void CountDownEvents();
    int TriggerEvent(uint32_t bit);
    void RemoveEvents(uint32_t flag, uint32_t mask);
    // Every active tool told that the character entered (1) or left (0) a
    // cell.
    void TellActiveTools(uint32_t on);
    // What the character owns, released by the destructor.
    void ReleaseSidePanel();
    void ReleaseActiveEffects();
    void ReleaseFigure();
    void ReleaseOwnedCells();
    void ReleaseBrain();
};

// The four players (index = seat) and the heroine, who follows them: loops
// over the five use CharacterSlot rather than indexing past gPlayers.
extern PLAYEROBJ* gPlayers[kPlayerCount];
extern PLAYEROBJ* gHeroine;
extern PLAYEROBJ* gCurrentPlayer;
PLAYEROBJ*& CharacterSlot(int i);  // 0-3 the players, 4 the heroine

// Live PLAYEROBJs; the turn machines exist while it is above 0.
extern int32_t gPlayerObjCount;

// The object of character class type (0-7) with its control type (0-2)
// and index; null for another type or control type, when memory runs out
// or when the turn machines cannot be made (no turn could ever start).
PLAYEROBJ* CreatePlayer(uint32_t type, uint32_t controlType, uint32_t index);
// Deletes the players, then the heroine, and clears their pointers and
// gCurrentPlayer.
void DeleteCharacters();

// Rankings of the four players (values and money).
// The seat leading by criterion 0-11; the trailing seat into trailing.
int32_t FindTopPlayer(uint32_t criterion, int32_t* trailing);
// The highest attribute of the four players raised to the next 100 above.
int32_t GetStatGraphScale();
// The largest size among entries 0-6.
int32_t GetStatsPeak(const PLAYERSTATS* stats);
