// The board windows' tests: the panels' fixture with the default voices
// (each clip of its own length), the default town as gMap, the five
// characters, and a controller that plays a script of inputs, one entry a
// poll, moving virtual time on at every poll so that sounds and voices end.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Support/PulseController.h"
#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/SoundBuilder.h"
#include "Support/BuiltOnce.h"
#include "GameSupport/WaveImage.h"
#include "Map/Map.h"
#include "Panels/PanelFixture.h"
#include "Players/Characters.h"
#include "Shell/AppGlobals.h"
#include "Shell/GameValues.h"
#include "Shell/StartupOptions.h"

namespace TestSupport {

// A controller whose inputs come from a script: entry k is what the k-th
// poll (from 1) reads; a poll without an entry reads nothing.
class ScriptedController final : public PulseController {
public:
    struct Input {
        uint32_t newDirections = 0;
        uint32_t newButtons = 0;
    };
    void Poll() override
    {
        ++polls;
        const auto it = script.find(polls);
        const Input in = it != script.end() ? it->second : Input{};
        directions = newDirections = in.newDirections;
        buttons = newButtons = in.newButtons;
        enabled = 1;
        if (onPoll)
            onPoll(polls);
    }
    void PressButton1At(int poll) { script[poll] = {0, BUTTON_1}; }
    void PressAt(int poll, uint32_t direction) { script[poll] = {direction, 0}; }

    int polls = 0;
    std::map<int, Input> script;
    std::function<void(int)> onPoll;
};

// The bytes of samples of a default voice clip, as the audio record names
// its buffer.
inline int64_t VoiceClipBytes(int32_t character, int32_t set, int32_t clip)
{
    const std::vector<uint8_t> image = DataBuilder::DefaultVoiceClip(character, set, clip);
    WaveImageView wave;
    EXPECT_EQ(ParseWaveImage(image, wave), WaveImageKind::Wave);
    return static_cast<int64_t>(wave.samples.size());
}

class SpeechFixture : public PanelFixture {
protected:
    void SetUp() override
    {
        std::string error;
        const auto data = folders.Root() / "data";
        ASSERT_TRUE(DataBuilder::WriteBytes(data / "voice.dat", VoiceContainer(), error)) << error;
        ASSERT_TRUE(WriteBuiltOnce("default-boards", data, DataBuilder::WriteDefaultBoards, error)) << error;
        WriteTestData(data);
        PanelFixture::SetUp();
        // A new game's values, whatever ran before (its voices on), with
        // its texts shown whole, in an active program started with no
        // switches and no debugging (an earlier run's in this process
        // stay with it).
        ResetGameCalendar();
        ResetGameState();
        ResetStartupOptions();
        gTextSpeed = -1;
        gAppActive = 1;
        gVoiceChannel = gSound->AllocChannel();
        gMap = OpenBoard(boardNumber, error);
        ASSERT_NE(gMap, nullptr) << error;
        gMap->Redraw(0);  // the town behind the windows
        for (int seat = 0; seat < kPlayerCount; ++seat) {
            gPlayers[seat] = CreatePlayer(static_cast<uint32_t>(seat), seat == 0 ? 0 : 1, static_cast<uint32_t>(seat));
            gPlayers[seat]->SetController(&pad);
        }
        gHeroine = CreatePlayer(CHAR_GIRLA, CONTROL_HEROINE, kHeroineIndex);
        gHeroine->SetController(&pad);
        pad.onPoll = [this](int) { Tick(msPerPoll); };
    }
    void TearDown() override
    {
        DeleteCharacters();
        delete gMap;
        gMap = nullptr;
        gAppActive = 0;
        gVoiceChannel = -1;
        PanelFixture::TearDown();
    }
    // A test's own data files, written before the data folder is first read
    // (the default boards are there already; a board of its own takes
    // another number and sets boardNumber, which gMap opens).
    virtual void WriteTestData(const std::filesystem::path&) {}
    static const std::vector<uint8_t>& VoiceContainer()
    {
        static const std::vector<uint8_t> voices = BuiltOnceBytes("voices", DataBuilder::DefaultVoiceContainer);
        return voices;
    }
    void Tick(uint64_t ms)
    {
        Platform::HeadlessClock& clock = backend.VirtualClock();
        clock.AdvanceTo(clock.NowMs() + ms);
    }
    // The buffers created since the last call: bank members and voice clips
    // by their byte counts. The town's ambient sounds, which loop while the
    // board animates behind a window, are left out.
    std::vector<int64_t> Created()
    {
        std::set<uint32_t> looped;
        for (const Platform::AudioCall& call : backend.VirtualAudio().CallsOf("play"))
            if (call.value != 0)
                looped.insert(call.id);
        std::vector<int64_t> out;
        for (const Platform::AudioCall& call : backend.VirtualAudio().CallsOf("create"))
            if (looped.count(call.id) == 0)
                out.push_back(call.value);
        backend.VirtualAudio().ClearCalls();
        return out;
    }
    static int64_t SoundBytes(int n) { return 2 * (n + 1); }

    ScriptedController pad;
    uint64_t msPerPoll = 33;
    int boardNumber = 0;
};

} // namespace TestSupport
