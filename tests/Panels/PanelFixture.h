// The panels' tests run on the headless back end with the default data set's
// packs (made once per test program by the data builder), the default
// fonts, a screen object with the two work pictures, and a sound bank whose
// member n is 2 (n + 1) bytes of raw samples, so that the sounds played can
// be told apart in the audio log.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/FontBuilder.h"
#include "DataBuilder/PackContent.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"
#include "DataBuilder/StartupPacks.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/Timer.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/DataPacks.h"
#include "Support/BuiltOnce.h"
#include "Support/PulseController.h"
#include "Support/ScreenFixture.h"
#include "Support/TempFolders.h"

namespace TestSupport {

// A controller whose bits the test sets: every poll reads them as set.
class TestController final : public PulseController {
public:
    // Held and newly pressed directions and buttons.
    void Set(uint32_t held, uint32_t fresh = 0, uint32_t heldButtons = 0, uint32_t newButtons = 0)
    {
        directions = held;
        newDirections = fresh;
        buttons = heldButtons;
        this->newButtons = newButtons;
        enabled = 1;
    }
    // A direction (or button 1) newly pressed and held.
    void Press(uint32_t direction) { Set(direction, direction); }
    void PressButton1() { Set(0, 0, BUTTON_1, BUTTON_1); }
    void Release() { Set(0); }
};

// A pack of the tests' own sequences.
constexpr const char* kTestSequences = "testsequences.dat";

// Writes the data files every panel test reads.
inline bool WritePanelData(const std::filesystem::path& data, std::string& error)
{
    if (!(DataBuilder::WriteStartupPacks(data, error) && DataBuilder::WriteDefaultFonts(data, error) &&
          DataBuilder::WriteDefaultBoards(data, error) &&
          DataBuilder::WriteBytes(data / "mapper1.idx", DataBuilder::BuildAlphaTable(true), error) &&
          DataBuilder::WriteBytes(data / "mapper2.idx", DataBuilder::BuildAlphaTable(false), error)))
        return false;
    std::vector<std::vector<uint8_t>> sounds;
    for (int n = 0; n < 100; ++n)
        sounds.emplace_back(static_cast<size_t>(2 * (n + 1)), uint8_t{0x80});
    // Sequences of the tests' own: 0 holds its first frame for ever.
    const std::vector<DataBuilder::FrameRecord> hold = {DataBuilder::ImageRecord(0, 0),
                                                        DataBuilder::EventRecord(0, SPRITE_EVENT_HOLD),
                                                        DataBuilder::ImageRecord(1, 0)};
    return DataBuilder::WriteBytes(data / "sfx.dat", DataBuilder::BuildPack(sounds), error) &&
           DataBuilder::WriteBytes(data / kTestSequences,
                                   DataBuilder::BuildPack({DataBuilder::BuildSequence(2, {1000}, hold)}), error);
}

// The data files every panel test reads, made once.
inline const std::vector<std::pair<std::string, std::vector<uint8_t>>>& PanelDataFiles()
{
    static const auto files = [] {
        std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
        TempFolders scratch;
        const auto data = scratch.Root() / "data";
        std::string error;
        EXPECT_TRUE(WriteBuiltOnce("panel-data", data, WritePanelData, error)) << error;
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            std::vector<uint8_t> bytes;
            EXPECT_TRUE(DataBuilder::ReadBytes(entry.path(), bytes, error));
            out.emplace_back(entry.path().filename().string(), std::move(bytes));
        }
        return out;
    }();
    return files;
}

class PanelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        for (const auto& [name, bytes] : PanelDataFiles())
            ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / name, bytes, error)) << error;
        gPlatform = &backend;
        ASSERT_EQ(InitPixelFormat(0), 1);
        ASSERT_EQ(LoadFonts(), -1) << FontError();
        gScreenWidth = 640;
        gScreenHeight = 480;
        gScreenPixels = 640 * 480;
        screen = std::make_unique<TestScreen>();
        gBackCanvas = CreateImage(640, 480, 0);
        gCanvas = CreateImage(640, 480, 0);
        gScreen->AddObject(0, gBackCanvas, 0);
        gScreen->AddObject(1, gCanvas, 0);
        ASSERT_EQ(OpenDataPacks(), nullptr);
        OpenStringAndVoicePacks();
        gSound = new SOUNDOBJ;
        ASSERT_EQ(gSound->Init(), 0);
        gSound->OpenBank("sfx.dat", kSoundBankCacheBytes);
        gTickCount.store(1000);
        gFrameTicks = 1;
        gRedrawAll = 0;
        backend.VirtualAudio().ClearCalls();
    }
    void TearDown() override
    {
        delete gSound;
        gSound = nullptr;
        DeleteAllPacks();
        FreeImage(gCanvas);
        gCanvas = nullptr;
        FreeImage(gBackCanvas);
        gBackCanvas = nullptr;
        screen.reset();
        FreeFonts();
        FreePixelFormat();
        FreeColourMixTable();
        gPlatform = nullptr;
        gTickCount.store(0);
    }

    // The bank members played since the last call, in order. Virtual time
    // moves on a little, so that the sounds end and free their channels.
    std::vector<int> SoundsPlayed()
    {
        std::vector<int> out;
        for (const Platform::AudioCall& call : backend.VirtualAudio().CallsOf("create"))
            out.push_back(static_cast<int>(call.value / 2 - 1));
        backend.VirtualAudio().ClearCalls();
        Platform::HeadlessClock& clock = backend.VirtualClock();
        clock.AdvanceTo(clock.NowMs() + 5);
        return out;
    }

    // The native pixels of an image, row by row.
    static std::vector<uint16_t> Pixels(IMAGE* image, int x = 0, int y = 0, int w = -1, int h = -1)
    {
        std::vector<uint16_t> out;
        w = w < 0 ? image->width : w;
        h = h < 0 ? image->height : h;
        IMAGE* view = LockImage(image);
        if (view == nullptr)
            return out;
        const auto* p = static_cast<const uint16_t*>(view->surface);
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
                out.push_back(p[static_cast<size_t>(row) * view->width + column]);
        UnlockImage(image);
        MemFree(view);
        return out;
    }
    static uint16_t PixelAt(IMAGE* image, int x, int y) { return Pixels(image, x, y, 1, 1).at(0); }

    // Picture n of a pack, loaded as the panels load it; freed with it.
    struct Picture {
        IMAGE* image = nullptr;
        ~Picture() { FreeImage(image); }
    };
    static std::unique_ptr<Picture> Load(ARCHIVEOBJ* pack, uint32_t n)
    {
        auto p = std::make_unique<Picture>();
        p->image = LoadImage(pack, n);
        return p;
    }
    // True when picture n of pack, drawn keyed at (x, y) of target, is what
    // target shows there (its transparent pixels not compared).
    static bool ShowsPicture(IMAGE* target, ARCHIVEOBJ* pack, uint32_t n, int x, int y)
    {
        return ShowsPicturePart(target, pack, n, x, y, 0, 0, -1, -1);
    }
    // The same for the part (px, py, pw, ph) of the picture only (-1: to its
    // edge).
    static bool ShowsPicturePart(IMAGE* target, ARCHIVEOBJ* pack, uint32_t n, int x, int y, int px, int py, int pw,
                                 int ph)
    {
        auto picture = Load(pack, n);
        if (picture->image == nullptr)
            return false;
        pw = pw < 0 ? picture->image->width - px : pw;
        ph = ph < 0 ? picture->image->height - py : ph;
        IMAGE* clean = CreateImage(picture->image->width, picture->image->height, 0x7FFF);
        DrawWholeImage(clean, picture->image);
        const std::vector<uint16_t> want = Pixels(clean, px, py, pw, ph);
        FreeImage(clean);
        return InkMatches(want, Pixels(target, x + px, y + py, pw, ph));
    }
    // True when got holds every pixel of want that is not transparent, and
    // want has some.
    static bool InkMatches(const std::vector<uint16_t>& want, const std::vector<uint16_t>& got)
    {
        if (want.size() != got.size())
            return false;
        size_t inked = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            if (want[i] == gColorKey)
                continue;
            ++inked;
            if (want[i] != got[i])
                return false;
        }
        return inked > 0;
    }

    TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    std::unique_ptr<TestScreen> screen;
};

} // namespace TestSupport
