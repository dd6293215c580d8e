// The brain's tool choice: the kinds held are tried in the order of the
// tool weights, each scored by its own rule from the profile words 70-242,
// and the first with a positive score that can really be used is taken.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "GameSupport/Random.h"
#include "Map/Map.h"
#include "Players/Brain.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Tools/BoardTools.h"
#include "Tools/Tool.h"

namespace {

// Picks a tool for a computer player from the kinds he holds. DecideTool walks the kinds by
// weight; ScoreKind adds up profile words for one kind and settles its target, and TryKind then
// tests the score and the tool itself and writes the choice. The query carries score and target
// between these steps, so their order matters. The money, affection and grudge rankings must be
// filled beforehand, while the survey is shared state that SurveyArea overwrites during scoring.
constexpr uint8_t kHeroineTarget = 4;
constexpr int32_t kFailedScore = -9999;
constexpr int32_t kLeastPoints = 40;  // two times the cost of kind 19
constexpr uint32_t kLeastLotType = 7;
constexpr uint32_t kOfficeType = 7;
constexpr int32_t kCoinFor0And1 = 60;  // three times the cost of kind 19
constexpr int32_t kCoinFor3 = 40;
constexpr uint32_t kNoToolCondition = 4;
constexpr uint32_t kRestCondition = 8;

// The band of a share: at most 20, 21-50, above 50 (or the bands given).
int32_t Band(int32_t share, int32_t low = 20, int32_t mid = 50)
{
    // Callers add the result to the first of three neighbouring profile words, so a share of 20
    // reads the first, 21 the second and 51 the third.
    return share <= low ? 0 : share <= mid ? 1 : 2;
}

// The 0xFF that ScoreToolCase writes for a failed pick lies above 4 and gives null here.
PLAYEROBJ* Character(uint32_t index)
{
    return index <= kHeroineTarget ? CharacterSlot(static_cast<int>(index)) : nullptr;
}

// Scores are summed in 64 bits because several 32-bit profile words may overflow together; the
// query's field takes the nearest value it can hold.
int32_t Clamp32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

// Replaces the rule number in the target with a player's index taken from the first or last place
// of a ranking. Returns 0 with a failed score when the pick is the asking player himself or an
// empty slot, so the richest player's own rule 1 fails.
int AIOBJ::ScoreToolCase(AIQUERY* q)
{
    uint32_t rule = q->target;
    // Rule 5 draws another rule from 0-14 until it is not 5. Of the 14 that remain, four use money
    // or affection and ten fall to the highest grudge.
    if (rule == 5) {
        do
            rule = static_cast<uint32_t>(RandomBelow(15));
        while (rule == 5);
    }
    int32_t index = -1;
    switch (rule) {
    case 1: index = moneyRanking[0]; break;
    case 2: index = moneyRanking[3]; break;
    case 3: index = affectionRanking[0]; break;
    case 4: index = affectionRanking[3]; break;
    default: index = grudgeRanking[0]; break;  // 0 and 5-14, and any value above
    }
    q->target = static_cast<uint8_t>(index < 0 ? 0xFF : index);
    if (index < 0 || index == q->playerIndex || Character(static_cast<uint32_t>(index)) == nullptr) {
        q->score = kFailedScore;
        return 0;
    }
    return 1;
}

void AIOBJ::DecideTool(AIQUERY* q)
{
    if (q == nullptr || q->player == nullptr || q->toolCounts == nullptr)
        return;
    PLAYEROBJ* self = q->player;
    // Falling weight, kinds of equal weight in their numeric order.
    std::array<uint32_t, kToolKindCount> order{};
    std::iota(order.begin(), order.end(), 0u);
    // The order is fixed before the loop: TryKind raises weights while it runs, and that can shift
    // later decisions but not this one.
    std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return weights[a] > weights[b]; });
    for (const uint32_t kind : order) {
        // Starting afresh keeps the last kind's score out of this one. The rules must add more
        // than 20 to get past TryKind, and more than 41 when the player owns no cell of type 7.
        q->score = -20;
        if (q->toolCounts[kind] == 0)
            continue;
        const int32_t points = self->GetPoints();
        if (points < gToolCosts[order[0]] || points < kLeastPoints) {
            q->answer = 0;
            return;
        }
        if (!ScoreKind(q, kind))
            continue;
        if (TryKind(q, kind))
            return;
    }
}

int32_t AIOBJ::MoneyPosition(uint32_t player) const
{
    return PositionIn(moneyRanking, player);
}

int32_t AIOBJ::AffectionPosition(uint32_t player) const
{
    return PositionIn(affectionRanking, player);
}

// Adds one word for the target's place by money and one for his place by affection; places 0 and 1
// take the first of each pair, 2 and 3 the second. A target second by money and last by affection
// gives rich plus unliked. A negative position adds nothing.
int64_t AIOBJ::PositionWords(uint32_t target, uint32_t rich, uint32_t poor, uint32_t liked, uint32_t unliked) const
{
    int64_t s = 0;
    const int32_t money = MoneyPosition(target), affection = AffectionPosition(target);
    if (money >= 0)
        s += Word(money <= 1 ? rich : poor);
    if (affection >= 0)
        s += Word(affection <= 1 ? liked : unliked);
    return s;
}

// Half the time, and when nobody else has the points, this returns false with the target
// untouched, and the caller falls back on the profile's rule. Otherwise the highest seat that
// qualifies wins, since the search runs from 3 down to 0.
bool AIOBJ::CoinTarget(AIQUERY* q, int32_t points) const
{
    if (RandomBelow(2) != 0)
        return false;
    for (int32_t i = 3; i >= 0; --i) {
        const PLAYEROBJ* p = CharacterSlot(i);
        if (i != q->playerIndex && p != nullptr && p->GetPoints() >= points) {
            q->target = static_cast<uint8_t>(i);
            return true;
        }
    }
    return false;
}

// Sums one kind's score in a local that starts from the query's -20 and is written back at the
// end. Leaving a case early keeps what was gathered so far, which is how an unmet condition
// usually ends in a score TryKind refuses. False means the kind has no rule, and the score is then
// untouched.
bool AIOBJ::ScoreKind(AIQUERY* q, uint32_t kind)
{
    PLAYEROBJ* self = q->player;
    int64_t score = q->score;
    // The rule of profile word w resolved into the target; false (the kind
    // scoring nothing more) when it fails.
    auto resolve = [&](uint32_t given) {
        // The target carries the rule number in and the player's index out. Only the low byte
        // counts: a word of 259 acts as rule 3.
        q->target = static_cast<uint8_t>(given & 0xFF);
        if (ScoreToolCase(q) != 0)
            return true;
        // The failed score must reach the local, or the write at the end would put the old sum
        // back over it.
        score = q->score;
        return false;
    };
    auto rule = [&](uint32_t w) { return resolve(static_cast<uint32_t>(Word(w))); };
    auto target = [&]() { return Character(q->target); };
    auto site = [&](int32_t* x, int32_t* y) {
        // GetCell runs only after a site was found, so the coordinates are set by then; null
        // stands for no map as well as for no site.
        return gMap != nullptr && gMap->FindSiteBeside(q->cellX, q->cellY, x, y, 0) != 0 ? gMap->GetCell(*x, *y)
                                                                                          : nullptr;
    };
    int32_t sx = 0, sy = 0;
    switch (kind) {
    case 0:
    case 1: {
        // Both kinds share one rule over two blocks of words, 70-77 and 78-85: the rule, four
        // position words, then three share words.
        const uint32_t base = kind == 0 ? 70 : 78;
        const uint32_t shares = kind == 0 ? 75 : 83;
        if (!CoinTarget(q, kCoinFor0And1) && !rule(base))
            break;
        const PLAYEROBJ* t = target();
        if (t->GetCondition() == 1 || t->GetCondition() == 2)
            break;
        score += PositionWords(q->target, base + 1, base + 2, base + 3, base + 4);
        SurveyArea(q->cellX, q->cellY, t);
        // The survey was made for the target, so SC_OWN is his share. At 30 percent it falls in
        // the middle band, and kind 0 reads word 76.
        score += Word(shares + static_cast<uint32_t>(Band(Share(SC_OWN), 25, 50)));
        if (t->cash <= q->cash)
            score += 15;
        break;
    }
    case 2:
        if (!rule(86))
            break;
        score += PositionWords(q->target, 87, 88, 89, 90);
        SurveyArea(q->cellX, q->cellY, target());
        if (survey[SC_ROWENDS] > 0)
            score += Word(91);
        break;
    case 3:
        if (!CoinTarget(q, kCoinFor3) && !rule(92))
            break;
        score += PositionWords(q->target, 93, 94, 95, 96);
        if (target()->GetPoints() >= Word(97))
            score += Word(98);
        break;
    case 4:
        if (rule(99))
            score += PositionWords(q->target, 100, 101, 102, 103);
        break;
    case 5:
        if (rule(104))
            score += PositionWords(q->target, 105, 106, 107, 108);
        break;
    case 6:
        if (rule(109) && q->months < 12)
            score += Word(109 + q->months / 3u);
        break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12: {
        if (!rule(114))
            break;
        // Kinds 7-12 map to attributes 0-5, and a target with less than 20 in that attribute is
        // not worth the tool.
        const uint32_t attribute = kind - 7;
        if (target()->attributes[attribute] < 20)
            break;
        score += 10;
        if (AffectionPosition(q->playerIndex) != 0)
            score += Word(115);
        else if (AffectionPosition(q->target) != 1)
            score += Word(116);
        const PLAYEROBJ* heroine = Character(kHeroineTarget);
        // With the 10 from above, a matching day choice brings the start of -20 to 20 before the
        // affection words; from day 3 on, a choice that does not match brings it to -20.
        if (q->day < 3)
            score -= 15;
        else if (heroine != nullptr && heroine->GetDayChoice(0) == static_cast<int32_t>(attribute))
            score += 30;
        else
            score -= 10;
        break;
    }
    // These kinds have no scoring rule here, so they are passed over even when held and heavily
    // weighted.
    case 13:
    case 14:
    case 15:
        return false;
    case 16: {
        // The lot the tool clears is the site beside him, as for kind 18:
        // the cell he stands on is a road and never a lot.
        q->target = q->playerIndex;
        const MAPCELL* lot = site(&sx, &sy);
        if (q->price == 0 || lot == nullptr || lot->type < kLeastLotType)
            break;
        // His own lot reads words 147-149 for levels 0-2; another lot, unowned ones included,
        // reads 152 or 153 for levels 1 and 2. Higher levels add nothing, so the score stays at
        // -20.
        if (lot->owner == self) {
            if (lot->level <= 2)
                score += Word(147 + lot->level);
        } else if (lot->level == 1 || lot->level == 2) {
            score += Word(151 + lot->level);
        }
        break;
    }
    case 17: {
        if (!rule(155))
            break;
        const MAPCELL* cell = site(&sx, &sy);
        // Cash divides the price further down, so an empty purse has to leave here.
        if (cell == nullptr || cell->owner != target() || q->cash <= 0.0f)
            break;
        q->targetX = sx;
        q->targetY = sy;
        score += Word(156 + static_cast<uint32_t>(Band(Share(SC_OTHERS))));
        score += Word(159 + static_cast<uint32_t>(Band(Share(SC_OWN))));
        // The price as a percentage of his cash: 500 out of 1000 gives 50 and reads word 163.
        const int64_t part = static_cast<int64_t>(static_cast<double>(q->price) * 100.0 / q->cash);
        score += Word(part <= 25 ? 162 : part <= 75 ? 163 : 164);
        if (cell->level >= 1 && cell->level <= 3)
            score += Word(164 + cell->level);
        break;
    }
    case 18: {
        const MAPCELL* cell = site(&sx, &sy);
        if (q->price == 0 || cell == nullptr || cell->type < kLeastLotType)
            break;
        q->targetX = sx;
        q->targetY = sy;
        SurveyArea(q->cellX, q->cellY, self);
        // A share of 0 adds nothing, 1-20 reads the first word of the pair and more the second:
        // 169 and 170 on his own lot, 172 and 173 elsewhere. His own lot needs no rule, as he is
        // the target himself.
        const int32_t s = Share(SC_TYPE9TO11);
        if (cell->owner == self) {
            q->target = q->playerIndex;
            if (cell->level > 0)
                score += Word(168);
            if (s >= 1 && s <= 20)
                score += Word(169);
            if (s > 20)
                score += Word(170);
        } else {
            if (!rule(171))
                break;
            if (s >= 1 && s <= 20)
                score += Word(172);
            if (s > 20)
                score += Word(173);
        }
        break;
    }
    case 19: {
        if (!rule(174))
            break;
        const MAPCELL* cell = site(&sx, &sy);
        if (cell == nullptr)
            break;
        q->targetX = sx;
        q->targetY = sy;
        if (cell->type >= kLeastLotType) {
            SurveyArea(q->cellX, q->cellY, target());
            score += Word(175 + static_cast<uint32_t>(Band(Share(SC_OWN))));
            if (cell->owner == self)
                score -= 50;
        }
        break;
    }
    case 20:
    case 22: {
        q->target = q->playerIndex;
        if (survey[SC_COUNTED] == 0)
            break;
        score += Word(199 + static_cast<uint32_t>(Band(Share(SC_OWN))));
        score += Word(205 + static_cast<uint32_t>(Band(Share(SC_OTHERS))));
        // Steps by facing, as x and y: facing 2 at cell (5, 7) gives (4, 7). A facing above 3 is
        // taken as 0.
        static constexpr int32_t kAhead[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        const uint32_t facing = self->facing < 4 ? self->facing : 0;
        q->targetX = q->cellX + kAhead[facing][0];
        q->targetY = q->cellY + kAhead[facing][1];
        TOOLOBJ* trial = CreateTool(22);
        if (trial != nullptr)
            trial->SetUser(self);
        // A refused place replaces the whole sum, so high share words cannot carry the kind
        // through.
        if (trial == nullptr || trial->CanPlaceAt(q->targetX, q->targetY) == 0)
            score = kFailedScore;
        if (trial != nullptr)
            trial->Delete(1);
        break;
    }
    case 21: {
        q->target = q->playerIndex;
        if (self->GetCondition() == kRestCondition)
            break;
        SurveyArea(q->cellX, q->cellY, self);
        const uint32_t counted = survey[SC_COUNTED];
        const int64_t share =
            counted == 0 ? 0 : static_cast<int64_t>(survey[SC_OWN] + static_cast<uint64_t>(survey[SC_FREE])) * 100 / counted;
        // Sets the score outright. TryKind still takes off up to 21, so one cell of type 7 is
        // needed: 20 - 18 leaves 2. A row with nothing counted has share 0 and passes too.
        if (share <= 25)
            score = 20;
        break;
    }
    case 23:
        q->target = kHeroineTarget;
        HeroineRow(q, score, q->cellX, q->cellY, self, 215, 1);
        break;
    case 24: {
        if (!rule(220))
            break;
        const PLAYEROBJ* p = target();
        float at[2] = {};
        p->GetBoardPos(at);
        HeroineRow(q, score, static_cast<int32_t>(at[0]), static_cast<int32_t>(at[1]), p, 221, 2);
        // The heroine replaces the ruled player only now, because his position and share had to be
        // read first.
        q->target = kHeroineTarget;
        break;
    }
    case 25: {
        if (!resolve(3))
            break;
        const int32_t affection = AffectionPosition(q->target), money = MoneyPosition(q->target);
        if (affection == 2)
            score += Word(226);
        if (affection == 3)
            score += Word(227);
        if (money >= 0)
            score += Word(228 + static_cast<uint32_t>(money));
        if (target()->GetPoints() >= gToolCosts[25])
            score += 10;
        break;
    }
    case 26: {
        // The rule is fixed here rather than read from the profile: the target is the richest
        // player, and the richest player himself fails.
        if (!resolve(1))
            break;
        const PLAYEROBJ* t = target();
        if (t->GetPoints() >= gToolCosts[26])
            score += 40;
        if (const int32_t money = MoneyPosition(q->playerIndex); money >= 0)
            score += Word(232 + static_cast<uint32_t>(money));
        // Without a lead of 3000 in cash the loss outweighs the bonus above: -20 + 40 - 66 is -46
        // before the position word.
        score += t->cash - q->cash >= 3000.0f ? 10 : -66;
        break;
    }
    case 27: {
        q->target = q->playerIndex;
        // A calendar that may not go back again makes the kind no use.
        if (!CalendarCanGoBack(gCalendar)) {
            score = kFailedScore;
            break;
        }
        // In 64 bits: a word near the bottom of its range must not wrap.
        if (int64_t{q->months} >= 12 - int64_t{Word(236)})
            score += Word(236);
        if (const int32_t money = MoneyPosition(q->playerIndex); q->months >= 2 && money >= 0)
            score += Word(237 + static_cast<uint32_t>(money));
        break;
    }
    case 28:
        if (rule(241) && Word(242) <= 0)
            if (const int32_t money = MoneyPosition(q->target); money >= 0)
                score += Word(237 + static_cast<uint32_t>(money));
        break;
    default:
        return false;
    }
    q->score = Clamp32(score);
    return true;
}

// Scores the distance to the heroine and the owner's share of the row by her. Kind 23 reads words
// 215-219 this way and kind 24 words 221-225. Distance is columns plus rows, so (2, 3) to (6, 5)
// is 6 and still counts as near.
void AIOBJ::HeroineRow(AIQUERY* q, int64_t& score, int32_t x, int32_t y, const PLAYEROBJ* owner, uint32_t near,
                       uint32_t mood)
{
    const int64_t d = std::abs(static_cast<int64_t>(x) - q->heroineX) + std::abs(static_cast<int64_t>(y) - q->heroineY);
    if (d <= 6)
        score += Word(near);
    else if (d <= 12)
        score += Word(near + 1);
    // Word near + 2 onwards: the owner's share of the row by her.
    SurveyArea(q->heroineX, q->heroineY, owner);
    score += Word(near + 2 + static_cast<uint32_t>(Band(Share(SC_OWN))));
    // Tested last because the given mood throws away the whole sum and puts the score back to -20.
    const PLAYEROBJ* heroine = Character(kHeroineTarget);
    if (heroine != nullptr && heroine->mood == mood)
        score = -20;
}

// The last gate for a kind. A trial tool is made just to ask whether it can be used and is deleted
// again on both outcomes; no points are spent here. A refusal sends DecideTool on to the next
// kind.
bool AIOBJ::TryKind(AIQUERY* q, uint32_t kind)
{
    PLAYEROBJ* self = q->player;
    int64_t score = q->score;
    const int32_t offices = self->CountOwnedCellsOfType(kOfficeType);
    // Takes off 21 with no such cell, 6 with five and nothing with seven; from eight on the score
    // is left alone.
    if (offices < 8)
        score += 3 * static_cast<int64_t>(offices) - 21;
    q->score = Clamp32(score);
    if (score <= 0)
        return false;
    // The weight grows once the score is positive, even if the tests below refuse the tool.
    weights[kind] += 1;
    PLAYEROBJ* target = Character(q->target);
    TOOLOBJ* trial = CreateTool(kind);
    if (trial != nullptr)
        trial->SetUser(self);
    // The order matters: target and trial are checked for null before they are used.
    const bool chosen = self->GetPoints() >= gToolCosts[kind] && target != nullptr && target->IsActive() != 0 &&
                        trial != nullptr && trial->CanUse(self) != 0 &&
                        (target->GetActionMask() & AM_TARGETABLE) != 0 && self->GetCondition() != kNoToolCondition;
    // The target resents the caster while the trial tool still exists.
    if (chosen)
        target->ResentToolCaster(trial);
    if (trial != nullptr)
        trial->Delete(1);
    if (!chosen)
        return false;
    q->choice = static_cast<uint8_t>(kind);
    q->answer = 1;
    return true;
}
