// The first round on the board, as a player sees and hears it: the front
// end walked to the board, the heroine greets with her voice and her window
// goes by itself, seat 0's window waits for its button 1 (the mouse of the
// one-player game) and his menu's dice for another, and seats 1-3, the
// computer's, close theirs at the start of their turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/WaveImage.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/PngFile.h"
#include "Shell/Application.h"
#include "Support/ProgramRun.h"
#include "Support/BuiltOnce.h"
#include "Support/TempFolders.h"

namespace {

// A point inside the speech bubble's body, clear of its text and marker:
// (30, 95) of either frame.
struct PLACE {
    const char* who;
    int x, y;
};
// The heroine and seat 1 share their place.
constexpr PLACE kPlaces[] = {{"heroine and seat 1", 326 + 30, 35 + 95},
                             {"seat 0", 108 + 30, 35 + 95},
                             {"seat 2", 108 + 30, 300 + 95},
                             {"seat 3", 326 + 30, 300 + 95}};

// The bubble's fill, file colour (31, 30, 24), widened from the screen's
// 16 bits.
bool IsBubble(const std::vector<uint16_t>& frame, Platform::PixelFormat format, int x, int y)
{
    uint8_t p[3];
    Platform::PixelToRgb(frame[static_cast<size_t>(y) * 640 + x], format, p);
    // The windows' night blue, FileRgb(1, 1, 4).
    return std::abs(p[0] - 8) < 4 && std::abs(p[1] - 8) < 4 && std::abs(p[2] - 33) < 4;
}

// The frames of a place's first bubble: its greeting, from the first frame
// seen to the last one of that unbroken run (frames looked at every fourth).
std::vector<int> FirstRun(const std::vector<int>& shown)
{
    std::vector<int> run;
    for (int f : shown) {
        if (!run.empty() && f != run.back() + 4)
            break;
        run.push_back(f);
    }
    return run;
}

// The length of a tick of the script.
constexpr uint64_t kTickMs = 33;

int64_t SamplesOf(const std::vector<uint8_t>& image)
{
    WaveImageView wave;
    EXPECT_EQ(ParseWaveImage(image, wave), WaveImageKind::Wave);
    return static_cast<int64_t>(wave.samples.size());
}

TEST(GreetingRound, TheFirstRoundGreetsInEachWindowWithTheHeroinesVoice)
{
    TestSupport::TempFolders folders;
    TestSupport::WriteTownData(folders);
    Platform::HeadlessBackend backend{folders.Folders()};
    // A game whose first walk passes no bank: the bank counter would wait
    // for seat 0's answer.
    backend.VirtualClock().SetWallSeconds(1'700'000'001);
    // Which places show a bubble in which frames (every fourth looked at).
    std::vector<std::vector<int>> shown(std::size(kPlaces));
    backend.FrameStore().SetFrameObserver([&](const std::vector<uint16_t>& frame, uint64_t number) {
        if (number % 4 != 0 || frame.size() != 640u * 480u)
            return;
        for (size_t i = 0; i < std::size(kPlaces); ++i)
            if (IsBubble(frame, backend.FrameStore().LastFormat(), kPlaces[i].x, kPlaces[i].y))
                shown[i].push_back(static_cast<int>(number));
    });
    // The front end to the board: one player on the title, then confirm on
    // the seats, the heroine (the first) and the board (the first) at the
    // start tick; a left click while seat 0's window waits (seat 0 plays on the
    // mouse in a game of one player).
    constexpr int kStartTick = 250;
    constexpr int kDeleteTick = 700;
    constexpr int kDiceTick = 750;
    constexpr int kLastAnswerTick = 1250;
    const std::string script = "150 key 0xD3\n180 key 0xD0\n182 key 0xD0\n190 key 0xD3\n220 key 0xD3\n" +
                               std::to_string(kStartTick) + " key 0xD3\n" + std::to_string(kDeleteTick) +
                               " click left\n" + std::to_string(kDiceTick) + " click left\n" +
                               // The bank beside his road: its welcome, cancel, its goodbye;
                               // then no to the plot his landing offers.
                               "900 click left\n960 click right\n1020 click left\n1100 mousemove 60 0\n" +
                               std::to_string(kLastAnswerTick) + " click left\n";
    const std::string errors = TestSupport::RunScript(backend, script, 2200);
    EXPECT_TRUE(backend.Messages().empty()) << errors;

    backend.FrameStore().SetFrameObserver({});
    const uint64_t count = backend.FrameStore().FrameCount();
    for (size_t i = 0; i < std::size(kPlaces); ++i)
        ASSERT_FALSE(shown[i].empty()) << kPlaces[i].who;


    // The record after the start press up to the first day's change on the
    // calendar, the town's looped ambient sounds left out: the heroine's
    // greeting (her clip of line 1; the heroine choice opens on the third),
    // then her walk's sounds, the choose sound of seat 0's click and his
    // menu's choose sound; the turn's sounds follow, and the computers'
    // windows close by themselves, silently. The portraits' sound of each
    // turn's end is left out too.
    const int64_t greeting = SamplesOf(DataBuilder::DefaultVoiceClip(2, 0, 0));
    const int64_t dayChange = SamplesOf(DataBuilder::DefaultSound(39));
    const int64_t portrait = SamplesOf(DataBuilder::DefaultSound(26));
    std::set<uint32_t> looped;
    for (const Platform::AudioCall& call : backend.VirtualAudio().CallsOf("play"))
        if (call.value != 0)
            looped.insert(call.id);
    std::vector<int64_t> created;
    uint64_t greetingMs = 0;
    for (const Platform::AudioCall& call : backend.VirtualAudio().CallsOf("create")) {
        if (call.value == dayChange)
            break;
        if (call.timeMs <= kStartTick * kTickMs || looped.count(call.id) != 0 || call.value == portrait)
            continue;
        if (created.empty() && call.value == greeting)
            greetingMs = call.timeMs;
        created.push_back(call.value);
    }
    ASSERT_GE(created.size(), 3u);
    EXPECT_EQ(created[0], greeting);
    const auto click = std::find(created.begin() + 1, created.end(), SamplesOf(DataBuilder::DefaultSound(12)));
    ASSERT_LT(click + 1, created.end());
    EXPECT_EQ(*(click + 1), SamplesOf(DataBuilder::DefaultSound(1)));
    EXPECT_NE(backend.VirtualAudio().LogText().find(" create "), std::string::npos);
    ASSERT_GT(greetingMs, 0u);

    // The board is entered on the frame the heroine's bubble first shows,
    // at the tick of her greeting; the front end's frames before it do not
    // run one a tick, so the Delete's frame is reckoned from there.
    const int entry = shown[0].front();
    const int deleteFrame = entry + kDeleteTick - static_cast<int>(greetingMs / kTickMs);
    ASSERT_GT(static_cast<int>(count), deleteFrame + 400);
    // Seat 0's turn ends with his last answer (the bank, his landing).
    const int lastAnswerFrame = deleteFrame + kLastAnswerTick - kDeleteTick;
    // The heroine speaks first and stands some 200 steps, seat 0 until
    // Delete, then, once his turn is over, seats 1-3 some 50 each, in turn
    // order, each greeting at the start of his turn (the windows of seat
    // 0's turn cover the places too, and the computers speak in their turns
    // after their greetings).
    const std::vector<int> heroine = FirstRun(shown[0]);
    const std::vector<int> seat0 = FirstRun(shown[1]);
    std::vector<int> after;
    for (int f : shown[0])
        if (f > lastAnswerFrame)
            after.push_back(f);
    ASSERT_FALSE(after.empty()) << "seat 1 greets";
    const std::vector<int> seat1 = FirstRun(after);
    const std::vector<int> seat2 = FirstRun(shown[2]);
    const std::vector<int> seat3 = FirstRun(shown[3]);
    EXPECT_GE(heroine.back() - heroine.front(), 190);
    EXPECT_GE(seat0.front() - entry, 200);
    EXPECT_LE(seat0.back(), deleteFrame + 4);
    EXPECT_GT(seat0.back() - seat0.front(), 60);
    EXPECT_GT(seat1.front(), lastAnswerFrame);
    EXPECT_GT(seat2.front(), seat1.back());
    EXPECT_GT(seat3.front(), seat2.back());
    for (const std::vector<int>* computer : {&seat1, &seat2, &seat3})
        EXPECT_LE(computer->back() - computer->front(), 64);
}

} // namespace
