// The four pages of the status panel, drawn on its picture from the shown
// player's values, money and owned cells.
#include <cstdio>

#include "Panels/MoneyPanel.h"
#include "Panels/ReportParts.h"
#include "Panels/StatusPanel.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/Values.h"

namespace {

constexpr int32_t kAttributeRowY[kAttributeCount] = {110, 128, 146, 164, 182, 200};
constexpr int32_t kAttributeLabels = 656;
constexpr int32_t kAttributeNames = 60;
constexpr int32_t kHouseKindNames = 49;
constexpr int32_t kGiftNames = 100;

// What a page counts of the owned cells: by type, the levels of types 7
// and 8, the house plots and the levels of each house kind.
struct OWNEDCOUNTS {
    // The type is the index itself, so only types 0 to 12 have a place.
    int32_t byType[13] = {};
    // The first index is the type less 7, the second the level, 0 to 2.
    int32_t byLevel[2][3] = {};  // types 7 and 8
    int32_t houseKinds[6] = {};
    // Takes in cells whose type has no place in byType, so it can exceed the sum of that array.
    int32_t all = 0;
};

// Walks the owned list once and counts afresh at each call, so a page shows the holdings of the
// moment it is drawn. An empty list leaves every count at 0. The cast relies on each node of this
// list being an OWNEDCELL.
OWNEDCOUNTS CountOwned(PLAYEROBJ& p)
{
    OWNEDCOUNTS c;
    for (const LISTNODE* node = p.GetOwnedCells()->head; node != nullptr; node = node->next) {
        const auto& cell = *static_cast<const OWNEDCELL*>(node);
        ++c.all;
        // Tested after the total is raised: a cell of type 13 would still count in all, but
        // nowhere else.
        if (cell.type > 12)
            continue;
        ++c.byType[cell.type];
        // The level has a limit of its own: a type 7 cell of level 3 raises byType[7] but no level
        // count, so the three levels need not add up to the type's total.
        if ((cell.type == 7 || cell.type == 8) && cell.level <= 2)
            ++c.byLevel[cell.type - 7][cell.level];
        if (cell.type == 12) {
            uint32_t kinds[3];
            HouseLevelKinds(cell, kinds);
            // One cell can give up to three kinds, and 0 stands for none. The kind less one is the
            // index, which relies on kinds of 1 to 6: {1, 3, 0} raises houseKinds[0] and
            // houseKinds[2].
            for (uint32_t kind : kinds)
                if (kind != 0)
                    ++c.houseKinds[kind - 1];
        }
    }
    return c;
}

PLAYERSTATS StatsOf(const PLAYEROBJ& p)
{
    PLAYERSTATS stats{};
    p.GetStats(&stats);
    return stats;
}

} // namespace

void STATUSPANELOBJ::DrawMoneyPage()
{
    // Used without a null check; DrawPage tests the player before it calls a page.
    PLAYEROBJ& p = *gPlayers[shown];
    const PLAYERSTATS stats = StatsOf(p);
    // One scale serves all six bars, so their lengths can be compared with each other.
    const int32_t scale = GetStatGraphScale();
    for (int r = 0; r < kAttributeCount; ++r) {
        const int32_t y = kAttributeRowY[r];
        const auto value = static_cast<int32_t>(stats.values[r]);
        Draw(Label(kAttributeLabels + r), 138, y);
        DrawReportLine(picture, kAttributeNames + r, 158, y);
        Number(value, 212, y);
        Draw(barFrame, 247, y);
        DrawBar(247, y, value, scale);
    }
    const auto meter = static_cast<int32_t>(stats.values[STAT_METER]);
    Draw(Label(634), 138, 222);
    DrawReportLine(picture, 66, 158, 222);
    Number(meter, 212, 222);
    Draw(barFrame, 247, 222);
    // The meter is measured against a fixed 100, not against the scale the attributes share.
    DrawBar(247, 222, meter, 100);
    Draw(Label(636), 138, 251);
    DrawReportLine(picture, 67, 158, 251);
    DrawReportText(picture, MoneyAmountText(p.cash, true), 266, 251);
    Draw(Label(635), 138, 269);
    DrawReportLine(picture, 68, 158, 269);
    DrawReportText(picture, MoneyAmountText(p.bank, true), 266, 269);
    const OWNEDCOUNTS c = CountOwned(p);
    // With one cell each of types 3, 7, 9 and 12 the rows below show 002, 001 and 004: type 3
    // counts only in the last.
    const int32_t lots = c.byType[7] + c.byType[8] + c.byType[9] + c.byType[10] + c.byType[11];
    const struct {
        int32_t label, line, lineY, value;
    } rows[] = {{637, 69, 296, lots}, {638, 70, 327, c.byType[12]}, {639, 71, 356, c.all}};
    // The labels step evenly, 290, 320 and 350, while the text keeps its own y in the table, so
    // moving a row means changing both.
    int32_t labelY = 290;
    for (const auto& row : rows) {
        Draw(Label(static_cast<uint32_t>(row.label)), 138, labelY);
        DrawReportLine(picture, row.line, 175, row.lineY);
        Number(row.value, 283, row.lineY);
        labelY += 30;
    }
    Draw(Label(640), 138, 380);
    DrawReportLine(picture, 72, 175, 387);
    DrawReportText(picture, NineDigits(p.GetTotalAssets()), 283, 387);
    // Goes to the same place as titleFrame, which DrawPage has already drawn, so the title lies on
    // top of its frame.
    Draw(titles[0], 120, 75);
}

void STATUSPANELOBJ::DrawSecondPage()
{
    const OWNEDCOUNTS c = CountOwned(*gPlayers[shown]);
    constexpr int32_t kPictureY[15] = {109, 136, 154, 172, 190, 208, 235, 253, 271, 289, 307, 334, 352, 370, 388};
    for (uint32_t i = 0; i < 15; ++i)
        Draw(Label(641 + i), 138, kPictureY[i]);
    Draw(titles[1], 120, 75);
    // Rows of a line and, but for the headings, a count.
    const struct {
        // A value of -1 marks a heading. Counts are never negative, so a count of 0 is still
        // printed, as 000.
        int32_t y, line, value;
    } rows[] = {
        {118, 73, -1},
        {136, 79, c.byLevel[0][0]},
        {154, 80, c.byLevel[0][1]},
        {172, 81, c.byLevel[0][2]},
        {190, 85, c.byType[7]},
        {217, 74, -1},
        {235, 82, c.byLevel[1][0]},
        {253, 83, c.byLevel[1][1]},
        {271, 84, c.byLevel[1][2]},
        {289, 86, c.byType[8]},
        {316, 75, -1},
        {334, 76, c.byType[9]},
        {352, 77, c.byType[10]},
        {370, 78, c.byType[11]},
        {388, 87, c.byType[9] + c.byType[10] + c.byType[11]},
    };
    for (const auto& row : rows) {
        DrawReportLine(picture, row.line, 173, row.y);
        if (row.value >= 0)
            Number(row.value, 281, row.y);
    }
}

void STATUSPANELOBJ::DrawThirdPage()
{
    const OWNEDCOUNTS c = CountOwned(*gPlayers[shown]);
    int32_t houses = 0;
    for (int k = 0; k < 6; ++k) {
        Draw(Label(628 + static_cast<uint32_t>(k)), 138, 120 + 34 * k);
        DrawReportLine(picture, kHouseKindNames + k, 178, 126 + 34 * k);
        Number(c.houseKinds[k], 306, 126 + 34 * k);
        // Adds up kinds, not cells: one type 12 cell with kinds {1, 3, 0} adds 2 here but only 1
        // to byType[12], so the two totals at the foot of the page can differ.
        houses += c.houseKinds[k];
    }
    Draw(Label(662), 138, 338);
    Draw(Label(638), 138, 372);
    Draw(titles[2], 120, 75);
    DrawReportLine(picture, 88, 178, 344);
    Number(houses, 306, 344);
    DrawReportLine(picture, 70, 178, 378);
    Number(c.byType[12], 306, 378);
}

void STATUSPANELOBJ::DrawFourthPage()
{
    const PLAYEROBJ& p = *gPlayers[shown];
    const PLAYERSTATS stats = StatsOf(p);
    // A goods index outside the gifts shows no gift.
    const int32_t gift = p.GetGift();
    const bool hasGift = gift >= 0 && gift < static_cast<int32_t>(kStatusGiftCount);
    Draw(Label(663), 138, 109);
    Draw(Label(664), 138, 254);
    Draw(Label(665), 138, 364);
    Draw(profile, 216, 263);
    if (hasGift)
        Draw(gifts[gift], 241, 361);
    Draw(titles[3], 120, 75);
    DrawReportLine(picture, 261, 172, 118);
    for (int k = 0; k < 6; ++k) {
        const int32_t y = 136 + 18 * k;
        // Each trait chooses between a pair of lines: 1 lights the left one, 2 the right one, and
        // any other value leaves both dim. For k = 2 the pair is 268 and 269 at y 172.
        const uint32_t choice = stats.values[STAT_TRAITS + k];
        DrawReportLine(picture, 264 + 2 * k, 138, y, choice == 1 ? kReportTextColour : kStatusDimColour);
        DrawReportLine(picture, 265 + 2 * k, 253, y, choice == 2 ? kReportTextColour : kStatusDimColour);
    }
    DrawReportLine(picture, 262, 172, 263);
    DrawReportLine(picture, 300, 252, 263);
    // Without a heroine the standing is shown as 000.
    Number(gHeroine != nullptr ? gHeroine->GetAffection(shown) : 0, 252, 283);
    // The yes-or-no profile flags, by their words.
    const struct {
        int32_t line, word, y;
    } flags[] = {{276, 15, 281}, {277, 14, 299}, {278, 13, 317}, {279, 16, 335}};
    for (const auto& f : flags)
        DrawReportLine(picture, f.line, 138, f.y, stats.values[f.word] != 0 ? kReportTextColour : kStatusDimColour);
    DrawReportLine(picture, 263, 172, 373);
    if (hasGift)
        DrawReportLine(picture, kGiftNames + gift, 287, 373);
}
