/*
 * Builds the eight characters and has each of them greet once before its normal commands begin.
 * CreatePlayer picks a maker by character type; the class's constructor stores its tag and runs
 * SetUpBoy or SetUpHeroine, which fill the animation table through SetFrames and set the start
 * values. During play the overridden command states ask Greet first and fall through to
 * PLAYEROBJ's own state when it declines. PSF_GREETED in stateFlags is what limits the greeting to
 * one time. The class bodies come from two macros, so an edit to one changes four characters
 * together.
 */
#include "Players/Characters.h"

#include <iterator>
#include <new>

#include "GameSupport/StateMachine.h"
#include "Players/FrameTables.h"
#include "Players/TurnStates.h"

namespace {

constexpr int32_t kSpeechLayer = 60;

} // namespace

// Each first id stands for four consecutive ones, one per direction: 200 gives 200 to 203. The
// list needs at least one entry, with action 0's id in front, and every action in it must be below
// kFrameActions.
void PLAYEROBJ::SetFrames(const uint32_t* actions, const uint32_t* firstIds, int count)
{
    // Action 0 comes first in every list; the others start as its copy.
    for (int action = 0; action < kFrameActions; ++action)
        for (uint32_t d = 0; d < 4; ++d)
            frameTable[0][action][d] = firstIds[0] + d;
    // Overwrites the copies of action 0 for the listed actions; if an action is listed twice, the
    // later entry stays.
    for (int i = 0; i < count; ++i)
        for (uint32_t d = 0; d < 4; ++d)
            frameTable[0][actions[i]][d] = firstIds[i] + d;
    // The second table starts equal to the first, so this has to follow the passes that fill it.
    for (int action = 0; action < kFrameActions; ++action)
        for (int d = 0; d < 4; ++d)
            frameTable[1][action][d] = frameTable[0][action][d];
}

void PLAYEROBJ::SetUpBoy(uint32_t frameBase)
{
    // A virtual call that works because the boy's own constructor body makes it: by then the
    // object is of that class and its override runs. From PLAYEROBJ's constructor it would not.
    CreateBrain();
    uint32_t actions[24], firstIds[24];
    // Boys have frames for all 24 actions, so the action list is simply 0 to 23. With a base of
    // 1000 and an offset of 40, an action uses 1040 to 1043.
    for (uint32_t a = 0; a < 24; ++a) {
        actions[a] = a;
        firstIds[a] = frameBase + kBoyActionOffsets[a];
    }
    SetFrames(actions, firstIds, 24);
    size = 0;
    figureScale = kNormalFigureScale;
    cash = 10000.0f;
    bank = 20000.0f;
    meter = 0;
    face = 0;
    gift = -1;
    toolPoints = 20;
    heroineNumber = 0;
    for (int32_t& a : affection)
        a = 0;
    mood = 0;
    for (uint32_t& count : toolCounts)
        count = 1;
}

// Only seven actions have frames of their own; SetFrames leaves every other one showing action 0.
void PLAYEROBJ::SetUpHeroine(uint32_t heroine, const uint32_t firstIds[7])
{
    SetFrames(kHeroineActions, firstIds, 7);
    for (int32_t& choice : dayChoices)
        choice = -1;
    cash = 10000.0f;
    bank = 20000.0f;
    for (int32_t& a : attributes)
        a = 0;
    meter = 0;
    traitFlags[0] = 0;
    face = 0;
    heroineNumber = heroine;
    for (int32_t& a : affection)
        a = 0;
    mood = 0;
    toolPoints = 0;
    // Changes these two bits alone; the rest of the mask stays as the base constructor left it.
    actionMask = (actionMask & ~AM_TOOLPOINTS) | AM_HEROINEROAD;
}

// True means the greeting has used up this frame and the caller must return; false means the
// caller runs the ordinary state.
bool PLAYEROBJ::Greet(STATEMACHINE* machine, int32_t voiceFlag, bool sayAlways)
{
    // The enter phase is left to PLAYEROBJ so that its state can set itself up before the
    // greeting.
    if (machine->phase == SM_ENTER || (stateFlags & PSF_GREETED) != 0)
        return false;
    stateFlags |= PSF_GREETED;
    // The flag is already set here, so a character whose condition is not 0 may stay silent and
    // still counts as having greeted.
    if (sayAlways || condition == 0)
        Say(1, nullptr, kSpeechLayer, 0, voiceFlag);
    machine->request = 0;
    return true;
}

// The boys: a brain whatever their control, one of each tool, the greeting
// said in the human and the computer command state alike.
#define TVO_BOY_CLASS(Class, Id)                                                       \
    Class::Class(uint32_t controlType, uint32_t index) : PLAYEROBJ(controlType, index) \
    {                                                                                  \
        characterTag = Id;                                                             \
        SetUpBoy(kBoyFrameBases[Id]);                                                  \
    }                                                                                  \
    uint32_t Class::RunCommandState(STATEMACHINE* machine)                             \
    {                                                                                  \
        return Greet(machine, 0, false) ? 1 : PLAYEROBJ::RunCommandState(machine);     \
    }                                                                                  \
    uint32_t Class::RunAiCommandState(STATEMACHINE* machine)                           \
    {                                                                                  \
        return Greet(machine, 0, true) ? 1 : PLAYEROBJ::RunAiCommandState(machine);    \
    }                                                                                  \
    void Class::CreateBrain() { MakeBrain(); }

// The heroines speak their greeting with their voice.
#define TVO_GIRL_CLASS(Class, Id)                                                         \
    Class::Class(uint32_t controlType, uint32_t index) : PLAYEROBJ(controlType, index)    \
    {                                                                                     \
        characterTag = Id;                                                                \
        SetUpHeroine(Id - CHAR_GIRLA, kHeroineFirstIds[Id - CHAR_GIRLA]);                 \
    }                                                                                     \
    uint32_t Class::RunCommandState(STATEMACHINE* machine)                                \
    {                                                                                     \
        return Greet(machine, 1, false) ? 1 : PLAYEROBJ::RunCommandState(machine);        \
    }                                                                                     \
    uint32_t Class::RunHeroineCommandState(STATEMACHINE* machine)                         \
    {                                                                                     \
        return Greet(machine, 1, true) ? 1 : PLAYEROBJ::RunHeroineCommandState(machine);  \
    }

TVO_BOY_CLASS(BOYAOBJ, CHAR_BOYA)
TVO_BOY_CLASS(BOYBOBJ, CHAR_BOYB)
TVO_BOY_CLASS(BOYCOBJ, CHAR_BOYC)
TVO_BOY_CLASS(BOYDOBJ, CHAR_BOYD)
TVO_GIRL_CLASS(GIRLAOBJ, CHAR_GIRLA)
TVO_GIRL_CLASS(GIRLBOBJ, CHAR_GIRLB)
TVO_GIRL_CLASS(GIRLCOBJ, CHAR_GIRLC)
TVO_GIRL_CLASS(GIRLDOBJ, CHAR_GIRLD)

#undef TVO_BOY_CLASS
#undef TVO_GIRL_CLASS

namespace {

// A constructor has no address, so this gives each class a plain function the table can point to.
// It answers null when memory runs out.
template <class Class>
PLAYEROBJ* Make(uint32_t controlType, uint32_t index)
{
    return new (std::nothrow) Class(controlType, index);
}

using MAKER = PLAYEROBJ* (*)(uint32_t controlType, uint32_t index);
// Indexed by character id, so the order must follow the CHAR_ constants; a swap would build the
// wrong class without any error.
constexpr MAKER kMakers[8] = {Make<BOYAOBJ>,  Make<BOYBOBJ>,  Make<BOYCOBJ>,  Make<BOYDOBJ>,
                              Make<GIRLAOBJ>, Make<GIRLBOBJ>, Make<GIRLCOBJ>, Make<GIRLDOBJ>};

} // namespace

// Answers null for a type of 8 or more, for an unknown control type and when no object could be
// made, so callers must test the result.
PLAYEROBJ* CreatePlayer(uint32_t type, uint32_t controlType, uint32_t index)
{
    if (type >= std::size(kMakers) || controlType > CONTROL_HEROINE)
        return nullptr;
    PLAYEROBJ* player = kMakers[type](controlType, index);
    if (player != nullptr && !TurnMachinesExist()) {
        // Without its machines no turn of this character could start; the
        // count falls back and the next creation tries the machines again.
        delete player;
        return nullptr;
    }
    return player;
}
