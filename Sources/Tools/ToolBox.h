// The tool box: the full-screen panel in which a human player picks one of
// the tool kinds he holds. It lists them ten to a page with their costs,
// shows the selected one's large picture and text, asks for a confirmation,
// and ends with a choice only for a kind he can pay for and whose tool says
// it can be used now. It takes nothing from the player: the choose-tool
// state pays for the choice.
#pragma once

#include <cstdint>
#include <string>

#include "Panels/Buttons.h"
#include "Panels/Panel.h"
#include "Tools/Tool.h"

// A row of the list: one kind held (fields all zero in a row of none).
struct TOOLBOXROW {
    uint32_t used = 0;
    uint32_t kind = 0;
    uint32_t cost = 0;
    IMAGE* namePicture = nullptr;         // 64 x 16, the name written into it
    IMAGE* largePicture = nullptr;        // the kind's large picture
    std::string text;                     // the kind's tool text
    IMAGE* descriptionPicture = nullptr;  // 126 x 176, made when first shown
};

constexpr uint32_t kToolBoxRowsPerPage = 10;
// Where the parts stand on the panel picture.
constexpr int32_t kToolBoxListX = 207, kToolBoxListY = 91;
constexpr int32_t kToolBoxListWidth = 162, kToolBoxListHeight = 256;
constexpr int32_t kToolBoxLargeX = 245, kToolBoxLargeY = 91;
constexpr int32_t kToolBoxDescriptionX = 245, kToolBoxDescriptionY = 254;
constexpr int32_t kToolBoxDescriptionWidth = 126, kToolBoxDescriptionHeight = 176;
constexpr int32_t kToolBoxNameX = 147, kToolBoxCostX = 215, kToolBoxCursorX = 129;
constexpr int32_t kToolBoxRowY = 103, kToolBoxRowStep = 32;
constexpr int32_t kToolBoxNameWidth = 64, kToolBoxNameHeight = 16;
constexpr int32_t kToolBoxPageMarkX = 75, kToolBoxNoPreviousY = 269, kToolBoxNoNextY = 316;
constexpr int32_t kToolBoxConfirmX = 65, kToolBoxConfirmY = 354;
// Pictures of the sprite pack 2.
constexpr uint32_t kToolBoxConfirmPicture = 272;
constexpr uint32_t kToolBoxNoPreviousPicture = 525;
constexpr uint32_t kToolBoxNoNextPicture = 526;
constexpr uint32_t kToolBoxCursorPicture = 368;
// The opening sprite of seat n is sequence 30 + n of the interface pack.
constexpr int32_t kToolBoxOpeningFirst = 30;
// Display slots.
constexpr int32_t kToolBoxOpeningSlot = 8;
constexpr int32_t kToolBoxPictureSlot = 9;
constexpr int32_t kToolBoxConfirmSlot = 37;
// Text colours: a row the player can pay for, and one he cannot. The grey
// is dark enough to stand apart from the lit rows at a glance (a contrast
// above 4.5 to 1), whatever the tool box's background.
constexpr uint32_t kToolBoxInk = 0x7BDE;
constexpr uint32_t kToolBoxGreyInk = 0x318C;
constexpr uint32_t kToolBoxShadow = 0x80000000;
// Sounds: a row moved or a page turned, a choice, closing or going back.
constexpr int32_t kToolBoxMoveSound = 3;
constexpr int32_t kToolBoxChooseSound = 4;
constexpr int32_t kToolBoxBackSound = 56;

class TOOLBOXOBJ : public PANELOBJ {
public:
    TOOLBOXOBJ() = default;
    ~TOOLBOXOBJ() override;

    int Open(PLAYEROBJ* player) override;
    int Close() override;
    void Activate() override;
    int Process() override;

    // The list's callback: forwards to OnListItem; always 0.
    static int32_t ListCallback(intptr_t toolBox, BUTTONEVENT* event);

    uint32_t IsChosen() const { return chosen; }
    uint32_t GetChosenKind() const { return chosenKind; }
    uint32_t GetPage() const { return page; }
    uint32_t GetLastPage() const { return lastPage; }
    uint32_t HasPreviousPage() const { return previousPage; }
    uint32_t HasNextPage() const { return nextPage; }
    uint32_t GetCursorRow() const { return cursorRow; }
    uint32_t GetSelected() const { return selected; }
    uint32_t GetStep() const { return step; }
    const TOOLBOXROW& GetRow(uint32_t i) const { return rows[i]; }
    BUTTONPANELOBJ* GetList() const { return listPanel; }
    IMAGE* GetConfirmPicture() const { return confirmPicture; }

private:
    void Browse();
    // The frame of the confirmation; true when the box closes with its
    // choice.
    bool Confirm();
    int32_t OnListItem(BUTTONEVENT* event);
    void DrawRow(IMAGE* target, bool focused);
    // The selected row when it holds a kind shown with a cost.
    const TOOLBOXROW* SelectedRow() const;
    void ShowConfirm(int shown);
    void FreeRows();

    BUTTONPANELOBJ* listPanel = nullptr;
    uint32_t previousPage = 0;
    uint32_t nextPage = 0;
    uint32_t page = 0;
    uint32_t lastPage = 0;
    uint32_t cursorRow = 0;
    uint32_t selected = 0;
    TOOLBOXROW rows[kToolKindCount];
    uint32_t step = 0;
    IMAGE* confirmPicture = nullptr;
    uint32_t chosen = 0;
    uint32_t chosenKind = 0;
};
