// The random events' tests: the board windows' fixture (the default data
// set with its event pictures and narrations, the default town, the five
// characters) with every window answered as soon as it is written, the
// money events recorded, a small turn machine whose state 100 opens the
// state under test, and the draw's memory cleared before and after.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "Players/Money.h"
#include "Players/RandomEvents.h"
#include "Players/SpeechFixture.h"
#include "Players/TurnStates.h"
#include "Support/ScriptedDraws.h"

namespace TestSupport {

class EventFixture : public SpeechFixture {
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        ForgetDraws();
        answer.PressButton1();
        for (int i = 0; i < kCharacterCount; ++i) {
            CharacterSlot(i)->SetController(&answer);
            CharacterSlot(i)->controlType = CONTROL_HUMAN;
        }
        gHeroine->controlType = CONTROL_HEROINE;
        gCurrentPlayer = gPlayers[0];
        gInflation = 1.0f;
        gBankInterest = 1.2f;
        gHeroineIndex = 0;
        machine.Register(Opener, kOpener);
        machine.Register(Forward<&PLAYEROBJ::RunEventDrawState>, TURN_EVENT);
        machine.Register(MiniGame, TURN_MINIGAME);
        gOpenerResumes = gMiniGames = 0;
        SetMoneyObserver(Record, this);
    }
    void TearDown() override
    {
        SetMoneyObserver(nullptr, nullptr);
        machine.Stop();
        ForgetDraws();
        gCurrentPlayer = nullptr;
        gInflation = 1.0f;
        gBankInterest = 1.2f;
        gHeroineIndex = 0;
        SpeechFixture::TearDown();
    }
    static void ForgetDraws()
    {
        for (uint32_t& v : gPreviousEventDraw)
            v = 0;
        gEventDrawStep = gEventDrawDone = gDrawnEvent = gEventPicture = 0;
        for (uint32_t& p : gDrawnEventParams)
            p = 0;
    }

    // The draws for which RandomBelow(n) gives k, pair by pair.
    static std::vector<int> Below(std::initializer_list<std::pair<int32_t, int32_t>> nk)
    {
        std::vector<int> out;
        for (const auto& [n, k] : nk)
            out.push_back(DrawGiving(n, k));
        return out;
    }
    // The draws of one attempt: the number, then the five parameters.
    static std::vector<int> Attempt(int32_t n, std::initializer_list<int32_t> params)
    {
        constexpr int32_t kLimits[kEventParamCount] = {2, 3, 6, 7, 9};
        std::vector<int> out = {DrawGiving(24, n)};
        int i = 0;
        for (int32_t p : params)
            out.push_back(DrawGiving(kLimits[i++], p));
        return out;
    }
    static std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
    {
        std::vector<int> out;
        for (const std::vector<int>& part : parts)
            out.insert(out.end(), part.begin(), part.end());
        return out;
    }

    // TURN_EVENT opened over state 100 on the character, frames until the
    // opener is back (at most limit); true when it came back.
    bool RunEvent(PLAYEROBJ* p, int limit = 20)
    {
        OpenEvent(p);
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (machine.CurrentId() == kOpener && gOpenerResumes > 0)
                return true;
        }
        return false;
    }
    // TURN_EVENT opened over state 100 on the character by a frame: its
    // draw made and its picture shown.
    void OpenEvent(PLAYEROBJ* p)
    {
        machine.SetOwner(p);
        machine.Enter(kOpener);
        gOpenNext = TURN_EVENT;
        Frame();
    }
    void Frame()
    {
        Tick(msPerPoll);
        machine.Step();
        gScreen->Present();
    }
    // What entered or left the character's cash by each kind of flow since
    // the last call.
    double Moved(PLAYEROBJ* p, MONEYFLOW flow)
    {
        double sum = 0;
        for (const MONEYEVENT& e : events)
            if (e.character == p && e.flow == flow)
                sum += e.cash;
        return sum;
    }

    static constexpr uint32_t kOpener = 100;
    static inline uint32_t gOpenNext = 0;
    static inline int gOpenerResumes = 0;
    static inline int gMiniGames = 0;
    static uint32_t Opener(STATEMACHINE* m)
    {
        if (m->phase == SM_RESUME)
            ++gOpenerResumes;
        if (m->phase == SM_FRAME) {
            m->request = 0;
            if (gOpenNext != 0) {
                m->request = SM_GOTO | SM_NOLEAVE;
                m->nextId = gOpenNext;
                gOpenNext = 0;
            }
        }
        return 1;
    }
    // The mini-game comes back at once.
    static uint32_t MiniGame(STATEMACHINE* m)
    {
        if (m->phase == SM_ENTER)
            ++gMiniGames;
        if (m->phase == SM_FRAME) {
            m->request = SM_GOTO | SM_RETURN;
            m->ParamWord() = 1;
        }
        return 1;
    }
    template <uint32_t (PLAYEROBJ::*H)(STATEMACHINE*)>
    static uint32_t Forward(STATEMACHINE* m)
    {
        return (static_cast<PLAYEROBJ*>(m->currentOwner)->*H)(m);
    }
    static void Record(const MONEYEVENT& e, void* self) { static_cast<EventFixture*>(self)->events.push_back(e); }

    TestController answer;
    STATEMACHINE machine{8};
    std::vector<MONEYEVENT> events;
};

} // namespace TestSupport
