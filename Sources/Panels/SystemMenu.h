// The system menu: the panel a human player opens from his turn (button 2
// on the command menu). Four entries, save, load, options and quit; each of
// the first three opens a page, a button panel drawn on the panel's
// picture: the five slots a player saves into, the six slots a game loads
// from (slot 5 the automatic save), and the options (game speed, text
// speed, the wave and CD line levels on sliders, voice, the turn time
// limit), which are game-wide values kept with every save. The menu reads
// its owner's controller, which the turn loop polls.
#pragma once

#include <cstdint>

#include "Panels/Buttons.h"
#include "Panels/Panel.h"

class SLIDEROBJ;

// Display slots of the opening, the panel's picture and the cursor bar.
constexpr int32_t kSystemMenuOpeningSlot = 8;
constexpr int32_t kSystemMenuPictureSlot = 9;
constexpr int32_t kSystemMenuCursorSlot = 37;
// The opening of seat i is sequence 13 + i of the interface pack.
constexpr int32_t kSystemMenuOpening = 13;

// The menu states.
constexpr int32_t MENU_MAIN = 0;
constexpr int32_t MENU_DRAW = 1;
constexpr int32_t MENU_OPENOPTIONS = 2;
constexpr int32_t MENU_OPTIONS = 3;
constexpr int32_t MENU_OPENSAVE = 4;
constexpr int32_t MENU_SAVE = 5;
constexpr int32_t MENU_OPENLOAD = 6;
constexpr int32_t MENU_LOAD = 7;
constexpr int32_t MENU_QUIT = 8;
// The entries, in cursor order.
constexpr uint32_t kMenuEntries = 4;
constexpr int32_t kMenuCursorX = 65;
constexpr int32_t kMenuCursorY[kMenuEntries] = {213, 259, 304, 350};

// Slots: row x 2 + column; 0-4 are saved into, slot 5 only loaded.
constexpr uint32_t kMenuSlots = 6;
constexpr uint32_t kMenuSaveSlots = 5;
constexpr int32_t kSlotLabelWidth = 121;
constexpr int32_t kSlotLabelHeight = 92;
constexpr int32_t kSlotListX = 129;
constexpr int32_t kSlotListY = 110;
// Pictures of the sprite pack 2: the labels, highlighted on the load page,
// highlighted on the save page, and normal.
constexpr uint32_t kLoadLabelPictures = 369;
constexpr uint32_t kSaveLabelPictures = 977;
constexpr uint32_t kNormalLabelPictures = 375;

// The wave and CD line levels: slider value = level x 92, in steps of 10.
constexpr uint32_t kVolumeMaximum = 92;
constexpr uint32_t kVolumeStep = 10;
constexpr uint32_t kWaveSlider = 0;
constexpr uint32_t kCdSlider = 1;

// The rows of the options page, in button order.
struct OPTIONROW {
    int32_t y;
    int32_t toggle;  // index into the two-state options, -1 for a slider
    uint32_t label;  // entry of string pack 0
};
constexpr uint32_t kOptionRows = 6;
constexpr OPTIONROW kOptionRowTable[kOptionRows] = {{140, 0, 89}, {180, 1, 90}, {220, -1, 91},
                                                    {260, -1, 92}, {300, 2, 93}, {340, 3, 297}};
// The row of a two-state option (0 game speed, 1 text speed, 2 voice, 3
// turn time limit).
constexpr int32_t OptionRowY(uint32_t toggle)
{
    for (const OPTIONROW& row : kOptionRowTable)
        if (row.toggle == static_cast<int32_t>(toggle))
            return row.y;
    return 0;
}
// The two-state options' pictures: left lit, left unlit, right lit, right
// unlit; the left choice at x 275, the right one at x 315.
constexpr uint32_t kToggles = 4;
constexpr uint32_t kTogglePictures[kToggles][4] = {
    {243, 242, 247, 246}, {256, 255, 260, 259}, {266, 265, 264, 263}, {973, 972, 975, 974}};

// The labels of the six slots and the slot list they are shown in.
struct SAVESLOTLABELS {
    IMAGE* loadLabels[kMenuSlots] = {};
    IMAGE* saveLabels[kMenuSlots] = {};
    IMAGE* normalLabels[kMenuSlots] = {};
    IMAGE* slotList = nullptr;  // 300 x 280: the normal labels at (column x 121, row x 92)
    IMAGE* slotListWork = nullptr;
    int32_t occupied[kMenuSlots] = {};  // the slot's file exists
};

class SYSTEMMENUPANELOBJ : public PANELOBJ {
public:
    SYSTEMMENUPANELOBJ() = default;
    ~SYSTEMMENUPANELOBJ() override;

    // The picture (slot 9, below the screen), the owner's opening (slot 8),
    // the hidden cursor bar, the option pictures, the line levels, the two
    // sliders and the slot labels; menu state 1, cursor 0; 1.
    int Open(PLAYEROBJ* player) override;
    // Everything Open made goes, then the base Close; 1.
    int Close() override;
    // One frame of the menu by its state; 1 to close.
    int Process() override;

    // The main menu: the cursor bar on the entry and its preview.
    void DrawMainMenu();
    // The options on the panel's picture; the preview (page closed) shows
    // the sliders' tracks and knobs too.
    void DrawOptions(bool pageOpen);
    void OpenOptionsPage();
    void RunOptionsPage();
    void OpenSavePage();
    void RunSavePage();
    void OpenLoadPage();
    // 1 when a slot was chosen (the menu closes).
    int RunLoadPage();

    // The pages' button callbacks; the argument is the menu.
    static int32_t OnSaveSlot(intptr_t menu, BUTTONEVENT* event);
    static int32_t OnLoadSlot(intptr_t menu, BUTTONEVENT* event);
    static int32_t OnSpeed(intptr_t menu, BUTTONEVENT* event);
    static int32_t OnTextSpeed(intptr_t menu, BUTTONEVENT* event);
    static int32_t OnVoice(intptr_t menu, BUTTONEVENT* event);
    static int32_t OnTimeLimit(intptr_t menu, BUTTONEVENT* event);
    // The sliders' change callback.
    static int32_t OnVolume(uint32_t id, int32_t code, intptr_t menu);

    int32_t GetMenuState() const { return menuState; }
    uint32_t GetMenuCursor() const { return menuCursor; }
    uint32_t GetLoadCursor() const { return loadCursor; }
    uint32_t GetSaveCursor() const { return saveCursor; }
    // 0 options, 1 save, 2 load; null while that page is not built.
    BUTTONPANELOBJ* GetPage(int page) const { return page >= 0 && page < 3 ? pages[page] : nullptr; }
    SLIDEROBJ* GetSlider(uint32_t id) const { return id < 2 ? sliders[id] : nullptr; }
    bool IsLineFound(uint32_t id) const { return id < 2 && lineFound[id]; }
    IMAGE* GetCursorBar() const { return cursorBar; }
    const SAVESLOTLABELS& GetLabels() const { return labels; }

    friend void BuildSaveSlotLabels(SYSTEMMENUPANELOBJ* menu);
    friend void RefreshSaveSlotLabels(SYSTEMMENUPANELOBJ* menu);

private:
    enum { kOptionsPage, kSavePage, kLoadPage };
    // A page's button 2 leaves it: sound 56, its hint hidden, state 1.
    bool LeavePage(int page);
    void FreeAll();
    void DeletePage(int page);
    BUTTONPANELOBJ* MakeSlotPage(int page, BUTTONCALLBACK callback, int32_t moveSound);
    // A frame of the page's buttons, unless a button is held.
    void UpdatePage(int page);
    // The slot choosers and the toggles.
    int32_t OnSlot(bool savePage, const BUTTONEVENT& event);
    int32_t OnToggle(uint32_t toggle, const BUTTONEVENT& event);
    // Draws the two choices of a two-state option by its state.
    void DrawToggle(uint32_t toggle, IMAGE* target);
    void ShowCursorBar(bool shown);

    BUTTONPANELOBJ* pages[3] = {};
    SLIDEROBJ* sliders[2] = {};
    uint32_t loadCursor = 0;
    uint32_t saveCursor = 0;
    SAVESLOTLABELS labels;
    IMAGE* toggles[kToggles][4] = {};
    IMAGE* rowBar = nullptr;
    IMAGE* track = nullptr;
    IMAGE* knob = nullptr;
    IMAGE* pageFrame = nullptr;
    IMAGE* slotMarker = nullptr;
    bool lineFound[2] = {};
    int32_t menuState = MENU_DRAW;
    uint32_t menuCursor = 0;
    IMAGE* cursorBar = nullptr;
    IMAGE* cleanPicture = nullptr;
    int32_t lastSelected = 0;
    // The controller's bits as read at the start of Process.
    uint32_t heldButtons = 0;
    uint32_t newButtons = 0;
    uint32_t newDirections = 0;
};

// Makes the eighteen label pictures and the slot list again and labels
// every slot by its file's header: the saved date and the file's time, or
// "EMPTY", or "Incorrect save ver.".
void BuildSaveSlotLabels(SYSTEMMENUPANELOBJ* menu);
// The panel's picture cleared, every slot labelled again and the slot list
// drawn onto the picture at (129, 110): the preview of save and load.
void RefreshSaveSlotLabels(SYSTEMMENUPANELOBJ* menu);
