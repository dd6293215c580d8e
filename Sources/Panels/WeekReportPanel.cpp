/*
 * Runs the week report as a sequence of steps, one player after another. Opening it loads the
 * pictures and sorts the houses of all four seats into lists; after that each call of Process
 * advances the shown player's report by one step, from plot income through houses to the settled
 * result. A press first skips to that result, and the next one moves on to a higher active seat or
 * ends the report. The player receives money and statistics only when the report settles, so the
 * animation can be cut short without changing the outcome.
 */
#include "Panels/WeekReportPanel.h"

#include <utility>

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "Panels/CalendarPanel.h"
#include "Panels/PanelPictures.h"
#include "Panels/Portrait.h"
#include "Panels/ReportParts.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Shell/ControllerSetup.h"

namespace {

// The grade values by profile choice 1, 2 and any other, grades 1-3.
constexpr float kGradeValues[3][3] = {{10.0f, 22.5f, 50.625f}, {2.5f, 5.625f, 12.6563f}, {5.0f, 11.25f, 25.3125f}};
// The second row applies to doubled incomes and is exactly twice the first. Within a row each
// level is worth 2.25 times the one before: 5, 11.25, 25.3125.
constexpr float kIncomeFactors[2][3] = {{5.0f, 11.25f, 25.3125f}, {10.0f, 22.5f, 50.625f}};

// A seat without a portrait is passed over, so callers need not check.
void MovePortrait(uint32_t seat, uint32_t mode)
{
    if (seat < kPortraitCount && gPortraits[seat] != nullptr) {
        gPortraits[seat]->SetMode(mode, 0);
        gPortraits[seat]->Update(1, 1);
    }
}

} // namespace

// Kinds 1 to 6 become indexes 0 to 5. Everything else gives -1, including 0, which Survey relies
// on to drop empty levels.
int32_t GetKindIndex(uint32_t kind)
{
    return kind >= 1 && kind <= 6 ? static_cast<int32_t>(kind) - 1 : -1;
}

// Grades count from 1, and one outside 1 to 3 is worth nothing. Grade 2 with choice 2 gives 5.625;
// with choice 0, which falls to the last row, it gives 11.25.
float HouseGradeValue(uint32_t grade, uint32_t choice)
{
    if (grade < 1 || grade > 3)
        return 0.0f;
    return kGradeValues[choice == 1 ? 0 : choice == 2 ? 1 : 2][grade - 1];
}

// Levels count from 0 here, unlike the grades above, so the level is the index itself.
float PlotIncomeFactor(uint32_t level, bool doubled)
{
    return level <= 2 ? kIncomeFactors[doubled ? 1 : 0][level] : 0.0f;
}

WEEKREPORTPANELOBJ::~WEEKREPORTPANELOBJ()
{
    FreePictures();
}

// Called from Open, Close and the destructor, so it can meet pictures that were never loaded or
// have already been taken off. The page's own picture is not among those listed.
void WEEKREPORTPANELOBJ::FreePictures()
{
    for (IMAGE** p : {&backdrop, &blank, &smallBacking, &markBacking, &totalBacking, &barFrame, &barColumn, &overlay})
        TakeOffPicture(*p);
    for (IMAGE** set : {headings, badges})
        for (int i = 0; i < 4; ++i)
            TakeOffPicture(set[i]);
    for (IMAGE*& p : levelPictures)
        TakeOffPicture(p);
    for (IMAGE*& p : houseIcons)
        TakeOffPicture(p);
    for (auto& set : gradeMarks)
        for (IMAGE*& p : set)
            TakeOffPicture(p);
}

// Clears away what an earlier opening left before loading anything. The base's Open has to run
// before the controller and player are set, so that the values chosen here are the ones that
// stand.
int WEEKREPORTPANELOBJ::Open(PLAYEROBJ* who)
{
    Release();
    FreePictures();
    PANELOBJ::Open(who);
    // Any seat advances the report.
    if (gControllerMgr != nullptr)
        controller = gControllerMgr.get();
    // The seat indexes arrays of four, so no player, or an index beyond them, falls back to seat
    // 0.
    player = who != nullptr && who->GetIndex() < 4 ? who->GetIndex() : 0;
    previousPlayer = player;

    picture = TransparentPicture(640, 480, IMAGE_KEYED);
    MovePicture(picture, 0, kPanelWaitingY);
    overlay = TransparentPicture(640, 480, IMAGE_KEYED);
    // Opaque, so that drawing them clears what stood there.
    blank = TransparentPicture(640, 480, IMAGE_OPAQUE);
    smallBacking = TransparentPicture(45, 17, IMAGE_OPAQUE);
    markBacking = TransparentPicture(19, 26, IMAGE_OPAQUE);
    totalBacking = TransparentPicture(135, 17, IMAGE_OPAQUE);
    for (uint32_t p = 0; p < 4; ++p) {
        headings[p] = LoadImage(gSprite2Pack, kReportHeadings + p);
        badges[p] = LoadBlendedPicture(gSprite2Pack, kReportBadges + p, EFFECT_HALF, 49, 60);
    }
    backdrop = LoadBlendedPicture(gSprite2Pack, kReportBackdrop, EFFECT_HALF, 50, 60);
    barFrame = LoadImage(gSprite2Pack, kReportBarFrame);
    barColumn = LoadImage(gSprite2Pack, kReportBarColumn);
    for (uint32_t i = 0; i < 3; ++i)
        levelPictures[i] = LoadImage(gSprite2Pack, kReportLevelPictures + i);
    for (uint32_t k = 0; k < kHouseKinds; ++k)
        houseIcons[k] = LoadImage(gSprite2Pack, kReportHouseIcons + k);
    // The marks lie in the pack as three pictures for grade 2, then three for grade 3: g = 1 and i
    // = 2 is the sixth, at offset 5.
    for (uint32_t g = 0; g < 2; ++g)
        for (uint32_t i = 0; i < 3; ++i)
            gradeMarks[g][i] = LoadImage(gSprite2Pack, kReportGradeMarks + 3 * g + i);
    if (gScreen != nullptr) {
        if (picture != nullptr)
            gScreen->AddObject(kReportPictureSlot, picture, SLOT_SHOWN);
        if (overlay != nullptr)
            gScreen->AddObject(kReportOverlaySlot, overlay, SLOT_SHOWN);
        // Added hidden; DrawHeading shows it on the first step.
        if (backdrop != nullptr) {
            gScreen->AddObject(kReportBackdropSlot, backdrop, 0);
            gScreen->ShowObject(backdrop, 0);
        }
    }
    sprites[0] = NewPanelSprite(gInterfacePack, kReportOpening + static_cast<int32_t>(player), kReportOpeningSlot);

    step = REPORT_FIRST;
    iconX = kReportIconX;
    row = subStep = shownHouses = complete = 0;
    for (float& b : bonuses)
        b = 0.0f;
    countValue = 0;
    plotsTaken = 0;
    runningTotal = 0.0f;
    computerFrames = 0;
    markGrade = 0;
    // The house lists are filled once for all seats, and the reports that follow read them without
    // looking at the house cells again.
    Survey();
    return 1;
}

int WEEKREPORTPANELOBJ::Close()
{
    PANELOBJ::Close();
    FreePictures();
    return 1;
}

// Turns every house cell into entries of grade and kind. A grade is the number of adjoining levels
// of one kind, so a single cell can yield up to three houses.
void WEEKREPORTPANELOBJ::Survey()
{
    for (uint32_t seat = 0; seat < 4; ++seat) {
        for (auto& list : houses[seat])
            list.clear();
        PLAYEROBJ* p = gPlayers[seat];
        if (p == nullptr)
            continue;
        // Kinds without an index are dropped here, so the branches below can add a level without
        // testing whether it is empty.
        auto add = [this, seat](uint32_t kind, uint32_t grade) {
            const int32_t k = GetKindIndex(kind);
            if (k >= 0)
                houses[seat][k].push_back(grade);
        };
        for (const LISTNODE* node = p->GetOwnedCells()->head; node != nullptr; node = node->next) {
            const auto& cell = *static_cast<const OWNEDCELL*>(node);
            if (cell.type != 12)
                continue;
            uint32_t k[3];
            HouseLevelKinds(cell, k);
            // Houses are the runs of equal kinds.
            if (k[0] != 0 && k[0] == k[1] && k[1] == k[2]) {
                add(k[0], 3);
            } else if (k[0] != 0 && k[0] == k[1]) {
                // Kinds 2, 2, 5 become a grade 2 house of kind 2 and a grade 1 house of kind 5.
                add(k[0], 2);
                add(k[2], 1);
            } else if (k[1] != 0 && k[1] == k[2]) {
                add(k[0], 1);
                add(k[2], 2);
            } else {
                // No two neighbouring levels match. Kinds 2, 5, 2 make three grade 1 houses, as
                // the two outer levels do not touch.
                for (uint32_t kind : k)
                    add(kind, 1);
            }
        }
    }
}

// Expects Process to have set previousPlayer and player already. The heading is drawn first
// because it wipes the page that the frame then goes on. Clearing complete lets the new player's
// report settle.
void WEEKREPORTPANELOBJ::NextPlayer()
{
    MovePortrait(previousPlayer, 6);
    MovePortrait(player, 5);
    DrawHeading();
    DrawPageFrame();
    complete = 0;
    for (float& b : bonuses)
        b = 0.0f;
    shownHouses = 0;
    row = subStep = 0;
    iconX = kReportIconX;
    countValue = 0;
    plotsTaken = 0;
    runningTotal = 0.0f;
}

void WEEKREPORTPANELOBJ::Finish()
{
    MovePortrait(player, 6);
    // DrawHeading normally removed the opening sprite, but one still standing is taken down before
    // its pointer is replaced.
    if (sprites[0] != nullptr) {
        if (gScreen != nullptr)
            gScreen->RemoveObject(sprites[0]);
        sprites[0]->Destroy(1);
    }
    // Played backwards by the base as the closing.
    sprites[0] = NewPanelSprite(gInterfacePack, kReportOpening + static_cast<int32_t>(player), kReportOpeningSlot);
    if (gScreen != nullptr)
        for (const IMAGE* part : {static_cast<const IMAGE*>(overlay), static_cast<const IMAGE*>(badges[player]),
                                  static_cast<const IMAGE*>(backdrop)})
            if (part != nullptr)
                gScreen->ShowObject(part, 0);
}

// Returns 1 when the last report has been left and 0 on every other call.
int WEEKREPORTPANELOBJ::Process()
{
    uint32_t fresh = 0;
    if (controller != nullptr) {
        controller->Poll();
        controller->ReadButtons(&fresh);
    }
    if (gCalendarPanel != nullptr)
        gCalendarPanel->Update(1);
    // A new press advances: a button held from the screen before would
    // race through the reports. A computer player's report advances after
    // its frames as if pressed once.
    bool pressed = fresh != 0;
    // An empty seat is treated like a computer player, so its report does not wait for a press.
    const PLAYEROBJ* shownPlayer = gPlayers[player];
    if (shownPlayer == nullptr || shownPlayer->GetControlType() != CONTROL_HUMAN) {
        if (++computerFrames >= kReportComputerFrames)
            pressed = true;
    }
    if (pressed) {
        // The count restarts with each press, real or counted, so a computer player's finished
        // report stays up for the full number of frames again if the count had to skip its
        // animation.
        computerFrames = 0;
        previousPlayer = player;
        if (complete == 0) {
            step = REPORT_SETTLE;  // the animation skipped
        } else {
            // Looks only at higher seats, passing over missing and inactive players: from seat 0
            // with seat 1 inactive, the next is seat 2.
            uint32_t next = player + 1;
            while (next < 4 && (gPlayers[next] == nullptr || gPlayers[next]->IsActive() == 0))
                ++next;
            if (next >= 4) {
                Finish();
                return 1;
            }
            player = next;
            step = REPORT_NEXT;
        }
    }
    // Runs after the press is handled, so a skip or a change of player shows in the same call.
    switch (step) {
    case REPORT_FIRST:
        DrawHeading();
        DrawPageFrame();
        step = REPORT_INCOME;
        break;
    case REPORT_NEXT:
        NextPlayer();
        step = REPORT_INCOME;
        break;
    case REPORT_INCOME:
        DrawPageFrame();
        DrawPlotsPage();
        break;
    case REPORT_HOUSES:
        DrawPageFrame();
        DrawHousesPage();
        break;
    case REPORT_SETTLE:
        DrawPageFrame();
        Settle();
        break;
    default:
        break;
    }
    return 0;
}
