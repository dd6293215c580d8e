// mapview DATA_FOLDER BOARD OUT.png [--whole] [--built] | --play N [--pick]:
// loads board BOARD from the data folder on the headless back end and
// writes a picture of it as a PNG: one frame of its start view (background
// and sprites), with --whole every view needed to cover the whole board put
// together, with --built the tallest building on every lot first, or with
// --play the board brought to life for N frames (the engine up to the
// screen object and the data packs: decorations and the flyer, the start
// items and marks, houses of seats 0-3, boy A walking from start record 0
// with the view following). --pick runs a cell pick on
// key set 0 meanwhile and prints the cell picked. Input comes from
// TVO_SCRIPT, frames go to TVO_FRAMES every TVO_FRAME_EVERY frames.
// mapview DATA_FOLDER BOARD --lots: names each lot of the board that no
// walking figure is ever offered (the data builder's check).

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "CommandLine/CommandLine.h"
#include "DataBuilder/LotReach.h"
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
#include "Map/Decorations.h"
#include "Map/Map.h"
#include "Map/MapScreen.h"
#include "Map/Walker.h"
#include "MapView/BoardView.h"
#include "MapView/LotSight.h"
#include "Platform/Backend.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/PngFile.h"
#include "Players/Player.h"
#include "Shell/DataPacks.h"

namespace {

constexpr int32_t kDisplaySlots = 64;

const CommandLine::Spec kCommandLine{
    "mapview",
    "usage: mapview DATA_FOLDER BOARD OUT.png [--whole] [--built]\n"
    "       mapview DATA_FOLDER BOARD OUT.png --play FRAMES [--pick]\n"
    "       mapview DATA_FOLDER BOARD --lots\n"
    "Draws board BOARD of the data folder headless into OUT.png: its start view,\n"
    "with --whole the whole board (--built: every lot first given the tallest\n"
    "building a seat can put there, the seats' in turn), with --play the board\n"
    "alive for FRAMES frames (--pick: a cell pick on the arrows and Delete\n"
    "meanwhile, the cell printed).\n"
    "Input comes from TVO_SCRIPT, frames go to TVO_FRAMES every TVO_FRAME_EVERY.\n"
    "--lots names each lot of the board that no walking figure is ever offered\n"
    "(status 1 when there is one).\n",
    {{"--whole", false}, {"--built", false}, {"--play", true}, {"--pick", false}, {"--lots", false}},
    2,
    3};

// The headless back end and the pixel format a board's pictures load in,
// for as long as it lives.
class StillEngine {
public:
    explicit StillEngine(const char* data) : backend_(Folders(data))
    {
        gPlatform = &backend_;
        ready_ = InitPixelFormat(0) == 1;
        if (!ready_) {
            std::fprintf(stderr, "mapview: the pixel format cannot be set up (are the alpha tables in %s?)\n", data);
            return;
        }
        // The board's sprites draw onto the canvas named when it is loaded.
        gCanvas = CreateImage(640, 480, 0);
    }
    ~StillEngine()
    {
        if (ready_) {
            FreeImage(gCanvas);
            gCanvas = nullptr;
            FreePixelFormat();
        }
        gPlatform = nullptr;
    }
    StillEngine(const StillEngine&) = delete;
    StillEngine& operator=(const StillEngine&) = delete;
    bool Ready() const { return ready_; }

private:
    static Platform::FolderSettings Folders(const char* data)
    {
        Platform::FolderSettings folders = Platform::Files::FromEnvironment("mapview");
        folders.dataDir = data;
        return folders;
    }
    Platform::HeadlessBackend backend_;
    bool ready_ = false;
};

// Each lot no walking figure is offered, a line each, then the count.
int CheckLots(const char* data, int board)
{
    StillEngine engine(data);
    if (!engine.Ready())
        return 1;
    std::string error;
    std::unique_ptr<MAPOBJ> map(OpenBoard(board, error));
    if (map == nullptr) {
        std::fprintf(stderr, "mapview: %s\n", error.c_str());
        return 1;
    }
    const DataBuilder::LotReach reach = DataBuilder::FindUnofferedLots(*map);
    for (const DataBuilder::LotCell& lot : reach.unoffered)
        std::printf("lot %d %d: offered to no walking figure\n", lot.x, lot.y);
    std::printf("board %d: %zu of %d lots offered to no walking figure (%d cells a walk can end on)\n", board,
                reach.unoffered.size(), reach.lots, reach.stops);
    return reach.unoffered.empty() ? 0 : 1;
}

// The board in its start view, or put together whole; with built the
// tallest building on every lot first.
int DrawStill(const char* data, int board, const char* out, bool whole, bool built)
{
    MapView::Picture picture;
    std::string error;
    {
        StillEngine engine(data);
        if (!engine.Ready())
            return 1;
        // The board keeps pointers to the seats: it goes first.
        std::optional<MapView::LotSeats> seats;
        std::unique_ptr<MAPOBJ> map(OpenBoard(board, error));
        if (map == nullptr) {
            std::fprintf(stderr, "mapview: %s\n", error.c_str());
            return 1;
        }
        if (built)
            MapView::BuildEveryLot(*map, seats.emplace().Seats());
        if (whole) {
            picture = MapView::DrawWholeBoard(map.get());
        } else {
            picture.width = 640;
            picture.height = 480;
            picture.rgb.assign(640 * 480 * 3, 0);
            map->Redraw(0);
            map->Animate(0);
            MapView::Paste(gCanvas, picture, 0, 0);
        }
    }
    if (!Platform::WritePngRgb(out, picture.width, picture.height, picture.rgb, error)) {
        std::fprintf(stderr, "mapview: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Houses of seats 0-3 on the plots beside the avenue, levels 0 to 2 in
// turn, then the five buildings of cell types 7-11 at their levels.
void BuildHouses(MAPOBJ* map, std::span<PLAYEROBJ* const> seats)
{
    constexpr int kHouses = 12, kBuildings = 10;
    int32_t width, height;
    map->GetSize(&width, &height);
    int n = 0;
    for (int32_t y = height - 1; y >= 0 && n < kHouses + kBuildings; --y)
        for (int32_t x : {12, 14}) {
            const MAPTILE* tile = map->GetTile(x, y, 0);
            if (n == kHouses + kBuildings || tile == nullptr || tile->siteCode == 0 || tile->Kind() != 0 ||
                map->GetRoadSide(x, y) == kDirNone)
                continue;
            MapView::LotBuilding what{};
            if (n < kHouses) {
                what.type = MapView::kHousePlot;
                what.level = static_cast<uint32_t>(n / 4 % 3);
                for (uint32_t s = 0; s < 3; ++s)
                    what.kinds[s] = 1 + static_cast<uint32_t>(n + 2 * s) % 6;
            } else {
                const auto k = static_cast<uint32_t>(n - kHouses);
                what.type = 7 + k % 5;
                what.level = what.type <= 8 ? k / 5 * 2 : 0;
            }
            MapView::BuildOnLot(*map, seats[static_cast<size_t>(n % 4)], x, y, what);
            ++n;
        }
}

// Plots may be picked.
int IsPlot(int32_t x, int32_t y, void* map)
{
    const MAPTILE* tile = static_cast<MAPOBJ*>(map)->GetTile(x, y, 0);
    return tile != nullptr && tile->siteCode != 0 && (tile->flags & TILE_ROAD) == 0;
}

// The next direction of a figure at the end of a walk cycle: on when the
// road goes on, else the first branch, else back.
int32_t NextDirection(MAPOBJ* map, WALKEROBJ* walker)
{
    int32_t x, y;
    walker->GetCell(&x, &y);
    const int32_t d = walker->GetDirection();
    const int32_t branches = map->GetRoadBranches(d, x, y);
    if ((branches & (1 << d)) != 0)
        return d;
    for (int32_t k = 0; k < 4; ++k)
        if ((branches & (1 << k)) != 0)
            return k;
    return d ^ 1;
}

int Play(const char* data, int board, const char* out, int frames, bool pick)
{
    setenv("TVO_BACKEND", "headless", 1);
    setenv("TVO_DATA", data, 1);
    std::string error;
    std::unique_ptr<Platform::Backend> backend = Platform::CreateBackendFromEnvironment("mapview", error);
    if (!backend) {
        std::fprintf(stderr, "mapview: %s\n", error.c_str());
        return 1;
    }
    gPlatform = backend.get();
    if (!backend->GetVideo().CreateWindow(Platform::WindowSettings{"mapview", false, 640, 480}, error)) {
        std::fprintf(stderr, "mapview: %s\n", error.c_str());
        return 1;
    }
    auto hardware = std::make_unique<HARDWAREOBJ>();
    gScreen = new SCREENOBJ;
    if (!hardware->IsReady() || gScreen->Init(kDisplaySlots, hardware->OptionBits()) == 0 ||
        InitPixelFormat(hardware->Mmx()) == 0) {
        std::fprintf(stderr, "mapview: the engine cannot be started on %s\n", data);
        return 1;
    }
    gMapInvalidate = [](int32_t x, int32_t y, int32_t w, int32_t h) { gScreen->InvalidateRect(x, y, w, h); };
    gBackCanvas = CreateImage(640, 480, 0);
    gCanvas = CreateImage(640, 480, 0);
    gScreen->AddObject(-1, gBackCanvas, 0);
    gScreen->AddObject(-1, gCanvas, 0);
    gCanvas->kind = IMAGE_OPAQUE;
    if (const char* missing = OpenDataPacks(); missing != nullptr) {
        std::fprintf(stderr, "mapview: the data file %s cannot be read\n", missing);
        return 1;
    }
    gMap = OpenBoard(board, error);
    if (gMap == nullptr) {
        std::fprintf(stderr, "mapview: %s\n", error.c_str());
        return 1;
    }
    MAPOBJ* map = gMap;
    map->ApplyPalette();
    map->ScatterRoadItems(0, 0);
    map->ScatterRoadMarks(0, 0);
    // The flyer belongs to whoever enters the board.
    auto* flyer = new MAPFLYEROBJ(map, 100, 2, gCanvas);
    map->AddSprite(flyer);
    auto seats = std::make_unique<MapView::LotSeats>();
    BuildHouses(map, seats->Seats());

    MAPSTARTRECORD start{};
    uint32_t direction = kDirUp;
    map->GetStartCell(0, &start);
    map->GetStartDirection(0, &direction);
    const int32_t walking[4] = {92, 93, 94, 95};
    auto* boy = new WALKEROBJ(gAnimePack, gSprite1Pack, walking, map, gCanvas);
    boy->SetCell(start.x, start.y);
    boy->SetDirection(static_cast<int32_t>(direction));
    if (pick)
        map->Redraw(1);
    else
        boy->SetViewFollow(1);

    // It starts far left of the board: the viewer lets it fly on until it
    // comes into the first view.
    int32_t ox, oy;
    map->GetViewOrigin(&ox, &oy);
    for (int tick = 0; tick < 100'000; ++tick) {
        flyer->Tick();
        float fx, fy;
        flyer->GetPosition(&fx, &fy);
        const float sx = fx - static_cast<float>((ox - oy) * 40), sy = fy - static_cast<float>((ox + oy) * 20);
        if (flyer->IsFlying() && sx > 60.0f && sx < 400.0f && sy < 460.0f &&
            sy - static_cast<float>(flyer->GetAltitude()) > 20.0f)
            break;
    }

    KEYCONTROLLEROBJ keys(0);
    int picking = pick ? 1 : 0;  // 1 picking, 2 closing, 0 done
    if (pick)
        map->PickCell(&keys, nullptr, nullptr, PICK_START, IsPlot, map, 1, 0);
    for (int frame = 0; frame < frames; ++frame) {
        WaitTicks(1);
        keys.Poll();
        if (picking != 0) {
            int32_t x = 0, y = 0;
            const int result = map->PickCell(&keys, &x, &y, 0, IsPlot, map, 1, 0);
            if (picking == 1 && result != 0) {
                if (result == 1)
                    std::printf("picked %d %d\n", x, y);
                else
                    std::printf("cancelled\n");
                std::fflush(stdout);
                map->PickCell(&keys, nullptr, nullptr, PICK_END, IsPlot, map, 1, 0);
                picking = 2;
            } else if (picking == 2 && result == 1) {
                picking = 0;
            }
        }
        map->Animate(0);
        // The walk: half way a step without, at the end of the cycle a step
        // with the sprite placed, and the way on chosen.
        for (int32_t event = boy->GetChainEvent(nullptr); event != -1; event = boy->GetChainEvent(nullptr)) {
            if (event == 102) {
                boy->Step(0);
            } else if (event == SPRITE_EVENT_END) {
                boy->Step(1);
                boy->SetDirection(NextDirection(map, boy));
            }
        }
        gScreen->Present();
        gRedrawAll = 0;
    }

    MapView::Picture picture;
    picture.width = 640;
    picture.height = 480;
    picture.rgb.assign(640 * 480 * 3, 0);
    MapView::Paste(gCanvas, picture, 0, 0);

    delete boy;
    map->RemoveSprite(flyer);
    delete flyer;
    delete gMap;
    gMap = nullptr;
    seats.reset();
    DeleteAllPacks();
    FreeImage(gCanvas);
    FreeImage(gBackCanvas);
    gCanvas = gBackCanvas = nullptr;
    delete gScreen;
    gScreen = nullptr;
    gMapInvalidate = nullptr;
    hardware.reset();
    FreePixelFormat();
    gPlatform = nullptr;
    if (!Platform::WritePngRgb(out, picture.width, picture.height, picture.rgb, error)) {
        std::fprintf(stderr, "mapview: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine::Args args;
    if (const int status = CommandLine::Parse(kCommandLine, argc, argv, args); status >= 0)
        return status;
    const char* data = args.words[0].c_str();
    const int board = std::atoi(args.words[1].c_str());
    if (args.Has("--lots")) {
        if (args.words.size() != 2 || args.options.size() != 1)
            return CommandLine::Fail(kCommandLine, "--lots takes the data folder and the board alone");
        return CheckLots(data, board);
    }
    if (args.words.size() != 3)
        return CommandLine::Fail(kCommandLine, "no OUT.png given");
    const char* out = args.words[2].c_str();
    if (args.Has("--play")) {
        if (args.Has("--whole") || args.Has("--built"))
            return CommandLine::Fail(kCommandLine, "--whole and --built do not go with --play");
        return Play(data, board, out, std::atoi(args.Value("--play").c_str()), args.Has("--pick"));
    }
    if (args.Has("--pick"))
        return CommandLine::Fail(kCommandLine, "--pick goes with --play");
    return DrawStill(data, board, out, args.Has("--whole"), args.Has("--built"));
}
