// Buttons and hints: every menu of the game is a set of buttons drawn on a
// picture and driven by one input controller. The direction bits move the
// selection from button to button, button 1 chooses, and a hint pops up
// beside the selected button after a pause.
//
// Three classes build on one another, each holding the previous one as its
// first part, none with virtual operations: HINTOBJ (the hint picture and the
// two sounds), BUTTONLISTOBJ (the records, the selection and the result code)
// and BUTTONPANELOBJ (the controller, the background copy, the animations,
// the neighbour table and the per-frame input). No file stores these
// records: the hint text, the callback and the pictures are pointer-sized.
#pragma once

#include <cstdint>
#include <vector>

class ARCHIVEOBJ;
class CONTROLLEROBJ;
struct IMAGE;
struct BUTTONEVENT;

// A button callback: (argument, event), answering an integer (code 2: 0
// keeps the input for the button).
using BUTTONCALLBACK = int32_t (*)(intptr_t argument, BUTTONEVENT* event);

// Bit 31 of a button's x: the button is disabled (skipped by navigation).
constexpr int32_t kButtonDisabled = INT32_MIN;

// A hint is 0 (none), an entry of string pack 0 made with HintEntry, or a
// pointer to a double-byte text.
constexpr uintptr_t kHintEntryBit = uintptr_t(1) << 31;
constexpr uintptr_t HintEntry(uint32_t entry)
{
    return kHintEntryBit | (entry & 0x7FFFFFFF);
}
inline uintptr_t HintText(const char* text)
{
    return reinterpret_cast<uintptr_t>(text);
}
// True for a hint naming an entry: bit 31 set and nothing above it.
constexpr bool IsHintEntry(uintptr_t hint)
{
    return (hint & ~uintptr_t(0x7FFFFFFF)) == kHintEntryBit;
}

struct BUTTON {
    int32_t x;  // hit rectangle in screen coordinates; bit 31 = disabled
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t drawX;  // where the pictures go on the target picture
    int32_t drawY;
    int32_t markedPicture;  // picture numbers of the picture pack; -1 none
    int32_t normalPicture;
    int32_t selectedPicture;
    int32_t marked;  // 0 or 1
    uintptr_t hint;
    BUTTONCALLBACK callback;  // null = none
    intptr_t argument;        // handed back to the callback
};

// Event codes handed to a callback.
constexpr int32_t BUTTON_CHOSEN = 1;
constexpr int32_t BUTTON_DIRECTION = 2;
constexpr int32_t BUTTON_SELECTED = 3;
constexpr int32_t BUTTON_DESELECTED = 4;
constexpr int32_t BUTTON_DRAWN_MARKED = 5;
constexpr int32_t BUTTON_DRAWN_NORMAL = 6;
constexpr int32_t BUTTON_DRAWN_SELECTED = 7;

// Fields an event does not fill are zero.
struct BUTTONEVENT {
    int32_t zero;
    uint32_t heldDirections;
    uint32_t newDirections;
    int32_t drawX;
    int32_t drawY;
    uint32_t heldButtons;
    uint32_t newButtons;
    int32_t code;
    IMAGE* target;
};

// The picture animation of one button while it is selected.
struct BUTTONANIM {
    int32_t first;
    int32_t last;
    int32_t current;
    int32_t delay;
    int32_t countdown;
};

// The buttons reached by up, down, left and right; -1 none.
struct BUTTONNEIGHBOURS {
    int32_t up;
    int32_t down;
    int32_t left;
    int32_t right;
};

// The result code of a frame in which a button was chosen.
constexpr int32_t BUTTON_RESULT_CHOSEN = 4;

struct BUTTONRESULT {
    int32_t selected;
    int32_t zero1;
    int32_t code;  // 4 in the frame a button was chosen, else 0
    int32_t zero3;
    int32_t zero4;
    int32_t zero5;
    int32_t zero6;
    uint32_t newDirections;  // left as it was when the panel has no controller
};

// Display slot of the hint picture.
constexpr int32_t kHintSlot = 76;
// Hint colours: ink 0x0D26 in the low 16 bits on background 0x7396.
constexpr uint32_t kHintColours = 0x73960D26;
constexpr int32_t kDefaultChooseSound = 82;
constexpr int32_t kDefaultMoveSound = 76;
// Ticks from a new selection to its hint, and how long a hint stays.
constexpr uint32_t kHintDelayTicks = 18;
constexpr uint32_t kHintShowTicks = 432;

class HINTOBJ {
public:
    HINTOBJ() = default;
    ~HINTOBJ();
    HINTOBJ(const HINTOBJ&) = delete;
    HINTOBJ& operator=(const HINTOBJ&) = delete;

    // Removes a shown hint, then shows the new one (unless it is 0) near
    // (x, y): 30 pixels below y, or 30 above it when it would leave the
    // screen, and moved left to stay on it.
    void ShowHint(uintptr_t hint, int32_t x, int32_t y);
    void HideHint();
    void SetChooseSound(int32_t sound) { chooseSound = sound; }
    void SetMoveSound(int32_t sound) { moveSound = sound; }

    IMAGE* GetHintPicture() const { return hintPicture; }
    int32_t GetChooseSound() const { return chooseSound; }
    int32_t GetMoveSound() const { return moveSound; }

protected:
    ARCHIVEOBJ* picturePack = nullptr;
    IMAGE* hintPicture = nullptr;
    uint32_t hintShowTime = 0;  // tick at which the hint is shown; 0 none pending
    uint32_t hintHideTime = 0;  // tick at which the shown hint goes; 0 none
    uint32_t hintColours = kHintColours;
    int32_t chooseSound = kDefaultChooseSound;
    int32_t moveSound = kDefaultMoveSound;
};

class BUTTONLISTOBJ : public HINTOBJ {
public:
    // Copies the records; none selected; a null target means gBackCanvas.
    BUTTONLISTOBJ(uint32_t count, const BUTTON* records, ARCHIVEOBJ* pack, IMAGE* target);

    // Replaces the records; none selected, no hint pending.
    void SetButtons(uint32_t count, const BUTTON* records);
    // On clears the disabled bit, off sets it; a bad index is ignored.
    void EnableButton(uint32_t index, int32_t on);
    // The new look shows at the next redraw; a bad index is ignored.
    void SetMarked(uint32_t index, int32_t on);

    uint32_t GetCount() const { return static_cast<uint32_t>(buttons.size()); }
    const BUTTON& GetButton(uint32_t index) const { return buttons[index]; }
    int32_t GetSelected() const { return selected; }
    int32_t GetResultCode() const { return resultCode; }
    IMAGE* GetTarget() const { return target; }
    static bool IsEnabled(const BUTTON& b) { return (b.x & kButtonDisabled) == 0; }

protected:
    std::vector<BUTTON> buttons;
    int32_t selected = -1;
    int32_t resultCode = 0;
    IMAGE* target = nullptr;
};

class BUTTONPANELOBJ : public BUTTONLISTOBJ {
public:
    // The records' hit rectangles are taken relative to the background and
    // moved to its position; the background (may be null) becomes the target
    // picture and a clean copy of it is kept. The hint of the first selected
    // button is pending.
    BUTTONPANELOBJ(uint32_t count, const BUTTON* records, int32_t firstSelected, CONTROLLEROBJ* controller,
                   ARCHIVEOBJ* pack, IMAGE* background);
    ~BUTTONPANELOBJ();

    // Bit 0: the object is deleted (it must have been made with new).
    void Delete(uint32_t flags);

    // A controller given (here or when the panel is made) is settled: the
    // panel answers only to presses made after it has it.
    void SetController(CONTROLLEROBJ* c);
    CONTROLLEROBJ* GetController() const { return controller; }
    // One frame: the animations, the input, the result; the selected index.
    int32_t Update(BUTTONRESULT* result);
    // The background copy, then every button with its picture.
    void Redraw();
    // Clears the marks, selects the index, restarts the hint and redraws.
    void Select(int32_t index);
    // Hit rectangles again from the records as given plus the target
    // picture's position.
    void Reposition();
    void SetCallback(uint32_t index, BUTTONCALLBACK callback, intptr_t argument);
    int SetAnimations(uint32_t count, const BUTTONANIM* records);
    void SetNeighbours(uint32_t count, const BUTTONNEIGHBOURS* records);
    void SetNeighbour(uint32_t index, const BUTTONNEIGHBOURS& record);

    const BUTTONANIM* GetAnimation(uint32_t index) const
    {
        return index < animations.size() ? &animations[index] : nullptr;
    }

protected:
    // Draws each button as the animation shows it, stepping the selected
    // one's frames (the caller has put the clean picture down first).
    void DrawAnimatedButtons();
    // The two halves of it: the step notes the picture each button shows
    // this frame; the draw puts the noted pictures down. A window drawn
    // only when read steps every frame and draws when it is read.
    void StepAnimatedButtons();
    void DrawNotedButtons();
    // The per-frame input; the selected index.
    int32_t HandleInput();
    // The selected button's hint: 20 pixels above the button, unless a hint
    // there would cover another entry of the panel; then beside the entries.
    void ShowSelectedHint();
    void AnimatePictures();
    // Draws picture n of the pack at (x, y) of the target; -1 draws nothing.
    void DrawPicture(int32_t n, int32_t x, int32_t y);
    int32_t Notify(uint32_t index, int32_t code, uint32_t held = 0, uint32_t fresh = 0, uint32_t heldButtons = 0,
                   uint32_t newButtons = 0);
    // The button reached from the selected one by a newly pressed direction
    // (1, 2, 4 or 8); -1 when none.
    int32_t FindTarget(uint32_t direction) const;

    CONTROLLEROBJ* controller = nullptr;
    IMAGE* backgroundCopy = nullptr;
    std::vector<BUTTON> relative;  // the records as given
    std::vector<BUTTONANIM> animations;
    struct NOTEDPICTURE {
        int32_t picture, x, y;
    };
    std::vector<NOTEDPICTURE> noted;  // by StepAnimatedButtons
    std::vector<BUTTONNEIGHBOURS> neighbours;
    uint32_t lastNewDirections = 0;
};
