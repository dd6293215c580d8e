// The modal windows of the board: the choice layouts and frames the speech
// and question windows use, and the one frame loop they all run. A window
// is made, shown at its place, typed and run until it is answered (or, for
// a speech window of a computer player or the heroine, until it has stood
// long enough and the voice has stopped), then deleted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Panels/Buttons.h"
#include "Panels/MessageWindow.h"

class ARCHIVEOBJ;
class CONTROLLEROBJ;
class PLAYEROBJ;

// Display slot of every board window.
constexpr int32_t kWindowLayer = 60;
// Window text colours.
constexpr uint32_t kWindowInk = 0x5977;
constexpr uint32_t kWindowShadow = 0x80007B3F;
// Sounds of the windows.
constexpr int32_t kWindowChooseSound = 12;
constexpr int32_t kWindowMoveSound = 13;
constexpr int32_t kAskSound = 16;
constexpr int32_t kGoodsInfoSound = 23;
constexpr int32_t kYesSound = 24;
constexpr int32_t kNoSound = 25;
// The narrator's voice, and the voice sets.
constexpr int32_t kNarratorVoice = 4;
constexpr int32_t kVoiceLines = 0;
constexpr int32_t kVoiceNarration = 1;
// Steps a speech window stands once its text is whole, by who answers it.
constexpr int32_t kComputerStandSteps = 50;
constexpr int32_t kHeroineStandSteps = 200;
constexpr int32_t kDateLineStandSteps = 400;

// The frame and text box of a window.
struct WINDOWFRAME {
    int32_t sprite;  // sequence of the interface pack
    TEXTRECT rect;
};

// The frame families; Left for layout modes 0, 3, 5 and 8, Right for 1, 2
// and 6.
enum class FrameKind { Speech, Wide, Talk };
WINDOWFRAME FrameFor(FrameKind kind, uint32_t layoutMode);
constexpr WINDOWFRAME kEventFrame{0, {53, 22, 286, 104}};

// The choices of a window: the records and their picture animations.
struct CHOICES {
    std::vector<BUTTON> buttons;
    std::vector<BUTTONANIM> animations;
    int32_t firstSelected = 0;
};
// A button at (x, y) of the window picture, drawn there; its marked picture
// is its normal one, no hint.
BUTTON ChoiceButton(int32_t x, int32_t y, int32_t width, int32_t height, int32_t normal, int32_t selected);
// The animation that cycles first..last with a delay of 3.
BUTTONANIM ChoiceAnimation(int32_t first, int32_t last);
CHOICES OneChoice(int32_t x, int32_t y);  // the continue marker
CHOICES YesNoChoices();

// A voice to start with the window; character -1 for none.
struct WINDOWVOICE {
    int32_t character = -1;
    int32_t set = kVoiceLines;
    int32_t clip = 0;
};

struct WINDOWCALL {
    WINDOWFRAME frame;
    CHOICES choices;
    std::string text;
    int32_t x = 0;
    int32_t y = 0;
    int32_t layer = kWindowLayer;
    WINDOWVOICE voice;
    int32_t speed = 0;
    // The yes/no windows keep the panels' own choose sound.
    bool ownChooseSound = true;
    int32_t chooseSound = kWindowChooseSound;
    // Steps the window stands once its text is whole before it closes by
    // itself (when the voice has stopped); -1 waits for an answer.
    int32_t standSteps = -1;
    // The answer when the program quits while the window is open.
    int32_t quitResult = 0;
};

// The stand of a speech window for its receiver: computer players and the
// heroine close their windows themselves, a human answers.
int32_t SpeechStandSteps(const PLAYEROBJ* receiver, int32_t heroineSteps);
// The voice character of a character id: the heroines speak (0-3), the
// boys do not (-1).
int32_t VoiceCharacterOf(uint32_t characterId);
// Plays a voice clip; a voice character outside 0-4 (a boy's, say) plays
// nothing.
void StartVoice(const WINDOWVOICE& voice);

// Makes the window, shows it, runs the loop and deletes it; the chosen
// button's index (0 when the window closed itself), or quitResult.
int32_t RunWindow(PLAYEROBJ* receiver, WINDOWCALL call);
// The same answered with a controller of no character (the album's).
int32_t RunWindow(CONTROLLEROBJ* controller, WINDOWCALL call);
// Makes and shows the window of a call for a caller that runs it itself.
MESSAGEWINDOWOBJ* OpenWindow(PLAYEROBJ* receiver, const WINDOWCALL& call);
MESSAGEWINDOWOBJ* OpenWindow(CONTROLLEROBJ* controller, const WINDOWCALL& call);

// Entry of a string pack as text; empty when the pack or entry is missing.
std::string PackText(int32_t stringPack, int32_t entry);
// Line id n of a string pack (entry n - 1); false when it is missing.
bool LineText(int32_t stringPack, uint32_t lineId, std::string& text);
