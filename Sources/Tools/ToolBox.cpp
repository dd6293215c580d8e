/*
 * Lets a player pick one of the tools he holds and confirm it. Open packs the held kinds into rows
 * and makes a list panel, which calls back into OnListItem to move the cursor and draw the page.
 * Process runs once a frame and follows step: 0 browses the list, 1 waits for the confirmation,
 * and an answer of 1 means the box is done. The page and cursorRow together give selected, the
 * index into rows that drawing and confirming share. A confirmed tool is left in chosen and
 * chosenKind; nothing is paid for or used up here.
 */
#include "Tools/ToolBox.h"

#include <algorithm>
#include <cstdio>

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "Panels/PanelPictures.h"
#include "Players/Player.h"
#include "Tools/ToolKinds.h"

namespace {

constexpr int32_t kConfirmEffect = 129;
constexpr uint32_t kShownCostLimit = 99;

// A null target or an empty text draws nothing, so callers may pass a picture that could not be
// made.
void WriteText(IMAGE* target, const std::string& text, int32_t x, int32_t y, int32_t width, int32_t height,
               uint32_t colour)
{
    if (target == nullptr || text.empty())
        return;
    BLITRECT box{0, 0, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(width),
                 static_cast<uint16_t>(height)};
    DrawTextBox(target, text.c_str(), &box, colour, kToolBoxShadow);
}

// Answers 0 without a controller. Callers compare the whole value, so two buttons pressed together
// match neither one alone.
uint32_t NewButtons(CONTROLLEROBJ* controller)
{
    uint32_t fresh = 0;
    if (controller != nullptr)
        controller->ReadButtons(&fresh);
    return fresh;
}

} // namespace

TOOLBOXOBJ::~TOOLBOXOBJ()
{
    delete listPanel;
    listPanel = nullptr;
    FreeRows();
    ShowConfirm(0);
    if (confirmPicture != nullptr) {
        // Taken off the screen before it is freed, or the screen would keep a pointer to a freed
        // picture.
        if (gScreen != nullptr)
            gScreen->RemoveObject(confirmPicture);
        FreeImage(confirmPicture);
        confirmPicture = nullptr;
    }
}

void TOOLBOXOBJ::FreeRows()
{
    for (TOOLBOXROW& row : rows) {
        for (IMAGE* picture : {row.namePicture, row.largePicture, row.descriptionPicture})
            FreeImage(picture);
        // Resetting the row drops its picture pointers, so freeing the rows again, as the
        // destructor does after Close, frees nothing twice.
        row = TOOLBOXROW{};
    }
}

int TOOLBOXOBJ::Open(PLAYEROBJ* player)
{
    PANELOBJ::Open(player);
    picture = TransparentPicture(640, 480, IMAGE_KEYED);
    MovePicture(picture, 0, kPanelWaitingY);
    if (gScreen != nullptr && picture != nullptr)
        gScreen->AddObject(kToolBoxPictureSlot, picture, SLOT_SHOWN);

    // The remainder keeps the index within one opening animation per seat; without a player the
    // first is used.
    const int32_t seat = player != nullptr ? static_cast<int32_t>(player->GetIndex() % kPlayerCount) : 0;
    auto* opening = new SPRITEOBJ(gInterfacePack, gSprite1Pack, kToolBoxOpeningFirst + seat, nullptr, 1);
    opening->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
    sprites[0] = opening;
    // Drawn by the screen, ticked by Run alone.
    if (gScreen != nullptr)
        gScreen->AddObject(kToolBoxOpeningSlot, opening, SLOT_SPRITE | SLOT_SHOWN);
    runState = PANEL_OPENING;
    step = 0;

    confirmPicture = LoadImage(gSprite2Pack, kToolBoxConfirmPicture | kKeepAsLoaded);
    if (confirmPicture != nullptr) {
        confirmPicture->effect = kConfirmEffect;
        MovePicture(confirmPicture, kToolBoxConfirmX, kToolBoxConfirmY);
        // Added without the shown flag; Process shows it once a tool has been picked from the
        // list.
        if (gScreen != nullptr)
            gScreen->AddObject(kToolBoxConfirmSlot, confirmPicture, 0);
        ShowConfirm(0);
    }

    FreeRows();
    uint32_t n = 0;
    const uint32_t* counts = player != nullptr ? player->GetToolCounts() : nullptr;
    // Rows are packed, so a row's index is not its kind: a player holding only kinds 2 and 7 gets
    // them in rows 0 and 1. Null counts leave every row empty.
    for (uint32_t kind = 0; kind < kToolKindCount && counts != nullptr; ++kind) {
        if (counts[kind] == 0)
            continue;
        TOOLBOXROW& row = rows[n++];
        row.used = 1;
        row.kind = kind;
        row.cost = static_cast<uint32_t>(gToolCosts[kind]);
        row.namePicture = TransparentPicture(kToolBoxNameWidth, kToolBoxNameHeight, IMAGE_KEYED);
        // A short-lived tool supplies the picture and text. The picture belongs to the row from
        // here on and is freed by FreeRows; the tool goes through Delete because its destructor is
        // protected.
        if (TOOLOBJ* probe = CreateTool(kind)) {
            row.largePicture = probe->GetPicture(1);
            row.text = probe->GetText();
            probe->Delete(1);
        }
    }
    nextPage = n > kToolBoxRowsPerPage ? 1 : 0;
    // Index of the last page, lowered when the rows fill it exactly so that no empty page follows.
    // If a page held two rows, 5 tools would give 2 and 4 tools would give 1. With no tools it
    // stays 0.
    lastPage = n / kToolBoxRowsPerPage;
    if (n % kToolBoxRowsPerPage == 0 && lastPage != 0)
        --lastPage;
    previousPage = 0;
    page = 0;

    BUTTON list{kToolBoxListX, kToolBoxListY, kToolBoxListWidth, kToolBoxListHeight, kToolBoxListX, kToolBoxListY,
                -1, -1, -1, 0, 0, nullptr, 0};
    // The whole list is one button; OnListItem does the moving between rows and pages itself.
    listPanel = new BUTTONPANELOBJ(1, &list, 0, controller, gSprite2Pack, picture);
    listPanel->SetController(controller);
    listPanel->SetCallback(0, ListCallback, reinterpret_cast<intptr_t>(this));
    // Set before the first Redraw, because the drawing callback reads both.
    cursorRow = 0;
    selected = 0;
    listPanel->SetChooseSound(kToolBoxChooseSound);
    listPanel->SetMoveSound(kToolBoxMoveSound);
    listPanel->Redraw();
    if (rows[0].used != 0 && picture != nullptr) {
        DrawPictureAt(rows[0].largePicture, picture, kToolBoxLargeX, kToolBoxLargeY);
        UpdateImageCopy(picture);
    }
    return 1;
}

int TOOLBOXOBJ::Close()
{
    PANELOBJ::Close();
    delete listPanel;
    // With the panel null, a later Process answers 1 at once and Activate does nothing.
    listPanel = nullptr;
    FreeRows();
    if (confirmPicture != nullptr) {
        if (gScreen != nullptr)
            gScreen->RemoveObject(confirmPicture);
        FreeImage(confirmPicture);
        confirmPicture = nullptr;
    }
    return 1;
}

void TOOLBOXOBJ::Activate()
{
    if (listPanel != nullptr)
        listPanel->Reposition();
}

void TOOLBOXOBJ::ShowConfirm(int shown)
{
    if (confirmPicture != nullptr && gScreen != nullptr)
        gScreen->ShowObject(confirmPicture, shown);
}

// Null for an index out of range, an empty row or a cost of zero. DrawRow skips the same rows, so
// what is not drawn cannot be confirmed.
const TOOLBOXROW* TOOLBOXOBJ::SelectedRow() const
{
    if (selected >= kToolKindCount || rows[selected].used == 0 || rows[selected].cost == 0)
        return nullptr;
    return &rows[selected];
}

int TOOLBOXOBJ::Process()
{
    if (listPanel == nullptr)
        return 1;
    listPanel->Redraw();
    if (step == 0) {
        if (NewButtons(controller) == BUTTON_2) {
            PlaySfx(kToolBoxBackSound);
            listPanel->HideHint();
            return 1;
        }
        Browse();
        // Returns even when Browse has just set step to 1, so the press that picked the tool is
        // not also read as its confirmation in the same frame.
        return 0;
    }
    ShowConfirm(1);
    if (Confirm()) {
        ShowConfirm(0);
        return 1;
    }
    // Confirm answers false both while waiting and when the player backs out; only the second has
    // put step back to 0.
    if (step == 0) {
        listPanel->Redraw();
        ShowConfirm(0);
    }
    return 0;
}

void TOOLBOXOBJ::Browse()
{
    if (gRedrawAll != 0)
        listPanel->Redraw();
    // Both buttons at once are no answer: the list is not asked this frame.
    if (NewButtons(controller) == (BUTTON_1 | BUTTON_2))
        return;
    BUTTONRESULT result{};
    const int32_t current = listPanel->Update(&result);
    // Looked up after Update, whose callback may have moved the selection.
    if (const TOOLBOXROW* row = SelectedRow())
        DrawPictureAt(row->largePicture, picture, kToolBoxLargeX, kToolBoxLargeY);
    if (result.code == BUTTON_RESULT_CHOSEN && current == 0)
        step = 1;
}

// True only when the tool can be paid for and used. A refusal leaves step at 1, so the question
// stays up until the player backs out or confirms successfully.
bool TOOLBOXOBJ::Confirm()
{
    const uint32_t fresh = NewButtons(controller);
    MovePicture(confirmPicture, kToolBoxConfirmX, kToolBoxConfirmY);
    if (fresh == BUTTON_2) {
        PlaySfx(kToolBoxBackSound);
        step = 0;
        return false;
    }
    if (fresh != BUTTON_1)
        return false;
    PlaySfx(kToolBoxChooseSound);
    const TOOLBOXROW* row = SelectedRow();
    // Widened so that both sides compare as signed; as unsigned values, points of -1 would look
    // like 4294967295 and cover every cost. A cost equal to the points is accepted.
    if (row == nullptr || owner == nullptr || static_cast<int64_t>(row->cost) > owner->GetPoints())
        return false;
    // Set ahead of the last checks, so each refusal below has to put it back to 0.
    chosen = 1;
    chosenKind = row->kind;
    TOOLOBJ* probe = CreateTool(row->kind);
    if (probe == nullptr) {
        chosen = 0;
        return false;
    }
    // The user is set first because a kind's CanUse may look at the tool's own user.
    probe->SetUser(owner);
    if (probe->CanUse(owner) != 0) {
        probe->SetUser(nullptr);
        probe->Delete(1);
        listPanel->HideHint();
        return true;
    }
    probe->Delete(1);
    chosen = 0;
    return false;
}

// The number is the box's own address, handed over in Open, so the box must outlive its list
// panel.
int32_t TOOLBOXOBJ::ListCallback(intptr_t toolBox, BUTTONEVENT* event)
{
    return reinterpret_cast<TOOLBOXOBJ*>(toolBox)->OnListItem(event);
}

int32_t TOOLBOXOBJ::OnListItem(BUTTONEVENT* event)
{
    switch (event->code) {
    case BUTTON_DIRECTION: {
        const uint32_t fresh = event->newDirections;
        if ((fresh & (PAD_UP | PAD_DOWN)) != 0) {
            PlaySfx(kToolBoxMoveSound);
            // Up and down wrap within the page and never turn it.
            if ((fresh & PAD_UP) != 0)
                cursorRow = cursorRow == 0 ? kToolBoxRowsPerPage - 1 : cursorRow - 1;
            else
                cursorRow = cursorRow + 1 >= kToolBoxRowsPerPage ? 0 : cursorRow + 1;
        }
        if ((fresh & (PAD_LEFT | PAD_RIGHT)) != 0) {
            PlaySfx(kToolBoxMoveSound);
            if ((fresh & PAD_LEFT) != 0) {
                if (previousPage != 0 && page > 0) {
                    --page;
                    previousPage = page > 0 ? 1 : 0;
                    nextPage = page < lastPage ? 1 : 0;
                    // Going back a page lands on an odd row (0 becomes 1), going forward on an
                    // even one (1 becomes 0). This stays within the page only while
                    // kToolBoxRowsPerPage is even.
                    cursorRow |= 1;
                }
            } else if (nextPage != 0 && page < lastPage) {
                ++page;
                nextPage = page != lastPage ? 1 : 0;
                previousPage = page > 0 ? 1 : 0;
                cursorRow &= ~1u;
            }
        }
        // May point at an empty row of a page that is not full; SelectedRow answers null for it.
        selected = page * kToolBoxRowsPerPage + cursorRow;
        break;
    }
    case BUTTON_DRAWN_NORMAL:
        DrawRow(event->target, false);
        break;
    case BUTTON_DRAWN_SELECTED:
        selected = page * kToolBoxRowsPerPage + cursorRow;
        DrawRow(event->target, true);
        break;
    default:
        break;
    }
    return 0;
}

void TOOLBOXOBJ::DrawRow(IMAGE* target, bool focused)
{
    if (target == nullptr)
        return;
    const int32_t points = owner != nullptr ? owner->GetPoints() : 0;
    for (uint32_t r = 0; r < kToolBoxRowsPerPage; ++r) {
        const uint32_t index = page * kToolBoxRowsPerPage + r;
        if (index >= kToolKindCount || rows[index].used == 0 || rows[index].cost == 0)
            continue;
        TOOLBOXROW& row = rows[index];
        const int32_t y = kToolBoxRowY + kToolBoxRowStep * static_cast<int32_t>(r);
        // Grey marks a tool the player cannot pay for, by the same limit as Confirm: with 29
        // points a cost of 30 is grey, with 30 it is not. A grey row can still be picked, and is
        // refused there.
        const uint32_t ink = points < static_cast<int32_t>(row.cost) ? kToolBoxGreyInk : kToolBoxInk;
        // The name picture holds the name alone: the text after its six
        // lead bytes up to the escape that ends the name (a text with a
        // line break there would draw its next line over the name).
        if (row.namePicture != nullptr) {
            // The picture is kept between draws, so the old name is wiped before it is written
            // again, perhaps in the other ink.
            FillImage(row.namePicture, kTransparentColour);
            WriteText(row.namePicture, ToolNameOf(row.text), 0, 0, kToolBoxNameWidth, kToolBoxNameHeight, ink);
            UpdateImageCopy(row.namePicture);
            DrawPictureAt(row.namePicture, target, kToolBoxNameX, y);
        }
        char cost[16];
        // Only the printed number is capped: a cost of 120 shows as 99 but is still compared in
        // full.
        std::snprintf(cost, sizeof cost, "%u", std::min(row.cost, kShownCostLimit));
        WriteText(target, cost, kToolBoxCostX, y + 2, kToolBoxNameWidth, kToolBoxNameHeight, ink);
        if (index != selected || !focused)
            continue;
        DrawPictureAt(row.largePicture, target, kToolBoxLargeX, kToolBoxLargeY);
        // Made the first time the row is highlighted and kept until FreeRows, so the long text is
        // not laid out on every draw.
        if (row.descriptionPicture == nullptr) {
            row.descriptionPicture =
                TransparentPicture(kToolBoxDescriptionWidth, kToolBoxDescriptionHeight, IMAGE_KEYED);
            WriteText(row.descriptionPicture, row.text, 0, 0, kToolBoxDescriptionWidth, kToolBoxDescriptionHeight,
                      kToolBoxInk);
            if (row.descriptionPicture != nullptr)
                UpdateImageCopy(row.descriptionPicture);
        }
        DrawPictureAt(row.descriptionPicture, target, kToolBoxDescriptionX, kToolBoxDescriptionY);
    }
    // These marks stand for a missing page, so on a single page both are drawn.
    if (previousPage == 0)
        DrawPackPicture(gSprite2Pack, kToolBoxNoPreviousPicture, target, kToolBoxPageMarkX, kToolBoxNoPreviousY);
    if (nextPage == 0)
        DrawPackPicture(gSprite2Pack, kToolBoxNoNextPicture, target, kToolBoxPageMarkX, kToolBoxNoNextY);
    // Follows cursorRow alone, so the cursor also shows beside an empty row.
    if (focused)
        DrawPackPicture(gSprite2Pack, kToolBoxCursorPicture, target, kToolBoxCursorX,
                        kToolBoxRowY + kToolBoxRowStep * static_cast<int32_t>(cursorRow));
}
