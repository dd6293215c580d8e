// minigameview DATA OUT.png [GAMES [SEATS]]: starts the engine headless
// over board 0 and plays mini-games from the board's picture to the board
// again, one after the other: GAMES is a list of game numbers 0-3 (default
// 0123). SEATS gives each of the four seats a letter: 0, 1 or 2 a key set
// (the arrows with Delete and Page Down; W A S D with Q and E; I J K L
// with U and O), m the mouse, j the first joystick, h a human without a
// device, c the computer, - sitting out. Without a TVO_SCRIPT the default
// is hccc (the human seat answers every wait at once and idles in play),
// with one 01cc. Frames go where TVO_FRAMES and TVO_FRAME_EVERY say. OUT.png
// receives six moments of every game (the way in, the ready panels, the
// start banner, play eight seconds in, the results, the way back) at a
// quarter size, one game a row; the scores are printed. A game that does
// not end within its frame limit is named and the exit status is 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine/CommandLine.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Hardware.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Timer.h"
#include "Map/Map.h"
#include "MiniGames/MiniGame.h"
#include "Platform/Backend.h"
#include "Platform/PngFile.h"
#include "Players/Player.h"
#include "Shell/DataPacks.h"
#include "ViewerEngine/ViewerEngine.h"

namespace {

constexpr int kMoments = 6;
constexpr int kThumbW = 160, kThumbH = 120;
// A game that runs longer than this has stopped answering.
constexpr int kFrameLimit = 30 * 60 * 10;

struct Sheet {
    int rows;
    std::vector<uint8_t> rgb;
    explicit Sheet(int r) : rows(r), rgb(static_cast<size_t>(kThumbW * kMoments) * kThumbH * r * 3, 0) {}

    void Keep(int row, int moment)
    {
        IMAGE* back = gScreen->GetBackBuffer();
        IMAGE* view = LockImage(back);
        if (view == nullptr)
            return;
        const auto* pixels = static_cast<const uint16_t*>(view->surface);
        const auto format = gIsRgb555 != 0 ? Platform::PixelFormat::RGB555 : Platform::PixelFormat::RGB565;
        for (int y = 0; y < kThumbH; ++y)
            for (int x = 0; x < kThumbW; ++x)
                Platform::PixelToRgb(pixels[static_cast<size_t>(y * 4) * view->width + x * 4], format,
                                     &rgb[(static_cast<size_t>(row * kThumbH + y) * kThumbW * kMoments +
                                           moment * kThumbW + x) * 3]);
        UnlockImage(back);
        MemFree(view);
    }
};

// The moment of a game a frame shows, -1 for none.
int MomentOf(const MINIGAMEOBJ& game, int stageFrames)
{
    switch (game.GetStage()) {
    case MGSTAGE_TRANSITIONIN:
        return stageFrames == 6 ? 0 : -1;
    case MGSTAGE_WAITREADY:
        return 1;
    case MGSTAGE_STARTBANNER:
        return stageFrames == 10 ? 2 : -1;
    case MGSTAGE_PLAY:
        return stageFrames == 240 ? 3 : -1;
    case MGSTAGE_RESULTS:
        return game.GetResultsStep() == 4 ? 4 : -1;
    case MGSTAGE_BACKOUT:
        return stageFrames == 4 ? 5 : -1;
    default:
        return -1;
    }
}

// False when the game cannot be made or did not end within the frame limit.
bool PlayGame(int index, Sheet& sheet, int row)
{
    // The board behind the game.
    if (gMap != nullptr)
        gMap->Redraw(0);
    std::unique_ptr<MINIGAMEOBJ> game(CreateMiniGame(index));
    if (game == nullptr) {
        std::fprintf(stderr, "minigameview: game %d cannot be made\n", index);
        return false;
    }
    bool ended = false;
    int8_t previous = -1;
    int stageFrames = 0;
    bool taken[kMoments] = {};
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        const int over = game->Run();
        WaitTicks(gFrameTicks);
        gScreen->Present();
        const int8_t stage = game->GetStage();
        stageFrames = stage == previous ? stageFrames + 1 : 0;
        previous = stage;
        const int moment = MomentOf(*game, stageFrames);
        if (moment >= 0 && !taken[moment]) {
            taken[moment] = true;
            sheet.Keep(row, moment);
        }
        if (over != 0) {
            ended = true;
            break;
        }
    }
    if (!ended) {
        std::fprintf(stderr, "minigameview: game %d did not end in %d frames (in stage %d)\n", index, kFrameLimit,
                     static_cast<int>(game->GetStage()));
        return false;
    }
    std::printf("game %d:", index);
    for (int s = 0; s < kMiniSeats; ++s)
        std::printf(" %d", game->GetScore(s));
    std::printf("\n");
    return true;
}

CONTROLLEROBJ* MakeController(char code, std::vector<std::unique_ptr<CONTROLLEROBJ>>& owned)
{
    switch (code) {
    case '0':
    case '1':
    case '2':
        owned.push_back(std::make_unique<KEYCONTROLLEROBJ>(code - '0'));
        break;
    case 'm':
        owned.push_back(std::make_unique<MOUSECONTROLLEROBJ>(0));
        break;
    case 'j':
        owned.push_back(std::make_unique<JOYCONTROLLEROBJ>(0));
        break;
    default:
        return nullptr;
    }
    return owned.back().get();
}

const CommandLine::Spec kCommandLine{
    "minigameview",
    "usage: minigameview DATA_FOLDER OUT.png [GAMES [SEATS]]\n"
    "Plays mini-games headless over board 0, from the board's picture to the board\n"
    "again, and writes six moments of each into OUT.png, a game a row; the scores\n"
    "are printed. GAMES: game numbers 0-3 (default 0123). SEATS: a letter a seat,\n"
    "0, 1 or 2 a key set, m the mouse, j the first stick, h a human without a\n"
    "device, c the computer, - sitting out (default hccc, with a TVO_SCRIPT 01cc;\n"
    "SEATS that begin with - follow --).\n",
    {},
    2,
    4};

} // namespace

int main(int argc, char** argv)
{
    CommandLine::Args args;
    if (const int status = CommandLine::Parse(kCommandLine, argc, argv, args); status >= 0)
        return status;
    const char* script = std::getenv("TVO_SCRIPT");
    const bool scripted = script != nullptr && script[0] != '\0';
    const std::string games = args.words.size() > 2 ? args.words[2] : "0123";
    const std::string seats = args.words.size() > 3 ? args.words[3] : scripted ? "01cc" : "hccc";
    if (seats.size() != kMiniSeats || seats.find_first_not_of("012mjhc-") != std::string::npos || games.empty() ||
        games.find_first_not_of("0123") != std::string::npos)
        return CommandLine::Fail(kCommandLine, "GAMES are digits 0-3, SEATS four of 0 1 2 m j h c -");
    std::string error;
    VIEWERENGINE engine;
    if (!engine.Start(argv[0], args.words[0].c_str(), "minigameview", error)) {
        std::fprintf(stderr, "minigameview: %s\n", error.c_str());
        return 1;
    }
    gMap = OpenBoard(0, error);
    gFrameTicks = 1;
    std::vector<std::unique_ptr<CONTROLLEROBJ>> controllers;
    for (int s = 0; s < kPlayerCount; ++s) {
        const char code = seats[static_cast<size_t>(s)];
        gPlayers[s] = CreatePlayer(static_cast<uint32_t>(s), code == 'c' ? CONTROL_COMPUTER : CONTROL_HUMAN,
                                   static_cast<uint32_t>(s));
        if (gPlayers[s] == nullptr) {
            std::fprintf(stderr, "minigameview: the players cannot be made\n");
            return 1;
        }
        gPlayers[s]->SetController(MakeController(code, controllers));
        if (code == '-')
            gPlayers[s]->SetFlags(PSF_INACTIVE);
    }

    Sheet sheet(static_cast<int>(games.size()));
    bool allEnded = true;
    for (size_t k = 0; k < games.size(); ++k)
        allEnded = PlayGame(games[k] - '0', sheet, static_cast<int>(k)) && allEnded;

    DeleteCharacters();
    controllers.clear();
    delete gMap;
    gMap = nullptr;
    engine.StopEngine();
    const bool written =
        Platform::WritePngRgb(args.words[1], kThumbW * kMoments, kThumbH * sheet.rows, sheet.rgb, error);
    if (!written) {
        std::fprintf(stderr, "minigameview: %s\n", error.c_str());
        return 1;
    }
    return allEnded ? 0 : 1;
}
