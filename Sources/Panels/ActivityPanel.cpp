/*
 * Runs a visit to a house plot as a small state machine that moves on one step per Process call.
 * Open asks the player for a level, turns its kind into an index into the activity table and
 * prepares the pictures. Process then leads through a random situation or the regular offer; a
 * situation without turns shows a chart, changes the attributes and may still lead to the offer.
 * Money and affection are settled as soon as a choice is made, while the turns and scaled changes
 * stay in the object to be read after the visit.
 */
#include "Panels/ActivityPanel.h"

#include <bit>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "Map/Map.h"
#include "Panels/PanelPictures.h"
#include "Panels/ReportParts.h"
#include "Players/Player.h"
#include "Players/Values.h"

namespace {

constexpr int32_t kActivityLayer = 60;

// Money in thousands as a whole amount, within the 32 bits the cash
// operations take.
int32_t Amount(int64_t thousands)
{
    // The product is formed in double and then brought into range, so a large sum cannot wrap; -50
    // becomes -50000.
    return SaturatingTrunc(static_cast<double>(thousands) * 1000.0);
}

} // namespace

ACTIVITYPANELOBJ::ACTIVITYPANELOBJ(MAPCELL* plot) : cell(plot) {}

ACTIVITYPANELOBJ::~ACTIVITYPANELOBJ()
{
    // Close sets spare to null once it has freed it, so the same image is not freed again here.
    FreeImage(spare);
}

int ACTIVITYPANELOBJ::Open(PLAYEROBJ* who)
{
    Release();
    FreeImage(spare);
    spare = nullptr;
    PANELOBJ::Open(who);
    player = playerCopy = who;
    step = ACTIVITY_START;
    // Whatever a former visit left is cleared, so that a visit ended early does not report old
    // turns or changes.
    taken = turns = 0;
    for (int32_t& c : changes)
        c = 0;
    meterChange = 0;
    outcome = nullptr;
    if (player != nullptr) {
        uint32_t raw[4];
        player->GetAccounts(raw);
        // The account words carry the bits of floats, so they are reinterpreted and not converted.
        for (int i = 0; i < 4; ++i)
            accounts[i] = std::bit_cast<float>(raw[i]);
        accounts[4] = accounts[0];
    }
    // The kind of the level chosen; an answer outside the three levels, or
    // a kind outside 1-6, offers nothing.
    kind = -1;
    if (player != nullptr && cell != nullptr) {
        const int32_t slot = player->ChooseActivityPlan(cell, nullptr, kActivityLayer);
        // The slot is tested before it indexes kinds. A level of kind 3 gives kind 2, whose scenes
        // are sprites 19 and 54.
        if (slot >= 0 && slot <= 2 && cell->kinds[slot] >= 1 && cell->kinds[slot] <= kActivityKinds)
            kind = static_cast<int32_t>(cell->kinds[slot]) - 1;
    }
    if (kind < 0) {
        // The first Process call then returns 1 at once.
        step = ACTIVITY_END;
    } else {
        sprites[0] = NewPanelSprite(gEventsPack, kActivitySceneA + kind, -1);
        sprites[1] = NewPanelSprite(gEventsPack, kActivitySceneB + kind, -1);
    }
    picture = TransparentPicture(640, 480, IMAGE_KEYED);
    spare = TransparentPicture(640, 480, IMAGE_KEYED);
    // The picture waits at kPanelGoneY until Process reaches an offer or a started activity and
    // sets its y to 0.
    MovePicture(picture, 0, kPanelGoneY);
    if (gScreen != nullptr && picture != nullptr)
        gScreen->AddObject(-1, picture, SLOT_SHOWN);
    return 1;
}

int ACTIVITYPANELOBJ::Close()
{
    PANELOBJ::Close();
    FreeImage(spare);
    spare = nullptr;
    return 1;
}

void ACTIVITYPANELOBJ::TakeChanges(const ACTIVITYOPTION& o)
{
    // The values are assigned and not added, so taking the same outcome twice changes nothing; a
    // table value of -2 becomes -20.
    for (int i = 0; i < 6; ++i)
        changes[i] = o.changes[i] * kActivityScale;
    meterChange = o.meter * kActivityScale;
}

void ACTIVITYPANELOBJ::AddMoney(int64_t thousands)
{
    // Needs a player: Process tests for one in its first step, before any path leads here.
    player->AddCash(Amount(thousands));
    player->ClampMoney();
}

uint32_t ACTIVITYPANELOBJ::RunSituation()
{
    const ACTIVITY& activity = gActivityTable[kind];
    int32_t n = 0;
    // Option 0 is the regular activity, so the draw is repeated until it gives 1 to 9.
    while (n < 1 || n >= kActivityOptions)
        n = RandomUpTo(kActivityOptions);
    const int32_t answer = player->ConfirmActivityCost(static_cast<int32_t>(gActivityMessageBase[kind]) + n,
                                                       nullptr, kActivityLayer,
                                                       Amount(activity.options[n][0].money));
    // An answer that is no choice of the window (a quit) ends the visit.
    if (answer != 0 && answer != 1)
        return ACTIVITY_END;
    int32_t o = answer;
    // Only a price is tested against the cash. A player who cannot pay gets outcome 1, as if that
    // had been the answer.
    if (activity.options[n][o].money < 0 && player->CanAfford(Amount(activity.options[n][o].money)) == 0) {
        player->ShowMessage(kActivityPoorLine, nullptr, kActivityLayer, 0);
        o = 1;
    }
    outcome = &activity.options[n][o];
    AddMoney(outcome->money);
    if (gHeroine != nullptr)
        gHeroine->AddAffection(player->GetIndex(), outcome->affection);
    TakeChanges(*outcome);
    return outcome->turns > 0 ? ACTIVITY_SITUATION : ACTIVITY_CHARTOPEN;
}

uint32_t ACTIVITYPANELOBJ::RunOffer()
{
    const ACTIVITYOPTION& regular = gActivityTable[kind].options[0][0];
    for (;;) {
        const int32_t choice = player->ChooseActivityOption(static_cast<int32_t>(gActivityMessageBase[kind]),
                                                            nullptr, kActivityLayer, Amount(regular.money));
        if (choice < 0 || choice > 2)
            return ACTIVITY_END;  // no choice of the window: nothing taken
        const uint32_t length = kActivityOfferTurns[choice];
        // The table's money covers two turns: at -30, four turns cost -30 * 4 / 2 = -60 thousand.
        // Without the 64-bit cast the unsigned length would turn a negative price into a huge
        // positive one.
        const int64_t price = static_cast<int64_t>(regular.money) * length / 2;
        if (regular.money < 0 && player->CanAfford(Amount(price)) == 0) {
            player->ShowMessage(kActivityPoorLine, nullptr, kActivityLayer, 0);
            // Asked again while one block of two turns is still affordable.
            if (player->CanAfford(Amount(regular.money)) != 0)
                continue;
            return ACTIVITY_END;
        }
        AddMoney(price);
        if (gHeroine != nullptr)
            gHeroine->AddAffection(player->GetIndex(), regular.affection);
        TakeChanges(regular);
        turns = length;
        taken = 1;
        return ACTIVITY_END;
    }
}

int ACTIVITYPANELOBJ::Process()
{
    // Rebuilt from the changes on each call, because opening, running and closing the chart are
    // spread over several calls.
    PLAYERSTATS chart{};
    for (int i = 0; i < 6; ++i)
        chart.values[i] = static_cast<uint32_t>(changes[i]);
    chart.values[STAT_METER] = static_cast<uint32_t>(meterChange);
    switch (step) {
    case ACTIVITY_START:
        if (player == nullptr || kind < 0) {
            step = ACTIVITY_END;
            break;
        }
        // A situation is asked and answered within this call, while the offer gets a step of its
        // own that first brings the picture to y 0.
        step = RandomUpTo(3) < 2 ? ACTIVITY_OFFER : RunSituation();
        break;
    case ACTIVITY_CHARTOPEN:
        player->ShowAttributeChart(1, &chart);
        step = ACTIVITY_CHART;
        break;
    case ACTIVITY_CHART:
        if (player->ShowAttributeChart(0, &chart) != 0)
            step = ACTIVITY_CHARTCLOSE;
        break;
    case ACTIVITY_CHARTCLOSE:
        player->ShowAttributeChart(2, &chart);
        // An outcome without turns changes the player once, as its chart
        // showed.
        for (uint32_t i = 0; i < 6; ++i)
            player->AddAttribute(i, changes[i]);
        player->AddMeter(meterChange);
        // An offer taken next replaces the situation's changes with its own; one declined leaves
        // taken at 0.
        step = outcome != nullptr && outcome->offerFollows != 0 ? ACTIVITY_OFFER : ACTIVITY_END;
        break;
    case ACTIVITY_OFFER:
        if (picture != nullptr)
            picture->y = 0;
        step = RunOffer();
        break;
    case ACTIVITY_SITUATION:
        taken = 1;
        if (picture != nullptr)
            picture->y = 0;
        // RunSituation leads here only with turns above 0, so the cast keeps the value. The
        // attributes are not touched; the changes are left for GetChanges.
        turns = static_cast<uint32_t>(outcome->turns);
        TakeChanges(*outcome);
        step = ACTIVITY_END;
        break;
    case ACTIVITY_END:
        step = ACTIVITY_START;
        return 1;
    default:
        return 0;
    }
    return 0;
}
