// The visit of a house plot's activities: the player picks one of the
// activities its levels offer, then either a random situation of that
// activity comes up (a question whose answer changes money, the heroine's
// affection and the attributes, and may start a short activity) or the
// regular offer is made (the activity for 2, 4 or 6 turns at a price or a
// gain per two turns). The panel shows the activity's two scenes; its
// dialogue runs through the player's windows. After it has closed the
// activity state reads what was taken.
#pragma once

#include <cstdint>

#include "Panels/ActivityTable.h"
#include "Panels/Panel.h"

struct MAPCELL;

// The scene sprites of the events pack (images of the sprite pack 1), +
// the activity kind.
constexpr int32_t kActivitySceneA = 17;
constexpr int32_t kActivitySceneB = 52;
// The notice of string pack 0 shown when the player cannot pay.
constexpr uint32_t kActivityPoorLine = 191;

// Steps of the visit.
constexpr uint32_t ACTIVITY_START = 0;
constexpr uint32_t ACTIVITY_CHARTOPEN = 2;
constexpr uint32_t ACTIVITY_CHART = 3;
constexpr uint32_t ACTIVITY_CHARTCLOSE = 4;
constexpr uint32_t ACTIVITY_OFFER = 7;
constexpr uint32_t ACTIVITY_SITUATION = 8;
constexpr uint32_t ACTIVITY_END = 9;

class ACTIVITYPANELOBJ : public PANELOBJ {
public:
    explicit ACTIVITYPANELOBJ(MAPCELL* cell);
    ~ACTIVITYPANELOBJ() override;

    // The player chooses a level of the house; its kind less 1 is the
    // activity. A kind outside 0-5 (or no choice) ends the visit at the
    // first step with nothing taken and no scenes.
    int Open(PLAYEROBJ* player) override;
    // The base's, then the spare picture freed.
    int Close() override;
    int Run() override { return PANELOBJ::Run(); }
    void Activate() override {}
    // One step of the visit; 1 to close.
    int Process() override;

    uint32_t IsTaken() const { return taken; }
    int32_t GetKind() const { return kind; }
    uint32_t GetTurns() const { return turns; }
    const int32_t* GetChanges() const { return changes; }
    int32_t GetMeterChange() const { return meterChange; }
    uint32_t GetStep() const { return step; }

private:
    // A random situation of the kind, answered; the next step.
    uint32_t RunSituation();
    // The regular offer, chosen and paid; the next step.
    uint32_t RunOffer();
    // The outcome's changes a turn (the table's values x 10).
    void TakeChanges(const ACTIVITYOPTION& outcome);
    // Money in thousands added to the cash, kept within the limits.
    void AddMoney(int64_t amount);

    MAPCELL* cell = nullptr;
    IMAGE* spare = nullptr;
    PLAYEROBJ* player = nullptr;
    PLAYEROBJ* playerCopy = nullptr;
    uint32_t step = ACTIVITY_START;
    float accounts[5] = {};
    uint32_t taken = 0;
    uint32_t turns = 0;
    int32_t kind = -1;
    int32_t changes[6] = {};
    int32_t meterChange = 0;
    // The situation answered, for the chart's steps.
    const ACTIVITYOPTION* outcome = nullptr;
};
