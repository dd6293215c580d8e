// Lasting events in a restored game, from the script
// tests/Events/scripts/events.txt over the events save in slot 0: the
// badges the frames show (beside seat 0's portrait), and the events, rounds, condition and size each
// character holds in the automatic save after two days.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SaveFiles.h"
#include "Events/Event.h"
#include "GameSupport/Blob.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Players/CharacterSave.h"
#include "Players/Player.h"
#include "Shell/SaveFormat.h"
#include "Support/PngRead.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolders.h"
#include "Support/UnseenFrames.h"

namespace EventsScriptTest {

using TestSupport::FrameRgbAt;

// A character record's events: type to rounds left.
std::map<uint32_t, uint32_t> EventsOf(const std::vector<uint8_t>& record)
{
    std::map<uint32_t, uint32_t> events;
    if (record.size() < kRecordFixedSize)
        return events;
    const uint32_t count = GetU32(&record[kRecordEventCountOffset]);
    if (record.size() < kRecordFixedSize + count * kEventRecordBytes)
        return events;
    // The event records close the record.
    const size_t first = record.size() - count * kEventRecordBytes;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = &record[first + i * kEventRecordBytes];
        events[GetU32(e + kEventRecordType)] = GetU32(e + kEventRecordRounds);
    }
    return events;
}

// The script over the events save in slot 0, the frames recorded: every
// one, or only every k-th composed.
void PlayEvents(TestSupport::TempFolders& folders, Platform::HeadlessBackend& backend, bool everyFrame)
{
    TestSupport::WriteTownData(folders);
    backend.VirtualClock().SetWallSeconds(1'700'000'001);
    std::string error;
    ASSERT_TRUE(backend.GetFiles().ReplaceUser(SaveFileName(0),
                                               EncodeSaveFile(DataBuilder::EventsSaveFixture()), error))
        << error;
    TestSupport::RecordFrames(backend, folders, everyFrame ? 1 : TestSupport::kUnseenFramesEvery, !everyFrame);
    const std::string errors = TestSupport::RunScript(
        backend, TestSupport::ReadScriptFile(std::string(TVO_EVENT_SCRIPTS) + "/events.txt"), 925);
    EXPECT_TRUE(backend.Messages().empty()) << errors;
}

TEST(EventsScript, TheBadgesCountDownAndTheEventsRunOutOverTwoDays)
{
#if defined(__SANITIZE_ADDRESS__)
    // Two whole days of play: some 35 s there, frames or not. The panel's
    // and the saved character's own tests run in that build; this one only
    // in the normal build.
    GTEST_SKIP() << "the two scripted days run in the normal build";
#endif
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    const auto frames = folders.Root() / "frames";
    backend.FrameStore().SetFrameFolder(frames, 0);
    PlayEvents(folders, backend, true);
    std::string error;

    // Seat 0's two harmful badges at the right edge; on the second day the
    // shrinking's is gone and the ban's stays.
    auto at = [&frames](const char* name, int x, int y) {
        return FrameRgbAt(frames / (std::string(name) + ".png"), x, y);
    };
    const std::vector<int> badge{247, 178, 181};
    EXPECT_EQ(at("badges", 620, 20), badge);
    EXPECT_EQ(at("badges", 620, 55), badge);
    EXPECT_EQ(at("second-day", 620, 20), badge);
    EXPECT_NE(at("second-day", 620, 55), badge);
    // His extra turn's favourable badge at the left edge, its caption
    // beside his face (not under it) on both days.
    const std::vector<int> favourable{181, 243, 181};
    EXPECT_EQ(at("badges", 51, 22), favourable);
    EXPECT_EQ(at("second-day", 51, 22), favourable);
    // The ban's refusal stands in seat 0's speech window.
    EXPECT_EQ(at("refused", 200, 110), (std::vector<int>{8, 8, 33}));  // the windows' night blue

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(DataBuilder::ReadBytes(backend.GetFiles().UserPath(SaveFileName(5)), bytes, error)) << error;
    SAVEFILE file;
    ASSERT_TRUE(DecodeSaveFile(bytes, file, error)) << error;
    // The second day's first turn counted every event down once: the
    // one-round shrinking, mark, laying up and tool guard ran out, seat 0
    // is full-size again and seat 2 on his feet. Seat 0 has a fever (a seat
    // used the tool on him) and seat 3 fell sick: conditions of the tools
    // and the random events, not of a lasting event.
    using Held = std::map<uint32_t, uint32_t>;
    const Held expected[5] = {{{EVENT_EXTRATURN, 4}, {EVENT_BAN8, 4}},
                              {},
                              {},
                              {{EVENT_PROLONG, 2}, {EVENT_BAN20, 2}},
                              {{EVENT_BAN2, 4}}};
    constexpr uint32_t kConditions[5] = {5, 0, 0, 1, 0};  // fever, sick
    constexpr uint32_t kEventsSizeOffset = 220;
    constexpr uint32_t kEventsConditionOffset = 176;
    for (uint32_t c = 0; c < 5; ++c) {
        SCOPED_TRACE("character " + std::to_string(c));
        const std::vector<uint8_t>& record = file.pieces[1 + c];
        ASSERT_GE(record.size(), kRecordFixedSize);
        EXPECT_EQ(EventsOf(record), expected[c]);
        EXPECT_EQ(GetU32(&record[kEventsSizeOffset]), 0u);
        EXPECT_EQ(GetU32(&record[kEventsConditionOffset]), kConditions[c]);
    }
    EXPECT_EQ(GetF32(&file.pieces[1][kRecordFigureScaleOffset]), kNormalFigureScale);

    // Played again composing only every k-th frame: those frames, the
    // sounds and the saves are the same.
    TestSupport::TempFolders sampledFolders;
    Platform::HeadlessBackend sampledBackend{sampledFolders.Folders()};
    PlayEvents(sampledFolders, sampledBackend, false);
    TestSupport::ExpectSameWhereComposed(TestSupport::ReadRunRecord(backend, folders),
                                         TestSupport::ReadRunRecord(sampledBackend, sampledFolders));
}

} // namespace EventsScriptTest
