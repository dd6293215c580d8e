// The random events carried out on the character whose turn it is (the
// drawer): money found, paid or shared out, the bank's interest rate, an
// attribute, the meter, a condition with its timed tool, the road items and
// marks. Each is told in the event window, and those concerned react with a
// pose, a face and a line. Money moves through the money operations, each
// change followed by ClampMoney on whoever it changed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "GameSupport/Random.h"
#include "Map/Map.h"
#include "Panels/Portrait.h"
#include "Players/FeeStates.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/RandomEvents.h"
#include "Players/SpeechWindow.h"
#include "Players/StateWindow.h"
#include "Shell/GameValues.h"
#include "Tools/Tool.h"

namespace {

constexpr int32_t kEventTextPack = 2;
constexpr int32_t kEventLayer = 80;
constexpr int32_t kLineLayer = 60;
constexpr uint32_t kHouseLot = 12;
constexpr uint32_t kHouseKinds = 6;

// Joy and dismay: the pose, the face, the first of five lines and the
// sound kind of the line.
struct REACTION {
    uint32_t action;
    uint32_t face;
    uint32_t firstLine;
    int32_t soundKind;
};
constexpr REACTION kJoy{2, 2, 634, 1};
constexpr REACTION kDismay{3, 3, 639, 2};

// What the drawer owns, counted when the event begins.
struct PROPERTY {
    int64_t lots7 = 0;
    int64_t lots8 = 0;
    int64_t strikeLots = 0;              // types 9-11
    int64_t units[kHouseKinds + 1] = {};  // house storeys by kind 1-6
};

PROPERTY CountProperty(PLAYEROBJ& p)
{
    PROPERTY out;
    for (const LISTNODE* node = p.GetOwnedCells()->head; node != nullptr; node = node->next) {
        const auto* cell = static_cast<const OWNEDCELL*>(node);
        if (cell->type == 7)
            ++out.lots7;
        else if (cell->type == 8)
            ++out.lots8;
        else if (cell->type >= 9 && cell->type <= 11)
            ++out.strikeLots;
        if (cell->type != kHouseLot)
            continue;
        for (uint32_t level = 0; level <= std::min<uint32_t>(cell->level, 2); ++level)
            if (cell->kinds[level] >= 1 && cell->kinds[level] <= kHouseKinds)
                ++out.units[cell->kinds[level]];
    }
    return out;
}

// A whole amount within the money limit (NaN: nothing).
int64_t MoneyAmount(double amount)
{
    if (std::isnan(amount))
        return 0;
    const double limit = kMoneyLimit;
    return static_cast<int64_t>(std::clamp(std::trunc(amount), -limit, limit));
}

// The unit amount of the money events: 1,000 at a price index of 1.0.
int64_t UnitAmount()
{
    return MoneyAmount(static_cast<double>(gInflation) * 1000.0);
}

// The unit amount for each of count lots, within the money limit however
// many there are (a unit within the limit times a count of lots stays far
// inside 64 bits).
int64_t AmountForEach(int64_t unit, int64_t count)
{
    const auto limit = static_cast<int64_t>(kMoneyLimit);
    return std::clamp(unit * count, -limit, limit);
}

PORTRAITOBJ* PortraitOf(const PLAYEROBJ* p)
{
    return p->GetIndex() < kPortraitCount ? gPortraits[p->GetIndex()] : nullptr;
}

void SetPortraitMode(const PLAYEROBJ* p, uint32_t mode)
{
    if (PORTRAITOBJ* portrait = PortraitOf(p))
        portrait->SetMode(mode, 0);
}

void SayReactionLine(PLAYEROBJ* p, const REACTION& r)
{
    p->Say(r.firstLine + static_cast<uint32_t>(RandomBelow(5)), nullptr, kLineLayer, r.soundKind, 0);
}

// The drawer's pose and face, without the line.
void OwnPose(PLAYEROBJ* p, const REACTION& r)
{
    p->ClearFlags(kSceneFlags);
    p->SetAction(r.action);
    p->SetFace(r.face, 0);
    RedrawPortrait(p);
}

void OwnReaction(PLAYEROBJ* p, const REACTION& r)
{
    OwnPose(p, r);
    SayReactionLine(p, r);
}

void OwnClosing(PLAYEROBJ* p)
{
    p->ApplyConditionAction();
    p->ResetFace();
}

// Another player's portrait comes in with the face, and he says the line;
// the drawer's portrait is in already.
void FaceReaction(PLAYEROBJ* p, const PLAYEROBJ* drawer, const REACTION& r)
{
    if (p != drawer)
        SetPortraitMode(p, 3);
    p->SetFace(r.face, 0);
    RedrawPortrait(p);
    SayReactionLine(p, r);
}

// The portraits brought in go out again, in seat order.
void FaceClosing(PLAYEROBJ* p, const PLAYEROBJ* drawer)
{
    if (p != drawer)
        SetPortraitMode(p, 4);
    RedrawPortrait(p);
    p->ResetFace();
}

template <class Each>
void ForEachOther(const PLAYEROBJ* drawer, Each each)
{
    for (PLAYEROBJ* p : gPlayers)
        if (p != nullptr && p != drawer && p->IsActive())
            each(p);
}

template <class Each>
void ForEachActive(Each each)
{
    for (PLAYEROBJ* p : gPlayers)
        if (p != nullptr && p->IsActive())
            each(p);
}

// Cash made the target through the money operations, and clamped.
void SetCash(PLAYEROBJ* p, double target)
{
    const double change = target - static_cast<double>(p->cash);
    if (change > 0.0)
        p->PayIn(static_cast<float>(change));
    else if (change < 0.0)
        p->PayOut(static_cast<float>(-change));
    p->ClampMoney();
}

class EVENTTELLER {
public:
    EVENTTELLER(PLAYEROBJ* drawer, uint32_t picture) : drawer_(drawer), picture_(picture) {}

    // The narration of entry first, with an amount and entry second when
    // given, told by the narrator or (girl) by the girl of the picture.
    void Tell(int32_t first, bool girl = false) { Say(first, PackText(kEventTextPack, first), girl, kEventLayer); }
    void TellAmount(int32_t first, int64_t amount, int32_t second = -1, int32_t layer = kEventLayer)
    {
        std::string text = PackText(kEventTextPack, first) + AmountText(static_cast<double>(amount));
        if (second >= 0)
            text += PackText(kEventTextPack, second);
        Say(first, text, false, layer);
    }

private:
    void Say(int32_t clip, const std::string& text, bool girl, int32_t layer)
    {
        drawer_->SayEventLine(0, text.c_str(), layer, clip, girl ? 1 : 0, girl ? static_cast<int32_t>(picture_) : 0);
    }
    PLAYEROBJ* drawer_;
    uint32_t picture_;
};

} // namespace

void PLAYEROBJ::RunEventAction(uint32_t number, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4, uint32_t p5,
                               uint32_t picture)
{
    const PROPERTY owned = CountProperty(*this);
    const int64_t unit = UnitAmount();
    const auto a = static_cast<float>(unit);
    EVENTTELLER teller(this, picture);
    // The others react in seat order, then their portraits go out.
    auto othersClose = [this] { ForEachOther(this, [this](PLAYEROBJ* p) { FaceClosing(p, this); }); };
    switch (number) {
    case 0:
        teller.TellAmount(0, unit, 1);
        PayIn(a);
        ClampMoney();
        OwnReaction(this, kJoy);
        OwnClosing(this);
        break;
    case 1:
        teller.TellAmount(2, unit, 3);
        OwnPose(this, kJoy);
        ForEachOther(this, [this, a](PLAYEROBJ* p) {
            FaceReaction(p, this, kDismay);
            p->PayFee(this, a);
            p->ClampMoney();
            ClampMoney();
        });
        SayReactionLine(this, kJoy);
        othersClose();
        OwnClosing(this);
        break;
    case 2:
        teller.TellAmount(4, unit, 5);
        PayOut(a);
        ClampMoney();
        OwnReaction(this, kDismay);
        OwnClosing(this);
        break;
    case 3:
        teller.TellAmount(6, unit, 7);
        OwnPose(this, kDismay);
        ForEachOther(this, [this, a](PLAYEROBJ* p) {
            FaceReaction(p, this, kJoy);
            PayFee(p, a);
            p->ClampMoney();
            ClampMoney();
        });
        SayReactionLine(this, kDismay);
        othersClose();
        OwnClosing(this);
        break;
    case 4: {
        const float d = static_cast<float>(4 + RandomBelow(2)) * 0.01f;
        if (p1 == 1) {
            gBankInterest += d;
            teller.Tell(8);
        } else {
            gBankInterest -= d;
            teller.Tell(9);
        }
        break;
    }
    case 7:
    case 8: {
        const int32_t b = 10 + RandomBelow(10);
        const uint32_t attribute = p3 < kAttributeCount ? p3 : 0;
        AddAttribute(attribute, number == 7 ? b : -b);
        teller.TellAmount(static_cast<int32_t>((number == 7 ? 13 : 14) + 2 * attribute), b);
        OwnReaction(this, number == 7 ? kJoy : kDismay);
        OwnClosing(this);
        break;
    }
    case 9:
        SetCondition(0);
        DeleteActiveTools();
        teller.Tell(25);
        OwnReaction(this, kJoy);
        OwnClosing(this);
        break;
    case 10:
        teller.Tell(26);
        OwnReaction(this, kJoy);
        SetCondition(0);
        DeleteActiveTools();
        ForEachOther(this, [this](PLAYEROBJ* p) {
            FaceReaction(p, this, kJoy);
            p->SetCondition(0);
            p->DeleteActiveTools();
        });
        othersClose();
        OwnClosing(this);
        break;
    case 11:
        AddMeter(-(20 + RandomUpTo(20)));
        teller.Tell(27);
        OwnReaction(this, kJoy);
        OwnClosing(this);
        break;
    case 12: {
        const int32_t m = 20 + RandomUpTo(20);
        AddMeter(-m);
        teller.Tell(28);
        OwnReaction(this, kJoy);
        ForEachOther(this, [this, m](PLAYEROBJ* p) {
            FaceReaction(p, this, kJoy);
            p->AddMeter(-m);
        });
        othersClose();
        OwnClosing(this);
        break;
    }
    case 13: {
        const int32_t m = 10 + RandomUpTo(10);
        AddMeter(m);
        teller.TellAmount(29, m);
        OwnReaction(this, kDismay);
        OwnClosing(this);
        break;
    }
    case 14: {
        const int32_t m = 10 + RandomUpTo(10);
        AddMeter(m);
        teller.TellAmount(30, m, -1, kLineLayer);
        OwnReaction(this, kDismay);
        ForEachOther(this, [this, m](PLAYEROBJ* p) {
            FaceReaction(p, this, kDismay);
            p->AddMeter(m);
        });
        othersClose();
        OwnClosing(this);
        break;
    }
    case kTimedEvent: {
        const TIMEDEVENTROW& row = kTimedEventRows[p4 < std::size(kTimedEventRows) ? p4 : 0];
        // The condition lasts as long as its tool: without the tool there
        // is nothing to set.
        TOOLOBJ* tool = CreateTool(row.toolKind);
        if (tool == nullptr)
            break;
        DeleteActiveTools();
        SetCondition(row.condition);
        tool->SetUser(this);
        AttachTool(tool);
        teller.Tell(static_cast<int32_t>(row.entry), row.girl);
        SetFace(kDismay.face, 0);
        RedrawPortrait(this);
        SayReactionLine(this, kDismay);
        ResetFace();
        break;
    }
    case 17:
    case 18: {
        // The lots or storeys counted, and the narration's entries.
        const uint32_t which = number == 17 ? p2 : p5;
        int64_t count = 0;
        if (which == 0)
            count = owned.lots7;
        else if (which == 1)
            count = owned.lots8;
        else if (which == 2)
            count = owned.strikeLots;
        else if (which <= 8)
            count = owned.units[which - 2];
        const int32_t first = number == 17 ? static_cast<int32_t>(43 + 2 * std::min<uint32_t>(which, 2))
                              : which < 3  ? static_cast<int32_t>(49 + 2 * which)
                                           : static_cast<int32_t>(55 + 2 * (std::min<uint32_t>(which, 8) - 3));
        teller.TellAmount(first, unit, first + 1);
        const auto amount = static_cast<float>(AmountForEach(unit, count));
        if (number == 17)
            PayIn(amount);
        else
            PayOut(amount);
        ClampMoney();
        OwnReaction(this, number == 17 ? kJoy : kDismay);
        OwnClosing(this);
        break;
    }
    case 20: {
        // The active players' cash, summed without overflow, in equal
        // shares among them; those out of play keep theirs.
        int64_t total = 0, active = 0;
        ForEachActive([&total, &active](PLAYEROBJ* p) {
            total += MoneyAmount(p->cash);
            ++active;
        });
        const int64_t share = active > 0 ? total / active : 0;
        teller.Tell(68);
        ForEachActive([this, share](PLAYEROBJ* p) {
            FaceReaction(p, this, static_cast<double>(p->cash) > static_cast<double>(share) ? kDismay : kJoy);
            SetCash(p, static_cast<double>(share));
        });
        ForEachActive([this](PLAYEROBJ* p) { FaceClosing(p, this); });
        break;
    }
    case 22:
    case 23:
        if (gMap != nullptr) {
            if (number == 22)
                gMap->ScatterRoadItems(0, 10);
            else
                gMap->ScatterRoadMarks(0, 10);
        }
        teller.Tell(number == 22 ? 70 : 71, true);
        ForEachActive([this](PLAYEROBJ* p) { FaceReaction(p, this, kJoy); });
        ForEachActive([this](PLAYEROBJ* p) { FaceClosing(p, this); });
        break;
    default:
        break;
    }
}
