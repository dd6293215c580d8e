#include "GameSupport/Hardware.h"

#include "GameSupport/CdAudio.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/PaletteFx.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Timer.h"
#include "Platform/Surfaces.h"

#include <cstdio>
#include <string>

// The stages and the counter value each one leaves behind:
//   1 sound object, 2 sound bank, 3 music, 5 input devices, 6 mouse and
//   joysticks, 7 game timer, 9 fonts, 10 keyboard, 11 palette effects.
// Stages whose services this build does not have yet leave the counter
// where the table puts it, so the values, and with them the undo order,
// stay those of the full engine.

int32_t gHardwareFailStep = 0;

namespace {

// Whether a test asks the step that leaves this counter value to fail.
bool Refused(int32_t step)
{
    return gHardwareFailStep == step;
}

void ShowError(const std::string& text, Platform::MessageIcon icon = Platform::MessageIcon::Warning)
{
    gPlatform->GetDialogs().MessageBox("ERROR", text, icon);
}

} // namespace

HARDWAREOBJ::HARDWAREOBJ()
{
#if defined(__x86_64__) || defined(__i386__)
    mmx = __builtin_cpu_supports("sse2") ? 1 : 0;
#endif
    if (Init() == 0)
        Shutdown();
    else
        ready = 1;
}

HARDWAREOBJ::~HARDWAREOBJ()
{
    if (ready)
        Shutdown();
    ready = 0;
}

int HARDWAREOBJ::Init()
{
    gSound = new SOUNDOBJ();
    if (Refused(kStageSound) || gSound->Init() != 0) {
        // Not yet a stage, so the undo would not delete it.
        delete gSound;
        gSound = nullptr;
        return 0;
    }
    stages = kStageSound;
    if (gSound->OpenBank("sfx.dat", kSoundBankCacheBytes) == 0) {
        ShowError("Error in reading SFX.DAT", Platform::MessageIcon::None);
        return 0;
    }
    stages = kStageSoundBank;
    OpenMusic(0);  // no music does not stop the start-up
    stages = kStageMusic;

    // The input service is always there; the counter passes 4.
    gDirectInput = gPlatform != nullptr ? &gPlatform->GetInput() : nullptr;
    stages = kStageInput;
    if (InitMouse() == 0) {
        ShowError("Mouse initialization failed!");
        return 0;
    }
    ProbeJoysticks();
    stages = kStageMouse;

    BuildSineTables();
    StartGameTimer();  // a timer that cannot start says so and does not stop the start-up
    stages = kStageGameTimer;
    // The counter passes 8, whose undo frees the fonts. Text is drawn on
    // every screen, so fonts that cannot be read stop the start-up; they
    // keep nothing then.
    if (LoadFonts() == 0) {
        ShowError("Error in reading the fonts: " + FontError() + ".");
        return 0;
    }
    stages = kStageFonts;
    // The table is freed by the shutdown before the stages are undone.
    if (Refused(kStageKeyboard) || BuildMultiplyTable() == 0) {
        ShowError("Error in building the multiply table: not enough memory.");
        return 0;
    }
    InitKeyboard();
    stages = kStageKeyboard;
    StartPaletteFx();
    SetFadeSpeed(1);
    SetPaletteMask(0, 255, 0);
    stages = kStagePaletteFx;
    return 1;
}

int HARDWAREOBJ::Shutdown()
{
    FreeMultiplyTable();
    while (stages > 0) {
        switch (stages) {
        case kStageSound:
            delete gSound;  // the bank with it
            gSound = nullptr;
            break;
        case kStageMusic:
            CloseMusic();
            break;
        case kStageMouse:
            ShutdownMouse();
            break;
        case kStageGameTimer:
            StopGameTimer();
            break;
        case kStageFonts - 1:
            FreeFonts();
            break;
        case kStageKeyboard:
            ShutdownKeyboard();
            break;
        case kStagePaletteFx:
            StopPaletteFx();
            break;
        default:
            break;
        }
        --stages;
    }
    gDirectInput = nullptr;  // the input service is let go after the stages
    return 1;
}

char gDDErrorText[kDDErrorTextBytes] = {};

namespace {

struct ResultText {
    Platform::SurfaceResult result;
    const char* text;
};

constexpr ResultText kResultTexts[] = {
    {Platform::SurfaceResult::Ok, "No error."},
    {Platform::SurfaceResult::Lost,
     "The surface's pixels are gone because the display took its memory back; the surface must be restored and "
     "refilled before it is used again."},
    {Platform::SurfaceResult::StillDrawing,
     "The surface is still busy with an earlier operation; the same call may be tried again in a moment."},
    {Platform::SurfaceResult::WrongMode,
     "The surface cannot be restored because the display mode has changed since it was made."},
    {Platform::SurfaceResult::Failed,
     "The operation was refused because a rectangle, the surface's state or its arguments did not allow it."},
};

} // namespace

const char* GetDDErrorText(int32_t result, const char* file, int line)
{
    const char* text = "Unrecognized error value.";
    for (const ResultText& entry : kResultTexts)
        if (static_cast<int32_t>(entry.result) == result)
            text = entry.text;
    std::snprintf(gDDErrorText, sizeof gDDErrorText, "File: %s Line %i DDErr: %s\n", file != nullptr ? file : "",
                  line, text);
    return gDDErrorText;
}
