// The mini-games' tests: tiny packs of every entry the games read, made by
// the data builder once per test program (solid pictures whose colour names
// pack and entry, sizes that fix the layout, sequences of known lengths:
// two-frame banners, a 16-frame fire whose shot leaves at frame 15, the
// heroine's two-, two- and three-frame sequences, three-frame faces), a
// headless screen with the two canvases, a sound bank whose member n is
// 2 (n + 1) bytes so that the sounds played can be named, the four players
// and a pad per seat whose held bits the test sets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Support/PulseController.h"
#include "DataBuilder/MiniGameContent.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "MiniGames/CatchGame.h"
#include "MiniGames/MemoryGame.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/RaceGame.h"
#include "MiniGames/ShootGame.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Support/BuiltOnce.h"
#include "Support/ScreenFixture.h"
#include "Support/TempFolders.h"

namespace MiniGameTest {

using DataBuilder::MemberList;
using DataBuilder::MiniGameArt::Put;

// Pack numbers for the colours.
constexpr int kFramePack = 0, kShootPack = 1, kCatchPack = 2, kRacePack = 3, kCardPack = 4;
// The fixture's sprite pictures, in every pack.
constexpr uint32_t kSpritePictures = 500;

// The file colour of entry e of pack p: no two alike, never white.
constexpr uint16_t FixtureColour(int p, int e)
{
    const int v = 1 + p * 401 + e;
    return DataBuilder::FileRgb(v % 31, (v / 31) % 31, v / 961 + 8);
}
// The colour of row r of course section k.
constexpr uint16_t CourseColour(int k, int r)
{
    return DataBuilder::FileRgb(6 * k + 1, r % 31, r / 31);
}

inline std::vector<uint8_t> Solid(int w, int h, uint16_t colour, bool runLength = false)
{
    const DataBuilder::Painter p(w, h, colour);
    return runLength ? p.RunLength() : p.Keyed();
}
inline std::vector<uint8_t> SolidEntry(int pack, uint32_t e, int w, int h)
{
    return Solid(w, h, FixtureColour(pack, static_cast<int>(e)));
}
inline std::vector<uint8_t> Background(int pack, uint32_t e)
{
    return DataBuilder::MiniGameArt::Opaque(DataBuilder::Painter(640, 480, FixtureColour(pack, static_cast<int>(e))));
}
// A sequence of frames frames, each showing its own 8 x 8 picture (the
// pictures from first on, put into the pack too).
inline std::vector<uint8_t> Sequence(MemberList& m, int pack, uint32_t& first, uint32_t frames, int size = 8)
{
    std::vector<uint32_t> images;
    for (uint32_t f = 0; f < frames; ++f) {
        Put(m, first, Solid(size, size, FixtureColour(pack, static_cast<int>(first)), true));
        images.push_back(first++);
    }
    return DataBuilder::MiniGameArt::Frames(images);
}

inline MemberList FrameMembers()
{
    MemberList m;
    uint32_t pic = kSpritePictures;
    for (int32_t s : {kMgStartBanner, kMgFinishBanner, kMgTimeUpBanner})
        Put(m, s, Sequence(m, kFramePack, pic, 2, 40));
    const auto solid = [&m](uint32_t e, int w, int h) { Put(m, e, SolidEntry(kFramePack, e, w, h)); };
    for (uint32_t d = 0; d < 10; ++d)
        solid(kMgDigits + d, 20, 21);
    for (uint32_t s = 0; s < 4; ++s) {
        solid(kMgResultPlates + s, 100, 20);
        solid(kMgResultTags + s, 40, 16);
        solid(kMgMarkers + s, 10, 10);
    }
    for (uint32_t f = 0; f < 32; ++f)
        solid(kMgSeatFrames + f, 60, 30);
    solid(kMgTimerLeftEnd, 8, 12);
    solid(kMgTimerRightEnd, 8, 12);
    solid(kMgTimerFill, 100, 6);
    solid(kMgTimerFrame, 104, 10);
    solid(kMgSeparator, 4, 20);
    Put(m, kMgBottomPanel, Solid(200, 40, FixtureColour(kFramePack, kMgBottomPanel), true));
    solid(kMgPanelStrip, 150, 10);
    solid(kMgScoreBox, 30, 10);
    for (uint32_t e = kMgRaceTiles; e < kMgCatchFrames + 9; ++e)
        solid(e, 12, 12);
    return m;
}

inline MemberList ShootMembers()
{
    MemberList m;
    uint32_t pic = kSpritePictures;
    Put(m, kShootBackground, Background(kShootPack, kShootBackground));
    for (int s = 0; s < 4; ++s) {
        const int32_t base = kShooterSequences + 4 * s;
        Put(m, base + 0, Sequence(m, kShootPack, pic, 16));
        Put(m, base + 1, Sequence(m, kShootPack, pic, 3));
        Put(m, base + 2, Sequence(m, kShootPack, pic, 2));
        Put(m, base + 3, Sequence(m, kShootPack, pic, 2));
    }
    Put(m, kShotSequence, Sequence(m, kShootPack, pic, 1, 4));
    for (int32_t rise : {177, 183, 181, 180, 184, 187})
        Put(m, rise, Sequence(m, kShootPack, pic, 2));
    for (int32_t after : {191, 194, 193, 192})
        Put(m, after, Sequence(m, kShootPack, pic, 1));
    for (int32_t leave : {185, 188})
        Put(m, leave, Sequence(m, kShootPack, pic, 2));
    for (int32_t hit : {176, 182, 178, 179})
        Put(m, hit, Sequence(m, kShootPack, pic, 2));
    for (int32_t hit : {186, 189})
        Put(m, hit, Sequence(m, kShootPack, pic, 3));
    for (int32_t pop = 195; pop <= 199; ++pop)
        Put(m, pop, Sequence(m, kShootPack, pic, 1));
    return m;
}

inline MemberList CatchMembers()
{
    MemberList m;
    uint32_t pic = kSpritePictures;
    Put(m, kCatchBackground, Background(kCatchPack, kCatchBackground));
    for (uint32_t e = kCatchGoodRows; e < kCatchGoodRows + kCatchGoodPictures; ++e)
        Put(m, e, SolidEntry(kCatchPack, e, 80, 60));
    for (uint32_t e = kCatchBadRows; e < kCatchBadRows + kCatchBadPictures; ++e)
        Put(m, e, SolidEntry(kCatchPack, e, 80, 60));
    Put(m, kCatchFlash, Solid(20, 20, FixtureColour(kCatchPack, kCatchFlash), true));
    Put(m, kCatchFrame, SolidEntry(kCatchPack, kCatchFrame, 10, 10));
    Put(m, kCatchMiss, SolidEntry(kCatchPack, kCatchMiss, 30, 10));
    Put(m, kCatchSequence, Sequence(m, kCatchPack, pic, 2));
    for (uint32_t d = 0; d < 10; ++d)
        Put(m, kCatchDigits + d, SolidEntry(kCatchPack, kCatchDigits + d, 10, 10));
    return m;
}

inline MemberList RaceMembers()
{
    MemberList m;
    uint32_t pic = kSpritePictures;
    for (int k = 0; k < kRaceSections; ++k) {
        DataBuilder::Painter p(640, 480);
        for (int r = 0; r < 480; ++r)
            p.Box(0, r, 640, 1, k == kRaceSections - 1 && r < 100 ? DataBuilder::kFileWhite : CourseColour(k, r));
        Put(m, kRaceCourse + k, k == kRaceSections - 1 ? p.Keyed() : DataBuilder::MiniGameArt::Opaque(p));
    }
    for (int k = 0; k < 6; ++k) {
        DataBuilder::Painter p(70, 480);
        p.Box(0, 0, 2, 480, FixtureColour(kRacePack, kRaceLaneOverlay + k));
        Put(m, kRaceLaneOverlay + k, p.Keyed());
    }
    for (int32_t h = 0; h < 4; ++h) {
        for (int32_t e : {kRaceStandLeft, kRaceStandRight, kRaceWalkLeft, kRaceWalkRight})
            Put(m, e + h, Sequence(m, kRacePack, pic, 2));
        for (int32_t e : {kRaceGreetLeft, kRaceGreetRight})
            Put(m, e + h, Sequence(m, kRacePack, pic, 3));
    }
    for (int32_t s = 0; s < 4; ++s) {
        Put(m, kRaceRunning + s, Sequence(m, kRacePack, pic, 2));
        Put(m, kRaceFinished + s, Sequence(m, kRacePack, pic, 2));
        Put(m, kRaceMarkers + s, SolidEntry(kRacePack, kRaceMarkers + s, 10, 10));
    }
    for (int32_t e = kRaceFinishSprites; e < kRaceSigns + 4; ++e)
        Put(m, e, Sequence(m, kRacePack, pic, 1));
    return m;
}

inline MemberList CardMembers()
{
    MemberList m;
    uint32_t pic = kSpritePictures;
    Put(m, kMemoryBackground, Background(kCardPack, kMemoryBackground));
    Put(m, kMemoryCardBack, SolidEntry(kCardPack, kMemoryCardBack, 45, 61));
    for (uint32_t f = kMemoryFirstFace; f < kMemoryFirstFace + kMemoryFaces; ++f) {
        Put(m, f, SolidEntry(kCardPack, f, 45, 61));
        Put(m, f + kMemoryFaceSequences, Sequence(m, kCardPack, pic, 3));
    }
    for (int32_t s = 0; s < 4; ++s)
        Put(m, kMemoryCursors + s, Sequence(m, kCardPack, pic, 1));
    Put(m, kMemoryMiss, Sequence(m, kCardPack, pic, 1));
    return m;
}

// The sound bank: member n is 2 (n + 1) bytes of raw samples.
inline std::vector<uint8_t> NamedSounds()
{
    MemberList sounds;
    for (int n = 0; n < 120; ++n)
        sounds.emplace_back(static_cast<size_t>(2 * (n + 1)), uint8_t{0x80});
    return DataBuilder::BuildPack(sounds);
}

inline bool WriteFixture(const std::filesystem::path& data, std::string& error)
{
    using DataBuilder::BuildPack;
    using DataBuilder::PackForm;
    const struct {
        const char* name;
        MemberList (*members)();
    } packs[] = {{"MiniGame.GRP", FrameMembers}, {"MGame00.GRP", ShootMembers}, {"MGame01.GRP", CatchMembers},
                 {"MGame02.GRP", RaceMembers},   {"MGame03.GRP", CardMembers}};
    for (const auto& pack : packs)
        if (!DataBuilder::WriteBytes(data / pack.name, BuildPack(pack.members(), PackForm::Extended, true), error))
            return false;
    return DataBuilder::WriteBytes(data / "sfx.dat", NamedSounds(), error) &&
           DataBuilder::WriteBytes(data / "mapper1.idx", DataBuilder::BuildAlphaTable(true), error) &&
           DataBuilder::WriteBytes(data / "mapper2.idx", DataBuilder::BuildAlphaTable(false), error);
}

// A seat's device: the held bits the test sets are read at the next poll,
// the newly pressed ones made from them as every device makes them.
class Pad final : public TestSupport::PulseController {
public:
    explicit Pad(int32_t kindIn = CTRL_KEYBOARD) : kind(kindIn) { enabled = 1; }
    void Hold(uint32_t heldDirections, uint32_t heldButtons = 0)
    {
        nextDirections = heldDirections;
        nextButtons = heldButtons;
    }
    void Release() { Hold(0, 0); }
    void Poll() override
    {
        ++polls;
        newDirections = nextDirections & ~directions;
        newButtons = nextButtons & ~buttons;
        directions = nextDirections;
        buttons = nextButtons;
    }
    int32_t GetKind() override { return kind; }

    int32_t kind;
    int polls = 0;

private:
    uint32_t nextDirections = 0;
    uint32_t nextButtons = 0;
};

// Reads protected fields of a game class.
template <class GAME>
class Probe : public GAME {
public:
    using GAME::bonus;
    using GAME::count;
    using GAME::drawFlags;
    using GAME::resultsStep;
    using GAME::resultsX;
    using GAME::score;
    using GAME::seat;
    using GAME::stage;
    using GAME::stageMachine;
    using GAME::timeLeft;
    using GAME::tilePictures;
    using GAME::banner;
    using GAME::boardPicture;
    using GAME::gamePicture;
    using GAME::endFlag;
    using GAME::framePack;
};

// A draw of the game's generator for which RandomBelow(n) gives k.
constexpr int DrawFor(int32_t n, int32_t k)
{
    return (k * kRandMax + n - 1) / n;
}

// The time left of any game, through the frame's own field.
struct TimeLeftAccess : MINIGAMEOBJ {
    static int32_t MINIGAMEOBJ::*Field() { return &TimeLeftAccess::timeLeft; }
};
inline void SetTimeLeft(MINIGAMEOBJ& game, int32_t frames)
{
    game.*TimeLeftAccess::Field() = frames;
}

class MiniGameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(TestSupport::WriteBuiltOnce("minigame-fixture", folders.Root() / "data", WriteFixture, error))
            << error;
        gPlatform = &backend;
        ASSERT_EQ(InitPixelFormat(0), 1);
        screen = std::make_unique<TestSupport::TestScreen>(slots);
        gBackCanvas = CreateImage(640, 480, 0);
        gCanvas = CreateImage(640, 480, 0);
        gScreen->AddObject(0, gBackCanvas, 0);
        gScreen->AddObject(1, gCanvas, 0);
        gSound = new SOUNDOBJ;
        ASSERT_EQ(gSound->Init(), 0);
        gSound->OpenBank("sfx.dat", kSoundBankCacheBytes);
        gHeroineIndex = 0;
        for (int s = 0; s < kPlayerCount; ++s) {
            gPlayers[s] = CreatePlayer(static_cast<uint32_t>(s), CONTROL_HUMAN, static_cast<uint32_t>(s));
            ASSERT_NE(gPlayers[s], nullptr);
            pads[s] = std::make_unique<Pad>();
            gPlayers[s]->SetController(pads[s].get());
        }
        gMiniGameOrder[0] = 0, gMiniGameOrder[1] = 1, gMiniGameOrder[2] = 2, gMiniGameOrder[3] = 3;
        backend.VirtualAudio().ClearCalls();
    }
    void TearDown() override
    {
        SetRandomSource(nullptr);
        SetMiniGameSource(nullptr);
        DeleteCharacters();
        delete gSound;
        gSound = nullptr;
        FreeImage(gCanvas);
        gCanvas = nullptr;
        FreeImage(gBackCanvas);
        gBackCanvas = nullptr;
        screen.reset();
        FreePixelFormat();
        FreeColourMixTable();
        gPlatform = nullptr;
        gRaceFinishCount = gRaceMilestone = 0;
        gMemoryRevealCount = gMemoryShowCount = gMemoryWinCount = gMemoryTurnBack = 0;
        for (int s = 0; s < kMiniSeats; ++s)
            gMemoryCursor[s] = gMemoryFreeze[s] = 0;
        gHeroineIndex = 0;
    }

    // Seat s played by the computer (true) or a human.
    static void SetComputer(int s, bool computer)
    {
        gPlayers[s]->controlType = computer ? CONTROL_COMPUTER : CONTROL_HUMAN;
    }
    static void SetSeats(const char* kinds)
    {
        for (int s = 0; s < kPlayerCount; ++s)
            SetComputer(s, kinds[s] == 'c');
    }

    // One frame of the game as the board runs it: Run, then the screen
    // presented; virtual time moves on so that the sounds end. 1 when over.
    int Frame(MINIGAMEOBJ& game)
    {
        const int over = game.Run();
        if (present)
            gScreen->Present();
        Platform::HeadlessClock& clock = backend.VirtualClock();
        clock.AdvanceTo(clock.NowMs() + 33);
        return over;
    }
    // Frames until the game is in stage (true) or over or limit frames run.
    bool RunToStage(MINIGAMEOBJ& game, int8_t stage, int limit = 5000)
    {
        for (int i = 0; i < limit && game.GetStage() != stage; ++i)
            if (Frame(game) != 0)
                return false;
        return game.GetStage() == stage;
    }
    // Every seat holds button 1 through the waits to the first frame of
    // play, then lets go (seen by its device: the next press is new).
    bool RunToPlay(MINIGAMEOBJ& game)
    {
        for (auto& pad : pads)
            pad->Hold(0, BUTTON_1);
        const bool reached = RunToStage(game, MGSTAGE_PLAY);
        for (auto& pad : pads) {
            pad->Release();
            pad->Poll();
        }
        return reached;
    }
    // Frames to the end; the frames run, or -1 past limit.
    int RunToEnd(MINIGAMEOBJ& game, int limit = 8000)
    {
        for (int i = 1; i <= limit; ++i)
            if (Frame(game) != 0)
                return i;
        return -1;
    }

    // The bank members played since the last call, in order.
    std::vector<int> SoundsPlayed()
    {
        std::vector<int> out;
        for (const Platform::AudioCall& call : backend.VirtualAudio().CallsOf("create"))
            out.push_back(static_cast<int>(call.value / 2 - 1));
        backend.VirtualAudio().ClearCalls();
        return out;
    }

    static uint16_t PixelAt(IMAGE* image, int x, int y)
    {
        IMAGE* view = LockImage(image);
        if (view == nullptr)
            return 0;
        const uint16_t v = static_cast<const uint16_t*>(view->surface)[static_cast<size_t>(y) * view->width + x];
        UnlockImage(image);
        MemFree(view);
        return v;
    }
    static uint16_t Native(uint16_t fileColour) { return static_cast<uint16_t>(FileToNative(fileColour)); }
    // Whether the canvas shows entry e of pack p at (x, y).
    static bool Shows(int p, uint32_t e, int x, int y)
    {
        return PixelAt(gCanvas, x, y) == Native(FixtureColour(p, static_cast<int>(e)));
    }

    int32_t slots = 100;
    bool present = true;
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    std::unique_ptr<TestSupport::TestScreen> screen;
    std::unique_ptr<Pad> pads[kPlayerCount];
};

} // namespace MiniGameTest
