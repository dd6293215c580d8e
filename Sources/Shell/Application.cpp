#include "Shell/Application.h"

#include <cstdio>
#include <memory>

#include "GameSupport/CdAudio.h"
#include "GameSupport/Image.h"
#include "GameSupport/Hardware.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PaletteFx.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Timer.h"
#include "Map/Map.h"
#include "Map/MapScreen.h"
#include "Platform/InstanceLock.h"
#include "Players/Brain.h"
#include "Players/Player.h"
#include "Shell/AppGlobals.h"
#include "Shell/ControllerSetup.h"
#include "Shell/GameChecks.h"
#include "Shell/DataPacks.h"
#include "Shell/DatePicture.h"
#include "Shell/DebugOverlay.h"
#include "Shell/Ending.h"
#include "Shell/GameValues.h"
#include "Shell/MainLoop.h"
#include "Shell/ModeSelDialog.h"
#include "Shell/BoardScreen.h"
#include "Shell/SaveGame.h"
#include "Shell/Screens.h"
#include "Shell/SoakReport.h"
#include "Shell/StartupOptions.h"

namespace {

constexpr int32_t kDisplaySlots = 100;

void ResetShellState()
{
    ResetStartupOptions();
    gAppActive = 0;
    gQuitRequested = 0;
    gFrameTicks = 1;
    gNextTick = 0;
    gRedrawAll = 0;
}

// Everything the start-up made, released in the shutdown's order.
struct Engine {
    std::unique_ptr<Platform::InstanceLock> instanceLock;
    std::unique_ptr<HARDWAREOBJ> hardware;
    std::unique_ptr<STATEMACHINE> screens;
};

// A start-up without the lock plays no game of its own (the load and save
// of --resave).
int StartUp(Engine& engine, std::string_view commandLine, bool lock = true)
{
    Platform::Dialogs& dialogs = gPlatform->GetDialogs();

    ResetShellState();
    ApplyCommandLineSwitches(commandLine);
    // Before the lock and the window: the form has a window of its own.
    if (HiddenCheckMatches(commandLine))
        RunModeSelDialog();
    // A player's run says nothing of its memory at the end; debugging does.
    SetMemoryTracking(gDebugMode != 0);
    ConfigureGameChecks(Platform::EnvironmentSetting("TVO_CHECK") == "1",
                        Platform::EnvironmentSetting("TVO_KEEP_SAVE_ROUND"));

    bool heldByOther = false;
    if (lock)
        engine.instanceLock = Platform::InstanceLock::Acquire(heldByOther);
    if (lock && !engine.instanceLock) {
        if (heldByOther) {
            dialogs.MessageBox("Error", "One copy of program is running");
            return 0;
        }
        std::fprintf(stderr, "Cannot make the lock file %s; a second copy will not be noticed.\n",
                     Platform::InstanceLock::LockPath().c_str());
    }

    SeedRandom(static_cast<uint32_t>(gPlatform->GetClock().WallSeconds()));
    // What only looks alive starts as every run starts it, so that a run
    // repeats in one process as in the next.
    SeedCosmetic(1);

    Platform::Video& video = gPlatform->GetVideo();
    std::string error;
    if (!video.CreateWindow(Platform::WindowSettings{kAppTitle, gFullScreen != 0, 640, 480}, error)) {
        std::fprintf(stderr, "Cannot make the window: %s\n", error.c_str());
        dialogs.MessageBox("Notice", "Error in creating window, program cannot run!", Platform::MessageIcon::Error);
        return 0;
    }
    video.ShowWindow();

    DeleteSnapshotFiles();

    engine.hardware = std::make_unique<HARDWAREOBJ>();
    if (!engine.hardware->IsReady()) {
        engine.hardware.reset();
        dialogs.MessageBox("Notice", "Error in hardware initialization, program cannot run!");
        return 0;
    }
    gPlatform->GetInput().ShowCursor(false);

    gScreen = new SCREENOBJ;
    if (gScreen->Init(kDisplaySlots, engine.hardware->OptionBits()) == 0) {
        engine.hardware.reset();
        dialogs.MessageBox("Notice", "Error in creating DirectDraw, program cannot run!");
        return 0;
    }
    gMapInvalidate = [](int32_t x, int32_t y, int32_t width, int32_t height) {
        gScreen->InvalidateRect(x, y, width, height);
    };

    // A surface layout the blitter cannot draw ends the start-up, with a
    // message like the other stages so that the program does not vanish.
    if (InitPixelFormat(engine.hardware->Mmx()) == 0) {
        dialogs.MessageBox("Notice", "Error in setting the pixel format, program cannot run!");
        return 0;
    }

    gScreenWidth = 640;
    gScreenHeight = 480;
    gScreenPixels = 640 * 480;
    gBackCanvas = CreateImage(640, 480, 0);
    gCanvas = CreateImage(640, 480, 0);
    if (gBackCanvas == nullptr || gCanvas == nullptr) {
        dialogs.MessageBox("Notice", "Not enough memory for the screen pictures, program cannot run!");
        return 0;
    }
    gScreen->AddObject(-1, gBackCanvas, 0);
    gScreen->AddObject(-1, gCanvas, 0);
    gCanvas->kind = IMAGE_OPAQUE;

    gDebugOverlay = new DEBUGOVERLAYOBJ;
    gScreen->AddObject(kDebugOverlaySlot, gDebugOverlay, SLOT_SPRITE);

    // Every screen reads the packs: one that is missing stops the start-up
    // here, by its name, rather than failing later.
    const char* missing = OpenDataPacks();
    LoadColourMixTables(gBitmapsPack);
    const char* missingText = OpenStringAndVoicePacks();
    if (missing == nullptr)
        missing = missingText;
    if (missing != nullptr) {
        dialogs.MessageBox("Notice", std::string("The data file \"") + missing +
                                         "\" cannot be read, program cannot run!");
        return 0;
    }
    // Every computer player's brain takes one of the profiles.
    if (const std::string profiles = CheckProfilePack(); !profiles.empty()) {
        dialogs.MessageBox("Notice", std::string("The data file \"") + kProfilePackName + "\" " + profiles +
                                         ", program cannot run!");
        return 0;
    }
    FillCalendarFromToday();
    MakeControllers();

    engine.screens = std::make_unique<STATEMACHINE>(kScreenMachineCapacity);
    FadePaletteOut();
    ResetDatePictures();
    RegisterScreens(*engine.screens);

    gAppActive = 1;
    gNextTick = gTickCount.load() + gFrameTicks;
    gVoiceChannel = gSound->AllocChannel();
    return 1;
}

void Release(Engine& engine)
{
    engine.screens.reset();  // the current screen gets no leave call
    // A turn still going is left, as a return to the title leaves it: the
    // windows and panels its state holds go with the game, none is left
    // over to a next run in this process.
    if (gCurrentPlayer != nullptr)
        gCurrentPlayer->StopTurn();
    ReleaseScreens();
    StopMusic();
    ReleaseBoardScreen();
    DeleteControllers();
    DeleteCharacters();  // the players, then the heroine
    DeleteAllPacks();
    delete gMap;
    gMap = nullptr;
    DeleteControllerMgr();
    FreeImage(gCanvas);
    gCanvas = nullptr;
    FreeImage(gBackCanvas);
    gBackCanvas = nullptr;
    delete gDebugOverlay;
    gDebugOverlay = nullptr;
    engine.hardware.reset();
    gMapInvalidate = nullptr;
    delete gScreen;
    gScreen = nullptr;
    gVoiceChannel = -1;
    FreeAlphaTable();
    FreeColourMixTable();
    FreePixelFormat();
    FreeMultiplyTable();
    engine.instanceLock.reset();
    gAppActive = 0;  // no window: nothing is active after the program
    SetMemoryTracking(false);  // the tracker goes last
}

} // namespace

int ResaveMain(Platform::Backend& platform, const std::string& in, const std::string& out)
{
    gPlatform = &platform;
    Engine engine;
    int exitCode = kExitStartupFailed;
    if (StartUp(engine, "", false) != 0)
        exitCode = ResaveGame(in, out);
    Release(engine);
    gPlatform = nullptr;
    return exitCode;
}

int WinMain(Platform::Backend& platform, std::string_view commandLine)
{
    gPlatform = &platform;
    Engine engine;
    int exitCode = kExitStartupFailed;
    if (StartUp(engine, commandLine) != 0) {
        exitCode = RunMainLoop(*engine.screens);
        SoakReportAtExit();
        PrintPeakMemory();
    }
    // After a failed start-up this releases the stages that ran.
    Release(engine);
    gPlatform = nullptr;
    return exitCode;
}
