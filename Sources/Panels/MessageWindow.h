// The message window: every line a character says and every question or
// notice of the board. An animated frame opens, a text is typed into its box
// one character a frame (with in-text codes for colour, font and layout),
// and the choices are the buttons of the embedded button panel, drawn on the
// window picture and driven by the window's controller. Where each line
// breaks is decided before it is typed (FindLineBreak), so no word is begun
// on one line and moved to the next.
//
// Callers create it with the choice layout, the frame sprite and the text
// rectangle, Show it, SetText, hand it the controller and the choices'
// animations, then call Update once a frame until a choice is made (result
// code 4 and a return other than -1), and delete it.
#pragma once

#include <cstdint>
#include <string>

#include "GameSupport/TextLayout.h"
#include "Panels/Buttons.h"

class SPRITEOBJ;

// Left, top, right, bottom of the text box inside the window.
struct TEXTRECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

constexpr int32_t kMessageWindowWidth = 386;
constexpr int32_t kMessageWindowHeight = 134;
// Display slot of the window's frame sprite.
constexpr int32_t kMessageFrameSlot = 60;
// Text speeds: one character a frame, or the whole text at once.
constexpr int32_t kTextAtOnce = -1;
// Bit 31 of the shadow word: the characters get an outline.
constexpr uint32_t kTextOutlined = 0x80000000u;

class MESSAGEWINDOWOBJ : public BUTTONPANELOBJ {
public:
    // The frame sprite is sequence frameSprite of spritePack with images of
    // imagePack; it plays once and holds its last frame, in display slot 60.
    // Callers pass no background.
    MESSAGEWINDOWOBJ(uint32_t count, const BUTTON* records, int32_t firstSelected, CONTROLLEROBJ* controller,
                     ARCHIVEOBJ* spritePack, ARCHIVEOBJ* imagePack, int32_t frameSprite, const TEXTRECT& textRect,
                     ARCHIVEOBJ* picturePack, IMAGE* background = nullptr);
    ~MESSAGEWINDOWOBJ();
    MESSAGEWINDOWOBJ(const MESSAGEWINDOWOBJ&) = delete;
    MESSAGEWINDOWOBJ& operator=(const MESSAGEWINDOWOBJ&) = delete;

    // Bit 0: the window is deleted. Call this, not the panel's Delete.
    void Delete(uint32_t flags);

    // Places the window at (x, y) and waits for the frame's opening (modal
    // steps, no window messages). The first time, the window and text
    // pictures go into the first free display slots from slot and from the
    // one after it (slot -1: the first free ones).
    void Show(int32_t x, int32_t y, int32_t slot);
    // A new text (copied), typed from its start in colour with the shadow
    // word (bit 31 outline, low 16 bits its colour) at speed (-1 at once).
    // The font in force stays.
    void SetText(const char* text, uint32_t colour, uint32_t shadow, int32_t speed);
    // New choices at the window's place; the first enabled one is selected.
    void SetChoices(uint32_t count, const BUTTON* records);
    // One frame: the window redrawn and text typed; -1 while text remains,
    // then the buttons' Update.
    int32_t Update(BUTTONRESULT* result);
    // Refreshes the window picture; 1.
    int Redraw();
    // Types the next character (or the rest, while a button is held or at
    // speed -1); 1 when nothing was left to type, else 0.
    int WriteText();
    void ClearText();

    // The whole text has been typed (the cursor stands on its end).
    bool IsTextComplete() const { return cursor >= text.size(); }
    IMAGE* GetWindowPicture() const { return windowPicture; }
    IMAGE* GetTextPicture() const { return textPicture; }
    SPRITEOBJ* GetFrameSprite() const { return frameSprite; }
    uint32_t GetColour() const { return colour; }
    int32_t GetColumn() const { return column; }
    int32_t GetLine() const { return line; }
    bool IsShown() const { return shown; }

private:
    void DrawWindow();
    void DrawWindowNow();
    // Draws one character (its bytes in ch, zero-ended) at the cursor.
    void PutChar(const char* ch);
    // One step of typing: 1 when nothing more can be typed now (the end, a
    // full box), else 0 after taking one character or code.
    int TypeOne();
    // Decides where the line that starts at the cursor breaks.
    void StartLine();

    std::string text;
    size_t cursor = 0;
    TextBreak lineBreak;  // where the line being typed ends
    int32_t speed = 0;
    IMAGE* windowPicture = nullptr;
    IMAGE* windowBackground = nullptr;
    IMAGE* textPicture = nullptr;
    SPRITEOBJ* frameSprite = nullptr;
    TEXTRECT rect{};
    int32_t column = 0;
    int32_t line = 0;
    uint32_t colour = 0;
    uint32_t shadow = 0;
    uint32_t defaultColour = 0;
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    bool shown = false;
};
