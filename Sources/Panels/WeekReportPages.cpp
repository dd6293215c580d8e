// The drawing steps of the week report: the heading and the page's frame,
// the plots' income counted out level by level, the houses shown one by
// one with their grade marks, and the settled report.
#include <cmath>
#include <cstdio>
#include <string>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/Timer.h"
#include "Map/Map.h"
#include "Panels/PanelPictures.h"
#include "Panels/ReportParts.h"
#include "Panels/WeekReportPanel.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/Values.h"
#include "Shell/GameValues.h"

namespace {

// Base heights of the rows, not drawing positions: names are drawn 52 below them, values and bars
// 50 below.
constexpr int32_t kAttributeRowY[kAttributeCount] = {29, 47, 65, 83, 101, 119};
// Bases again, with offsets of their own: icons at 43, grade marks at 45, names and counts at 51.
constexpr int32_t kHouseRowY[kHouseKinds] = {190, 218, 246, 274, 302, 330};
constexpr int32_t kLevelPictureX[3] = {124, 215, 306};
constexpr int32_t kLevelCountX[3] = {163, 254, 345};
constexpr int32_t kLevelY = 207;
constexpr int32_t kCountY = 212;
constexpr int32_t kTotalX = 445, kTotalY = 217;
constexpr int32_t kValueX = 120;
constexpr int32_t kBarX = 193;
constexpr int32_t kHouseCountX = 142;
constexpr int32_t kAttributeNames = 60;
constexpr int32_t kPlotsLine = 73;
constexpr int32_t kHouseKindNames = 94;

// A missing player yields statistics that are all zero, so callers can read them without a check.
PLAYERSTATS StatsOf(const PLAYEROBJ* p)
{
    PLAYERSTATS stats{};
    if (p != nullptr)
        p->GetStats(&stats);
    return stats;
}

} // namespace

// Draws one number per call and returns 1 once the last has been shown, with countValue back at 0
// for the next count. Upwards the limit is included: a limit of 2 shows 0, 1, 2 over three calls,
// which return 0, 0, 1. Downwards, 3 by steps of 1 shows 3, 2, 1 and ends before 0.
int WEEKREPORTPANELOBJ::CountNumber(int32_t x, int32_t y, IMAGE* backing, IMAGE* target, int32_t downward,
                                    int32_t stepBy, int32_t limit, uint32_t delay, int font)
{
    // Zero marks a count that has not begun; a downward one then starts from its limit.
    if (countValue == 0 && downward != 0)
        countValue = limit;
    DrawPictureAt(backing, target, x, y);
    DrawGlyphsAt(std::to_string(countValue).c_str(), target, x, y, font);
    WaitTicks(delay);
    countValue += downward != 0 ? -stepBy : stepBy;
    if (downward != 0 ? countValue > 0 : countValue <= limit)
        return 0;
    countValue = 0;
    return 1;
}

// The width picks a format rather than a limit: 9 goes through NineDigits, 3 pads with zeros so
// that 7 reads 007, and anything else prints the plain number. With width 3, 1234 still shows four
// digits.
void WEEKREPORTPANELOBJ::DrawValue(int32_t x, int32_t y, IMAGE* backing, IMAGE* target, int32_t width, double value,
                                   uint32_t delay, int font)
{
    DrawPictureAt(backing, target, x, y);
    std::string text;
    if (width == 9) {
        text = NineDigits(value);
    } else {
        // Enough for a 32-bit integer, whose longest text is eleven characters with its sign, plus
        // the terminator.
        char number[16];
        std::snprintf(number, sizeof number, width == 3 ? "%03d" : "%d", SaturatingTrunc(value));
        text = number;
    }
    DrawGlyphsAt(text.c_str(), target, x, y, font);
    WaitTicks(delay);
}

int32_t WEEKREPORTPANELOBJ::DrawBar(int32_t x, int32_t y, IMAGE* target, IMAGE* column, int32_t value,
                                    int32_t maximum)
{
    return DrawColumnBar(target, column, x, y, value, maximum);
}

// Clears the page for the current player, both for the first report and for each later one. Only
// the heading is drawn afterwards; the names and numbers come from the later steps.
void WEEKREPORTPANELOBJ::DrawHeading()
{
    if (gScreen != nullptr) {
        if (backdrop != nullptr)
            gScreen->ShowObject(backdrop, 1);
        if (badges[player] != nullptr)
            gScreen->AddObject(kReportBadgeSlot, badges[player], SLOT_SHOWN);
    }
    // The blank is opaque, so copying it wipes the previous player's page.
    if (picture != nullptr && blank != nullptr)
        DrawWholeImage(picture, blank);
    DrawPictureAt(headings[player], picture, 40, 50);
    // The opening has played: the report stands in its place.
    if (sprites[0] != nullptr) {
        // The sprite leaves the screen before it is destroyed, so the screen is not left holding a
        // dead object. The pointer is cleared because Finish tests it before making the closing
        // sprite.
        if (gScreen != nullptr)
            gScreen->RemoveObject(sprites[0]);
        sprites[0]->Destroy(1);
        sprites[0] = nullptr;
    }
    if (overlay != nullptr) {
        // The grade marks live on the overlay, not on the page, so the previous player's are
        // cleared separately.
        FillImage(overlay, kTransparentColour);
        UpdateImageCopy(overlay);
    }
    if (picture != nullptr)
        UpdateImageCopy(picture);
}

// Tells whether the frame drawn last can stay: it must belong to this player and this picture, and
// nothing drawn since may have touched it.
bool WEEKREPORTPANELOBJ::PageFrameStands() const
{
    if (!frameKnown || framePlayer != player || !pageWrites.Watches(picture) || pageWrites.Whole())
        return false;
    // Rectangles that only share an edge do not overlap: something drawn up to x = 100 leaves a
    // frame part starting at 100 intact.
    for (const SURFACECHANGES::RECT& drawn : pageWrites.Rects())
        for (const SURFACECHANGES::RECT& frame : frameRects)
            if (drawn.left < frame.right && frame.left < drawn.right && drawn.top < frame.bottom &&
                frame.top < drawn.bottom)
                return false;
    return true;
}

// Process calls this before every animation step, so it returns early when the frame is still
// whole and redraws only after something has drawn across it.
void WEEKREPORTPANELOBJ::DrawPageFrame()
{
    if (PageFrameStands())
        return;
    // Watching starts before the first draw, so that the frame's own rectangles are recorded.
    pageWrites.Watch(picture);
    DrawPictureAt(headings[player], picture, 40, 50);
    for (int r = 0; r < kAttributeCount; ++r)
        DrawReportLine(picture, kAttributeNames + r, 64, kAttributeRowY[r] + 52);
    DrawReportLine(picture, kPlotsLine, 64, 214);
    for (int k = 0; k < kHouseKinds; ++k)
        DrawReportLine(picture, kHouseKindNames + k, 66, kHouseRowY[k] + 51);
    // Its pictures and lines are the same each time, copied over what stands
    // there: drawn again where nothing else drew, they change nothing.
    frameKnown = !pageWrites.Whole();
    // These are the areas later writes are compared with. The record is then cleared, so that from
    // here on it holds only what is drawn after the frame.
    frameRects = pageWrites.Rects();
    framePlayer = player;
    pageWrites.Clear();
}

// Sorts the player's plots into one list of incomes per level. The animation and Settle both fill
// the lists here, so the total counted out and the sum paid rest on the same formula.
void WEEKREPORTPANELOBJ::ListPlotIncomes()
{
    for (auto& list : plotIncomes)
        list.clear();
    PLAYEROBJ* p = gPlayers[player];
    if (p == nullptr)
        return;
    const bool doubled = StatsOf(p).values[STAT_TRAITFLAGS] != 0;
    for (const LISTNODE* node = p->GetOwnedCells()->head; node != nullptr; node = node->next) {
        const auto& cell = *static_cast<const OWNEDCELL*>(node);
        // The level indexes three lists, so plots above level 2 are left out.
        if (cell.type != 7 || cell.level > 2)
            continue;
        const uint32_t code = gMap != nullptr ? gMap->GetSiteCode(cell.x, cell.y) : 0;
        // With a site code of 4 and an inflation of 1, a level 1 plot brings 4 * 1 * 11.25 = 45,
        // or 90 when doubled. Without a map the code is 0: the plot is still counted but brings
        // nothing.
        plotIncomes[cell.level].push_back(static_cast<float>(code) * gInflation *
                                          PlotIncomeFactor(cell.level, doubled));
    }
}

// Shows the stored value plus the bonus gathered so far without changing the player. A value of 40
// with a bonus of 5.625 shows as 045.
void WEEKREPORTPANELOBJ::DrawAttributeRow(uint32_t r, float bonus)
{
    const PLAYERSTATS stats = StatsOf(gPlayers[player]);
    const double value = std::trunc(static_cast<double>(stats.values[r]) + bonus);
    const int32_t y = kAttributeRowY[r] + 50;
    DrawPictureAt(barFrame, picture, kBarX, y);
    DrawValue(kValueX, y, smallBacking, picture, 3, value, 0, kReportNumberFont);
    DrawBar(kBarX, y, picture, barColumn, SaturatingTrunc(value), GetStatGraphScale());
}

// One step per call. Even steps show a level's picture, odd steps count its plots, and subStep / 2
// gives the level: steps 2 and 3 both belong to level 1.
void WEEKREPORTPANELOBJ::DrawPlotsPage()
{
    switch (subStep) {
    case 0:
    case 2:
    case 4: {
        const uint32_t level = subStep / 2;
        if (subStep == 0) {
            ListPlotIncomes();
            for (uint32_t r = 0; r < kAttributeCount; ++r)
                DrawAttributeRow(r, 0.0f);
        }
        PlaySfx(kReportStepSound);
        DrawPictureAt(levelPictures[level], picture, kLevelPictureX[level], kLevelY);
        WaitTicks(kReportPauseTicks);
        if (subStep == 0)
            DrawValue(kTotalX, kTotalY, totalBacking, picture, 9, runningTotal, 0, kReportTotalFont);
        // Each level is taken from the start of its own list, while runningTotal carries on across
        // all three.
        plotsTaken = 0;
        ++subStep;
        break;
    }
    case 1:
    case 3:
    case 5: {
        const uint32_t level = subStep / 2;
        const std::vector<float>& incomes = plotIncomes[level];
        PlaySfx(kReportCountSound);
        const auto count = static_cast<int32_t>(std::min<size_t>(incomes.size(), INT32_MAX));
        // The count starts at 0, so each number drawn before the last adds the next plot. With two
        // plots, 0 adds the first, 1 adds the second, and 2 ends the level with both in the total.
        if (CountNumber(kLevelCountX[level], kCountY, smallBacking, picture, 0, 1, count, kReportCountTicks,
                        kReportNumberFont) == 0) {
            if (plotsTaken < incomes.size())
                runningTotal += incomes[plotsTaken++];
            DrawValue(kTotalX, kTotalY, totalBacking, picture, 9, runningTotal, 0, kReportTotalFont);
        } else if (subStep == 5) {
            // The animated total is thrown away here; Settle adds the incomes up again and pays
            // that sum.
            runningTotal = 0.0f;
            subStep = 0;
            step = REPORT_HOUSES;
        } else {
            ++subStep;
        }
        break;
    }
    default:
        subStep = 0;
        break;
    }
    if (picture != nullptr)
        UpdateImageCopy(picture);
}

// Each house takes four calls: step 0 shows its icon and adds its bonus, steps 1 to 3 play its
// mark. A row without houses passes through the same four calls, showing only its count of 000.
void WEEKREPORTPANELOBJ::DrawHousesPage()
{
    const std::vector<uint32_t>& list = houses[player][row];
    const int32_t y = kHouseRowY[row];
    if (subStep == 0) {
        markGrade = 0;
        if (shownHouses < list.size()) {
            const uint32_t grade = list[shownHouses];
            PlaySfx(kReportStepSound);
            DrawPictureAt(houseIcons[row], picture, iconX, y + 43);
            ++shownHouses;
            bonuses[row] += HouseGradeValue(grade, StatsOf(gPlayers[player]).values[STAT_TRAITS + row]);
            DrawAttributeRow(row, bonuses[row]);
            // Grade 1 houses have no mark; markGrade stays 0 and the next three steps draw nothing
            // on the overlay.
            if (grade == 2 || grade == 3)
                markGrade = grade;
        }
        DrawValue(kHouseCountX, y + 51, smallBacking, picture, 3, static_cast<double>(list.size()), 0,
                  kReportNumberFont);
        subStep = 1;
    } else {
        if (markGrade != 0) {
            // The sound goes with the first of the three mark pictures only.
            if (subStep == 1)
                PlaySfx(kReportMarkSound);
            DrawPictureAt(markBacking, overlay, iconX, y + 45);
            // Grades start at 2 here and steps at 1: grade 3 at step 2 takes gradeMarks[1][1]. The
            // opaque backing drawn just before covers the previous picture.
            DrawPictureAt(gradeMarks[markGrade - 2][subStep - 1], overlay, iconX, y + 45);
            UpdateImageCopy(overlay);
        }
        if (subStep < 3) {
            ++subStep;
        } else {
            subStep = 0;
            iconX += kReportIconStep;
            // shownHouses was already raised in step 0, so reaching the list's size means that the
            // last house's mark has finished.
            if (shownHouses >= list.size()) {
                iconX = kReportIconX;
                shownHouses = 0;
                // After the last row the report settles; it is complete
                // only once settled.
                if (++row >= kHouseKinds) {
                    row = 0;
                    step = REPORT_SETTLE;
                }
            }
        }
    }
    if (picture != nullptr)
        UpdateImageCopy(picture);
}

// Draws the finished report and hands the results to the player, whether the animation ran to its
// end or was skipped. It must run once per player, as each run pays the income and adds the
// bonuses; setting complete keeps Process from coming back here before the next player.
void WEEKREPORTPANELOBJ::Settle()
{
    PLAYEROBJ* p = gPlayers[player];
    // The income from zero, whatever the animation had counted.
    ListPlotIncomes();
    double total = 0.0;
    for (uint32_t level = 0; level < 3; ++level) {
        for (float income : plotIncomes[level])
            total += income;
        DrawPictureAt(levelPictures[level], picture, kLevelPictureX[level], kLevelY);
        DrawValue(kLevelCountX[level], kCountY, smallBacking, picture, 0,
                  static_cast<double>(plotIncomes[level].size()), 0, kReportNumberFont);
    }
    DrawValue(kTotalX, kTotalY, totalBacking, picture, 9, total, 0, kReportTotalFont);
    if (p != nullptr) {
        p->PayIntoBank(static_cast<float>(total));
        p->ClampMoney();
    }
    // The bonuses from zero, every house of every row with its icon and
    // its mark.
    PLAYERSTATS stats = StatsOf(p);
    // Removes marks the animation left behind, perhaps half played, before the final ones are
    // drawn.
    if (overlay != nullptr)
        FillImage(overlay, kTransparentColour);
    for (uint32_t k = 0; k < kHouseKinds; ++k) {
        bonuses[k] = 0.0f;
        const std::vector<uint32_t>& list = houses[player][k];
        int32_t x = kReportIconX;
        for (uint32_t grade : list) {
            bonuses[k] += HouseGradeValue(grade, stats.values[STAT_TRAITS + k]);
            DrawPictureAt(houseIcons[k], picture, x, kHouseRowY[k] + 43);
            // Picture 2 is the last of the three, so a skipped report ends up looking like one
            // that was played through.
            if (grade == 2 || grade == 3)
                DrawPictureAt(gradeMarks[grade - 2][2], overlay, x, kHouseRowY[k] + 45);
            x += kReportIconStep;
        }
        // Must come before SetStats below: the row is drawn as stored value plus bonus, and once
        // the bonus is stored it would be shown twice.
        DrawAttributeRow(k, bonuses[k]);
        DrawValue(kHouseCountX, kHouseRowY[k] + 51, smallBacking, picture, 3, static_cast<double>(list.size()), 0,
                  kReportNumberFont);
    }
    if (p != nullptr) {
        // Rounded towards zero just as DrawAttributeRow does it, so the value stored is the one on
        // the page: 40 plus 22.5 gives 62 in both.
        for (uint32_t k = 0; k < kHouseKinds; ++k)
            stats.values[k] = static_cast<uint32_t>(
                SaturatingTrunc(std::trunc(static_cast<double>(stats.values[k]) + bonuses[k])));
        p->SetStats(&stats);
    }
    if (overlay != nullptr)
        UpdateImageCopy(overlay);
    if (picture != nullptr)
        UpdateImageCopy(picture);
    // The idle step draws nothing; the finished page stands until the next press or the computer
    // player's frame count runs out.
    step = REPORT_IDLE;
    complete = 1;
    row = subStep = shownHouses = 0;
    iconX = kReportIconX;
    countValue = 0;
    plotsTaken = 0;
    runningTotal = 0.0f;
}
