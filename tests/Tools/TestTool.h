// A tool of the tests' own: its count-down follows a script, and its expiry
// takes it out of its cell's first free slot as a tool placed on the board
// does; it counts its steps, its runs and deletions, and can be given a
// kind, a user, masks and something to do when it expires or blocks.
#pragma once

#include <functional>
#include <vector>

#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Tools/Tool.h"

namespace TestSupport {

class TestTool : public TOOLOBJ {
public:
    // expirySteps: frames the expiry takes before it clears the slot and
    // ends (a large number never ends within a run).
    explicit TestTool(std::vector<int> countDowns = {}, uint32_t expirySteps = 1)
        : countDowns_(std::move(countDowns)), expirySteps_(expirySteps)
    {
        kind = 22;
        duration = turnsLeft = 6;
    }
    // Puts the tool into the cell's first free slot and lists it.
    void PlaceOn(MAPOBJ* map, int32_t x, int32_t y)
    {
        map_ = map, x_ = x, y_ = y;
        MAPCELLITEMS* items = map->GetCellItems(x, y);
        for (TOOLOBJ*& slot : items->tools)
            if (slot == nullptr) {
                slot = this;
                break;
            }
        map->AddPlacedTool(this);
    }
    int CountDown() override
    {
        ++countDownCalls;
        if (countDowns_.empty())
            return TOOLOBJ::CountDown();
        const int answer = countDowns_.front();
        countDowns_.erase(countDowns_.begin());
        return answer;
    }
    uint32_t StateExpire(STATEMACHINE* machine) override
    {
        if (machine->phase != SM_FRAME)
            return 1;
        machine->request = 0;
        ++expiryFrames;
        if (expiryFrames == 1 && onExpire)
            onExpire();
        if (expiryFrames < expirySteps_)
            return 0;
        if (map_ != nullptr)
            for (TOOLOBJ*& slot : map_->GetCellItems(x_, y_)->tools)
                if (slot == this)
                    slot = nullptr;
        return 1;
    }
    uint32_t StateShowBlocking(STATEMACHINE* machine) override
    {
        if (machine->phase == SM_FRAME)
            ++blockingRuns;
        return TOOLOBJ::StateShowBlocking(machine);
    }
    void RestartEffect() override { ++restarts; }
    void Delete(uint32_t flags) override
    {
        ++sDeleted;
        TOOLOBJ::Delete(flags);
    }
    void SetTurnsLeft(uint32_t turns) { turnsLeft = turns; }
    void SetKind(uint32_t k) { kind = k; }
    void SetDuration(uint32_t d) { duration = turnsLeft = d; }
    void SetMasks(uint32_t andBits, uint32_t orBits) { andMask = andBits, orMask = orBits; }
    void SetRemoval(uint32_t bits) { removalClass = bits; }
    void SetUserOnly(PLAYEROBJ* player) { user = player; }

    int countDownCalls = 0;
    uint32_t expiryFrames = 0;
    int blockingRuns = 0;
    int restarts = 0;
    std::function<void()> onExpire;
    static inline int sDeleted = 0;

private:
    std::vector<int> countDowns_;
    uint32_t expirySteps_;
    MAPOBJ* map_ = nullptr;
    int32_t x_ = 0, y_ = 0;
};

} // namespace TestSupport
