/*
 * Types a text into a box and then lets the player choose among buttons. The window picture
 * carries the buttons and the text has a picture of its own, so redrawing the window each frame
 * leaves the typed characters alone. Update drives it: DrawWindow, then WriteText, and only when
 * that has nothing left to type the button panel's Update. WriteText repeats TypeOne, which reads
 * one token at the cursor and either draws it through PutChar or applies it to column, line and
 * colour.
 */
#include "Panels/MessageWindow.h"

#include <algorithm>

#include "GameSupport/Controllers.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "Panels/ModalStep.h"
#include "Panels/PanelPictures.h"

namespace {

constexpr uint32_t kTransparent = kTransparentColour;

} // namespace

MESSAGEWINDOWOBJ::MESSAGEWINDOWOBJ(uint32_t count, const BUTTON* records, int32_t firstSelected,
                                   CONTROLLEROBJ* controllerObject, ARCHIVEOBJ* spritePack, ARCHIVEOBJ* imagePack,
                                   int32_t frameSequence, const TEXTRECT& textRect, ARCHIVEOBJ* pack,
                                   IMAGE* background)
    : BUTTONPANELOBJ(count, records, firstSelected, controllerObject, pack, background), rect(textRect)
{
    // The background copy is drawn over the window picture before the
    // choices, so it is opaque: every pixel of it is the colour key.
    windowBackground = TransparentPicture(kMessageWindowWidth, kMessageWindowHeight, IMAGE_OPAQUE);
    windowPicture = TransparentPicture(kMessageWindowWidth, kMessageWindowHeight, IMAGE_KEYED);
    frameSprite = new SPRITEOBJ(spritePack, imagePack, frameSequence, gCanvas, 0);
    frameSprite->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
    if (gScreen != nullptr)
        gScreen->AddObject(kMessageFrameSlot, frameSprite, SLOT_TICK_FIRST);
    // The button panel draws on the window picture from here on.
    target = windowPicture;
    boxWidth = rect.right - rect.left;
    boxHeight = rect.bottom - rect.top;
    textPicture = TransparentPicture(boxWidth, boxHeight, IMAGE_KEYED);
}

MESSAGEWINDOWOBJ::~MESSAGEWINDOWOBJ()
{
    // The screen lets go of the pictures and the frame before they are freed; the first two are
    // registered only once shown is set.
    if (gScreen != nullptr) {
        if (shown) {
            gScreen->RemoveObject(windowPicture);
            gScreen->RemoveObject(textPicture);
        }
        gScreen->RemoveObject(frameSprite);
    }
    // Each picture once; the panel part frees its own copies after this.
    // The window's picture first: a draw of it still due reads the others.
    FreeImage(windowPicture);
    FreeImage(windowBackground);
    FreeImage(textPicture);
    delete frameSprite;
    // The base destructor runs after this and must not find the freed window picture.
    target = nullptr;
}

void MESSAGEWINDOWOBJ::Delete(uint32_t flags)
{
    if ((flags & 1) != 0)
        delete this;
}

void MESSAGEWINDOWOBJ::Show(int32_t x, int32_t y, int32_t slot)
{
    frameSprite->SetPos(x, y);
    if (windowPicture != nullptr) {
        windowPicture->x = static_cast<int16_t>(x);
        windowPicture->y = static_cast<int16_t>(y);
    }
    if (textPicture != nullptr) {
        textPicture->x = static_cast<int16_t>(x + rect.left);
        textPicture->y = static_cast<int16_t>(y + rect.top);
    }
    // The pictures are registered after the wait, so window and text do not appear over a frame
    // that is still opening. The result is not looked at: if the wait reaches its bound, the
    // window comes up all the same.
    WaitSpriteEnd(frameSprite);
    // Later calls only move the window; adding the pictures again would give them second slots.
    if (!shown && gScreen != nullptr) {
        if (slot < 0) {
            gScreen->AddObject(-1, windowPicture, SLOT_SHOWN);
            gScreen->AddObject(-1, textPicture, SLOT_SHOWN);
        } else {
            gScreen->AddObjectFrom(slot, windowPicture, SLOT_SHOWN);
            gScreen->AddObjectFrom(slot + 1, textPicture, SLOT_SHOWN);
        }
        shown = true;
    }
    Reposition();
    BUTTONPANELOBJ::Redraw();
}

void MESSAGEWINDOWOBJ::ClearText()
{
    if (textPicture == nullptr)
        return;
    FillImage(textPicture, kTransparent);
    UpdateImageCopy(textPicture);
}

void MESSAGEWINDOWOBJ::SetText(const char* newText, uint32_t newColour, uint32_t newShadow, int32_t newSpeed)
{
    ClearText();
    text.assign(newText != nullptr ? newText : "", newText != nullptr ? StrLenDbcs(newText) : 0);
    cursor = 0;
    colour = defaultColour = newColour;
    shadow = newShadow;
    speed = newSpeed;
    column = 0;
    line = 0;
    // Comes last, because the break is worked out from the new text, cursor and column.
    StartLine();
}

void MESSAGEWINDOWOBJ::SetChoices(uint32_t count, const BUTTON* records)
{
    SetButtons(count, records);
    // Copied before Reposition, so that relative holds the records as SetButtons left them.
    relative = buttons;
    Reposition();
    // A window with nothing selected could never be answered.
    for (uint32_t i = 0; i < buttons.size(); ++i)
        if (IsEnabled(buttons[i])) {
            selected = static_cast<int32_t>(i);
            break;
        }
    // The opaque background wipes the old choices off the picture before the new ones are drawn.
    if (windowPicture != nullptr && windowBackground != nullptr)
        DrawWholeImage(windowPicture, windowBackground);
    BUTTONPANELOBJ::Redraw();
}

void MESSAGEWINDOWOBJ::DrawWindow()
{
    if (windowPicture == nullptr || windowBackground == nullptr)
        return;
    // The buttons' animations step every frame; in a frame nobody sees the
    // picture is drawn, with the buttons as this frame shows them, when
    // something reads it.
    if (!animations.empty())
        StepAnimatedButtons();
    if (FrameUnseen()) {
        DrawWhenRead(windowPicture, [](void* window) { static_cast<MESSAGEWINDOWOBJ*>(window)->DrawWindowNow(); },
                     this);
        return;
    }
    DrawWindowNow();
}

// Runs directly from DrawWindow or later as its callback. It does not step the animations, so a
// late draw cannot advance them a second time.
void MESSAGEWINDOWOBJ::DrawWindowNow()
{
    DrawnNow(windowPicture);
    DrawWholeImage(windowPicture, windowBackground);
    if (!animations.empty())
        DrawNotedButtons();
    UpdateImageCopy(windowPicture);
}

int MESSAGEWINDOWOBJ::Redraw()
{
    DrawWindow();
    return 1;
}

int32_t MESSAGEWINDOWOBJ::Update(BUTTONRESULT* result)
{
    DrawWindow();
    // While text is being typed the buttons are not updated, so a press that hurries the text does
    // not also pick a choice.
    if (WriteText() == 0)
        return -1;
    return BUTTONPANELOBJ::Update(result);
}

void MESSAGEWINDOWOBJ::PutChar(const char* ch)
{
    const int32_t width = GetTextWidth(ch);
    if (textPicture != nullptr && width > 0) {
        const bool outlined = (shadow & kTextOutlined) != 0;
        // An outlined character is shifted by one pixel each way, which leaves room for the
        // outline at the box's left and top edges.
        BLITRECT at{0, 0, static_cast<int16_t>(column + (outlined ? 1 : 0)),
                    static_cast<int16_t>(line * kTextLineHeight + (outlined ? 1 : 0)), 0, 0};
        // The outline goes down first and the character over it in its own colour.
        IMAGE* glyph = outlined ? KeptCharPicture(ch, shadow & 0xFFFF) : nullptr;
        if (glyph != nullptr) {
            at.width = glyph->width;
            at.height = glyph->height;
            DrawImageOutlined(glyph, textPicture, &at, 1);
        }
        if ((glyph = KeptCharPicture(ch, colour)) != nullptr) {
            at.width = glyph->width;
            at.height = glyph->height;
            DrawImage(glyph, textPicture, &at);
        }
        UpdateImageCopy(textPicture);
    }
    // Advances even when no picture was drawn, so the column stays in step with the widths the
    // text was measured by.
    column += width;
}

void MESSAGEWINDOWOBJ::StartLine()
{
    // Lines end 16 pixels short of the box: a box 200 wide breaks at 184. TypeOne uses the same
    // limit, and the two must agree.
    lineBreak = FindLineBreak(text.data(), text.size(), cursor, column, boxWidth - 16, true);
}

int MESSAGEWINDOWOBJ::TypeOne()
{
    if (cursor >= text.size())
        return 1;
    // A full box stops the typing with the cursor still inside the text, so WriteText reports the
    // end while IsTextComplete stays false.
    if (line * kTextLineHeight == boxHeight && column >= boxWidth - 16)
        return 1;
    const TextToken t = ReadTextToken(text.data() + cursor, text.size() - cursor, true);
    switch (t.code) {
    case TextCode::End:
        // A code or a double-byte character cut by the end of the text ends
        // it: nothing past the end is read.
        cursor = text.size();
        return 1;
    case TextCode::LineFeed:
        // A line feed moves down only while the current line starts inside the box; NewLine moves
        // down regardless.
        if (line * kTextLineHeight < boxHeight)
            ++line;
        column = 0;
        break;
    case TextCode::NewLine:
        column = 0;
        ++line;
        break;
    case TextCode::Char: {
        const char ch[3] = {t.ch[0], t.charLength == 2 ? t.ch[1] : '\0', '\0'};
        PutChar(ch);
        break;
    }
    default:
        ApplyTextCode(t, column, colour, defaultColour, boxWidth - 16);
        break;
    }
    cursor += t.length;
    bool lineStart = EndsLine(t.code);
    // The line was broken before it was typed: its end starts the next one.
    if (cursor == lineBreak.end) {
        cursor = lineBreak.next;
        column = 0;
        ++line;
        lineStart = true;
    }
    // The break just used is spent; the next one is worked out from the new cursor and column.
    if (lineStart)
        StartLine();
    return 0;
}

int MESSAGEWINDOWOBJ::WriteText()
{
    // One step is taken in each frame whatever the speed, and a code counts as a step just as a
    // character does.
    if (cursor >= text.size() || TypeOne() != 0)
        return 1;
    for (;;) {
        const bool held = controller != nullptr && controller->GetButtons() != 0;
        if ((!held && speed != kTextAtOnce) || cursor >= text.size())
            return 0;
        // Answers 0 even when this finishes the text, so the buttons get their first Update in the
        // next frame.
        if (TypeOne() != 0)
            return 0;
    }
}
