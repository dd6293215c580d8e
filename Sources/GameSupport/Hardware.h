// HARDWAREOBJ brings up, in a fixed order, everything of the engine that
// talks to the machine apart from the screen, and counts the stages that
// succeeded, so that a failure part-way or the end of the program undoes
// exactly the stages that ran, in reverse order.
#pragma once

#include <cstdint>

class HARDWAREOBJ {
public:
    HARDWAREOBJ();
    // Tests: an object whose start-up has not run, so that Init and
    // Shutdown can be called and watched one at a time. It is never ready,
    // so its destructor undoes nothing: the test calls Shutdown itself.
    struct DeferredStartUp {};
    explicit HARDWAREOBJ(DeferredStartUp) {}
    ~HARDWAREOBJ();
    HARDWAREOBJ(const HARDWAREOBJ&) = delete;
    HARDWAREOBJ& operator=(const HARDWAREOBJ&) = delete;

    int IsReady() const { return ready; }
    // 1 when every stage succeeded, 0 after the first failure.
    int Init();
    // Frees the multiply table, undoes the completed stages, last first, and
    // lets go of the input service; returns 1.
    int Shutdown();

    int32_t Stages() const { return stages; }
    // 1 when the processor has the SIMD instructions the blend routines use.
    int32_t Mmx() const { return mmx; }
    uint32_t OptionBits() const { return optionBits; }

private:
    int32_t mmx = 0;
    int32_t stages = 0;
    int32_t ready = 0;
    uint32_t optionBits = 0;
};

// Stage counter values after the sound object, the sound bank and the music.
constexpr int32_t kStageSound = 1;
constexpr int32_t kStageSoundBank = 2;
constexpr int32_t kStageMusic = 3;
// Stage counter values after the input service was taken, the mouse and
// joysticks were set up, the game timer started, the keyboard was set up and
// the palette effects started; the fonts' stage leaves 9 and is undone at 8.
constexpr int32_t kStageInput = 5;
constexpr int32_t kStageMouse = 6;
constexpr int32_t kStageGameTimer = 7;
constexpr int32_t kStageFonts = 9;
constexpr int32_t kStageKeyboard = 10;
constexpr int32_t kStagePaletteFx = 11;

// Tests only: the start-up step that leaves this counter value fails as
// though its service had refused. Only the steps that no service can be
// made to fail for real look at it: the sound object's Init (kStageSound)
// and the multiply table (kStageKeyboard). 0, the default, fails nothing.
extern int32_t gHardwareFailStep;

// The text of a message about a failed platform call: "File: <file> Line
// <line> DDErr: <description>\n", with a one-sentence description of the
// surface result code (Platform::SurfaceResult), "No error." for success
// and "Unrecognized error value." for any other code. The text is kept in
// gDDErrorText, which is returned.
constexpr int kDDErrorTextBytes = 512;
extern char gDDErrorText[kDDErrorTextBytes];
const char* GetDDErrorText(int32_t result, const char* file, int line);
