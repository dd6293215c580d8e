#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameSupport/StateMachine.h"

namespace {

// Each test state logs "id:phase" and, in its frame phase, writes the
// request word, next id and frame result configured for it.
struct Behaviour {
    uint32_t request = 0;
    uint32_t nextId = 0;
    uint32_t result = 0;
};
std::map<uint32_t, Behaviour> gBehaviour;
std::vector<std::string> gLog;

const char* PhaseName(uint32_t phase)
{
    switch (phase) {
    case SM_FRAME: return "frame";
    case SM_ENTER: return "enter";
    case SM_LEAVE: return "leave";
    case SM_RESUME: return "resume";
    default: return "?";
    }
}

template <uint32_t Id>
uint32_t State(STATEMACHINE* m)
{
    gLog.push_back(std::to_string(Id) + ":" + PhaseName(m->phase));
    if (m->phase != SM_FRAME)
        return 77;
    const Behaviour& b = gBehaviour[Id];
    m->request = b.request;
    m->nextId = b.nextId;
    return b.result;
}

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gBehaviour.clear();
        gLog.clear();
        sm.Register(State<0>, 0);
        sm.Register(State<1>, 1);
        sm.Register(State<2>, 2);
        sm.Register(State<3>, 3);
    }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> out;
        out.swap(gLog);
        return out;
    }
    STATEMACHINE sm{10};
};

using Log = std::vector<std::string>;

TEST_F(StateMachineTest, TransitionsFromOneFrame)
{
    struct Case {
        const char* name;
        Behaviour first;
        Log calls;
        uint32_t currentAfter;
        bool running;
    };
    const Case cases[] = {
        {"stay", {0, 0, 5}, {"1:frame"}, 1, true},
        {"go to", {SM_GOTO, 2, 5}, {"1:frame", "1:leave", "2:enter"}, 2, true},
        {"overlay", {SM_GOTO | SM_NOLEAVE, 2, 5}, {"1:frame", "2:enter"}, 2, true},
        {"stop", {SM_STOP, 0, 5}, {"1:frame", "1:leave"}, 0, false},
        {"go to wins over stop", {SM_GOTO | SM_STOP, 3, 5}, {"1:frame", "1:leave", "3:enter"}, 3, true},
        {"return without go to", {SM_RETURN, 0, 5}, {"1:frame"}, 1, true},
        {"unknown id", {SM_GOTO, 42, 5}, {"1:frame"}, 1, true},
        {"go to id 0", {SM_GOTO, 0, 5}, {"1:frame", "1:leave", "0:enter"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gBehaviour.clear();
        gBehaviour[1] = c.first;
        sm.Stop();
        sm.Enter(1);
        TakeLog();
        sm.Step();
        EXPECT_EQ(TakeLog(), c.calls);
        EXPECT_EQ(sm.IsRunning(), c.running);
        if (c.running) {
            EXPECT_EQ(sm.CurrentId(), c.currentAfter);
        }
    }
}

TEST_F(StateMachineTest, StepResultIsTheOldStatesFrameResult)
{
    gBehaviour[1] = {SM_GOTO, 2, 9};
    sm.Enter(1);
    EXPECT_EQ(sm.Step(), 9u);  // not the 77 the enter call returned
    gBehaviour[2] = {SM_GOTO, 42, 4};
    EXPECT_EQ(sm.Step(), 0u);  // a failed go-to answers 0
    EXPECT_EQ(sm.frameResult, 4u);
}

TEST_F(StateMachineTest, OverlayReturnsAndResumes)
{
    gBehaviour[1] = {SM_GOTO | SM_NOLEAVE, 2, 1};
    sm.Enter(1);
    sm.Step();
    gBehaviour[1] = {};
    // The overlay asks to return; SM_NOLEAVE does not spare its leave.
    gBehaviour[2] = {SM_GOTO | SM_RETURN | SM_NOLEAVE, 0, 1};
    TakeLog();
    sm.Step();
    EXPECT_EQ(TakeLog(), (Log{"2:frame", "2:leave", "1:resume"}));
    EXPECT_EQ(sm.CurrentId(), 1u);
    EXPECT_EQ(sm.request, 0u);  // a return clears the word
}

TEST_F(StateMachineTest, CameFromChainGoesBackOneLinkEachReturn)
{
    gBehaviour[1] = {SM_GOTO, 2, 1};
    sm.Enter(1);
    sm.Step();
    gBehaviour[2] = {SM_GOTO | SM_NOLEAVE, 3, 1};
    sm.Step();
    gBehaviour[3] = {SM_GOTO | SM_RETURN, 0, 1};
    TakeLog();
    sm.Step();
    EXPECT_EQ(TakeLog(), (Log{"3:frame", "3:leave", "2:resume"}));
    gBehaviour[2] = {SM_GOTO | SM_RETURN, 0, 1};
    sm.Step();
    EXPECT_EQ(TakeLog(), (Log{"2:frame", "2:leave", "1:resume"}));
    // State 1 was entered with Enter: its came-from id is 0, and state 0
    // is a valid state.
    gBehaviour[1] = {SM_GOTO | SM_RETURN, 0, 1};
    sm.Step();
    EXPECT_EQ(TakeLog(), (Log{"1:frame", "1:leave", "0:resume"}));
}

TEST(StateMachineReturnId, ToRegisteredGoesToTheReturnIdCameFromOtherwise)
{
    // State 3 is registered with return id 1 but opened from state 2: a
    // plain return goes back to 2, one with SM_TOREGISTERED to 1.
    struct Case {
        const char* name;
        uint32_t request;
        Log calls;
        uint32_t currentAfter;
    };
    const Case cases[] = {
        {"came-from", SM_GOTO | SM_RETURN, {"3:frame", "3:leave", "2:resume"}, 2},
        {"registered", SM_GOTO | SM_RETURN | SM_TOREGISTERED, {"3:frame", "3:leave", "1:resume"}, 1},
        {"registered, no leave bit", SM_GOTO | SM_RETURN | SM_TOREGISTERED | SM_NOLEAVE,
         {"3:frame", "3:leave", "1:resume"}, 1},
        // Without SM_RETURN the bit means nothing: a plain go-to.
        {"go-to ignores it", SM_GOTO | SM_TOREGISTERED, {"3:frame", "3:leave", "0:enter"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gBehaviour.clear();
        gLog.clear();
        STATEMACHINE sm(6);
        ASSERT_EQ(sm.Register(State<0>, 0), 1);
        ASSERT_EQ(sm.Register(State<1>, 1), 1);
        ASSERT_EQ(sm.Register(State<2>, 2, 0), 1);
        ASSERT_EQ(sm.Register(State<3>, 3, 1), 1);
        gBehaviour[2] = {SM_GOTO | SM_NOLEAVE, 3, 1};
        sm.Enter(2);
        sm.Step();
        gBehaviour[2] = {};
        gBehaviour[3] = {c.request, 0, 1};
        gLog.clear();
        sm.Step();
        EXPECT_EQ(gLog, c.calls);
        EXPECT_EQ(sm.CurrentId(), c.currentAfter);
        if ((c.request & SM_RETURN) != 0) {
            EXPECT_EQ(sm.request, 0u);  // a return clears the word, the new bit too
        }
    }
}

TEST(StateMachineReturnId, ReturnToAnUnregisteredReturnIdStays)
{
    gBehaviour.clear();
    gLog.clear();
    STATEMACHINE sm(4);
    sm.Register(State<1>, 1);
    sm.Register(State<2>, 2, 9);  // 9 is no state
    gBehaviour[1] = {SM_GOTO, 2, 1};
    sm.Enter(1);
    sm.Step();
    gBehaviour[2] = {SM_GOTO | SM_RETURN | SM_TOREGISTERED, 0, 6};
    gLog.clear();
    EXPECT_EQ(sm.Step(), 0u);
    EXPECT_EQ(gLog, (Log{"2:frame"}));
    EXPECT_EQ(sm.CurrentId(), 2u);
}

TEST_F(StateMachineTest, RequestWordSurvivesAGoTo)
{
    // A new state that writes nothing in its frame would act on the old
    // word again; handlers must write it every frame.
    gBehaviour[1] = {SM_GOTO | SM_NOLEAVE, 2, 1};
    sm.Enter(1);
    sm.Step();
    EXPECT_EQ(sm.request, SM_GOTO | SM_NOLEAVE);
}

TEST_F(StateMachineTest, EnterAndStopRules)
{
    EXPECT_EQ(sm.Enter(42), 0u);
    EXPECT_FALSE(sm.IsRunning());
    EXPECT_EQ(sm.Step(), 0u);
    sm.Stop();  // nothing current: nothing happens
    EXPECT_TRUE(TakeLog().empty());

    EXPECT_EQ(sm.Enter(2), 77u);
    EXPECT_EQ(sm.Enter(42), 0u);
    EXPECT_EQ(sm.CurrentId(), 2u);  // unknown id: the current state stays
    EXPECT_EQ(sm.Enter(3), 77u);    // the old state gets no leave
    EXPECT_EQ(TakeLog(), (Log{"2:enter", "3:enter"}));
    sm.Stop();
    EXPECT_EQ(TakeLog(), (Log{"3:leave"}));
    EXPECT_EQ(sm.request, SM_STOP);
    EXPECT_FALSE(sm.IsRunning());
}

TEST(StateMachineCapacity, HoldsCapacityLessOneStates)
{
    STATEMACHINE one(1);
    EXPECT_EQ(one.Register(State<1>, 1), 0);
    EXPECT_EQ(one.Find(1), 0u);
    EXPECT_EQ(one.FindFree(), 0u);

    STATEMACHINE four(4);
    EXPECT_EQ(four.Register(State<1>, 1), 1);
    EXPECT_EQ(four.Register(State<2>, 2), 1);
    EXPECT_EQ(four.Register(State<3>, 2), 1);  // a second id 2 is accepted
    EXPECT_EQ(four.Register(State<0>, 0), 0);  // full
    EXPECT_EQ(four.Find(2), 2u);               // the first registration wins
    EXPECT_EQ(four.Find(0), 0u);
}

TEST(StateMachineOwner, NewOwnerSeenFromTheNextEnter)
{
    static void* seen = nullptr;
    auto handler = [](STATEMACHINE* m) -> uint32_t {
        seen = m->currentOwner;
        m->request = 0;
        return 0;
    };
    int a = 0, b = 0;
    STATEMACHINE sm(3);
    sm.Register(handler, 5);
    sm.SetOwner(&a);
    sm.Enter(5);
    EXPECT_EQ(seen, &a);
    sm.SetOwner(&b);
    sm.Step();
    EXPECT_EQ(seen, &a);
    sm.Enter(5);
    EXPECT_EQ(seen, &b);
}

TEST(StateMachineParams, BlockStartsZero)
{
    STATEMACHINE sm(2);
    for (uint32_t i = 0; i < kStateParamBytes; ++i)
        ASSERT_EQ(sm.params[i], 0) << i;
    EXPECT_EQ(sm.ParamWord(), 0u);
}

} // namespace
