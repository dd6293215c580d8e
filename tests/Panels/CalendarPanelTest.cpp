// The calendar panel: its pictures drawn headless against the builder's,
// the date fields (and values out of range), the day change, the turn-time
// gauge with its alarm, and the movements' ends from each start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/PanelPainter.h"
#include "GameSupport/Sprite.h"
#include "Panels/CalendarPanel.h"
#include "Panels/PanelFixture.h"
#include "Shell/GameValues.h"

namespace {

// The same course of frames (the gauge running into its alarm and out of
// time, a day change, a new date and fewer days left) seen and unseen: the
// game's course and, once read, the panel's pixels are the same.
struct CalendarCourse {
    std::vector<std::vector<uint16_t>> pixels;
    std::vector<int> sounds;
    uint64_t frames = 0;
    uint32_t gauge = 0, alarmShown = 0, timeUp = 0;
};

class CalendarPanelTest : public TestSupport::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        NewPanel();
    }
    // A panel afresh on the 15th of March, a Tuesday, the option off.
    void NewPanel(ARCHIVEOBJ* pictures = gSprite2Pack)
    {
        panel.reset();
        gCalendar = CALENDAR{3, 15, 2026, 2, 0, 0, 0, 0, 321};
        gTurnTimeLimit = 0;
        gTurnTimerRunning = 0;
        gTurnTimeUp = 0;
        gTurnGaugeFrames = 0;
        gDayChangeTicks = 0;
        panel = std::make_unique<CALENDARPANELOBJ>(pictures);
        panel->SetDate(15, 3, 2, 0, 0);
        SoundsPlayed();
    }
    void TearDown() override
    {
        panel.reset();
        gTurnTimeLimit = 0;
        gTurnTimerRunning = 0;
        gTurnTimeUp = 0;
        PanelFixture::TearDown();
    }
    // One board frame: a tick passes, the panel steps.
    void Frame()
    {
        gTickCount.fetch_add(1);
        panel->Update(1);
    }
    // The course above, in frames seen or nobody sees; the panel's pixels
    // read at its end.
    CalendarCourse PlayCourse(bool seen)
    {
        Platform::HeadlessVideo& video = backend.FrameStore();
        video.KeepEveryFrame(seen);
        KeepDraws(gCanvas, !seen);
        const uint64_t before = video.FrameCount();
        CalendarCourse course;
        gTurnTimeLimit = 1;
        gTurnTimerRunning = 1;
        for (int frame = 0; frame < 260; ++frame) {
            if (frame == 120) {
                panel->SetDate(16, 3, 3, 1, 1);  // the day changes
                --gCalendar.daysLeft;
            }
            if (frame == 230)
                panel->SetDate(17, 4, 4, 2, 0);
            Frame();
            // Read with the gauge part full, after the day change and with
            // the alarm up.
            if (frame == 100 || frame == 121 || frame == 215)
                course.pixels.push_back(Pixels(panel->GetPanelPicture()));
        }
        course.pixels.push_back(Pixels(panel->GetPanelPicture()));
        course.sounds = SoundsPlayed();
        course.frames = video.FrameCount() - before;
        course.gauge = panel->GetGauge();
        course.alarmShown = panel->IsAlarmShown();
        course.timeUp = gTurnTimeUp;
        video.KeepEveryFrame(true);
        KeepDraws(gCanvas, false);
        return course;
    }
    int32_t X() const { return panel->GetPanelPicture()->x; }
    int32_t Y() const { return panel->GetPanelPicture()->y; }
    // True when the panel's area (x, y, w, h) is the base picture's there.
    bool ShowsBaseOnly(int x, int y, int w, int h)
    {
        auto base = Load(gSprite2Pack, 181);
        IMAGE* clean = CreateImage(95, 96, 0x7FFF);
        DrawWholeImage(clean, base->image);
        const bool same = Pixels(clean, x, y, w, h) == Pixels(panel->GetPanelPicture(), x, y, w, h);
        FreeImage(clean);
        return same;
    }

    std::unique_ptr<CALENDARPANELOBJ> panel;
};

TEST_F(CalendarPanelTest, TheDateIsDrawnWithTheBuildersPictures)
{
    panel->Update(1);
    IMAGE* picture = panel->GetPanelPicture();
    EXPECT_EQ(gScreen->GetSlotObject(kCalendarSlot), picture);
    EXPECT_TRUE(ShowsPicture(picture, gSprite2Pack, 208 + 15, 9, 30));  // the day
    EXPECT_TRUE(ShowsPicture(picture, gSprite2Pack, 201 + 2, 49, 30));  // Tuesday
    EXPECT_TRUE(ShowsPicture(picture, gSprite2Pack, 189 + 3, 9, 12));   // March
    EXPECT_TRUE(ShowsPicture(picture, gSprite2Pack, 186, 10, 67));      // round 0
    EXPECT_TRUE(ShowsPicture(picture, gSprite2Pack, 187, 23, 85));      // the option off: a full bar
    EXPECT_TRUE(ShowsPicture(picture, gSprite2Pack, 187, 72, 85));
    // The days left in the glyphs of font 2, "%3d": "321" from x 49.
    EXPECT_TRUE(ShowsPicture(picture, gFontsPack, '3' + 256, 49, 67));
    // On the screen the panel stands at its home place.
    gScreen->Present();
    EXPECT_TRUE(ShowsPicture(gScreen->GetBackBuffer(), gSprite2Pack, 208 + 15, 273 + 9, 4 + 30));
    EXPECT_EQ(gScreen->GetSlotFlags(kCalendarBackgroundSlot) & SLOT_SHOWN, SLOT_SHOWN);
}

TEST_F(CalendarPanelTest, ValuesOutOfRangeDrawNothingForTheirField)
{
    panel->SetDate(0, 13, 7, 9, 0);
    panel->Update(1);
    EXPECT_TRUE(ShowsBaseOnly(9, 30, 36, 30));   // no day
    EXPECT_TRUE(ShowsBaseOnly(49, 30, 38, 30));  // no weekday
    EXPECT_TRUE(ShowsBaseOnly(9, 12, 77, 16));   // no month
    EXPECT_TRUE(ShowsBaseOnly(10, 67, 30, 14));  // no round
    panel->SetDate(32, -1, -1, -1, 0);
    panel->Update(1);
    EXPECT_TRUE(ShowsBaseOnly(9, 30, 36, 30));
    EXPECT_TRUE(ShowsBaseOnly(9, 12, 77, 16));
}

TEST_F(CalendarPanelTest, SundayShowsItsOwnPictureAndLaterRoundsTheirs)
{
    panel->SetDate(20, 12, 0, 1, 0);
    panel->Update(1);
    EXPECT_TRUE(ShowsPicture(panel->GetPanelPicture(), gSprite2Pack, 208, 49, 30));
    EXPECT_TRUE(ShowsPicture(panel->GetPanelPicture(), gSprite2Pack, 188, 10, 67));
}

TEST_F(CalendarPanelTest, ADayChangePlaysTwentyStepsWithItsSoundExceptOnSunday)
{
    for (int32_t weekday : {3, 0}) {
        SCOPED_TRACE(weekday);
        panel->SetDate(16, 3, weekday, 0, 1);
        EXPECT_EQ(panel->IsDayChanged(), 1u);
        const uint64_t before = backend.FrameStore().FrameCount();
        panel->Update(1);
        EXPECT_EQ(backend.FrameStore().FrameCount() - before, 20u);
        EXPECT_EQ(panel->IsDayChanged(), 0u);
        EXPECT_EQ(gDayChangeTicks, 0u);
        EXPECT_TRUE(ShowsPicture(panel->GetPanelPicture(), gSprite2Pack, 208 + 16, 9, 30));
        EXPECT_EQ(SoundsPlayed(), weekday == 0 ? std::vector<int>{} : std::vector<int>{39});
    }
}

TEST_F(CalendarPanelTest, TheGaugeBringsTheAlarmAtFortyAndEndsTheTimeAtFifty)
{
    gTurnTimeLimit = 1;
    gTurnTimerRunning = 1;
    for (int frame = 1; frame < 200; ++frame)
        Frame();
    EXPECT_EQ(panel->GetGauge(), 39u);
    EXPECT_EQ(panel->IsAlarmShown(), 0u);
    Frame();  // frame 200: step 40
    EXPECT_EQ(panel->GetGauge(), 40u);
    EXPECT_EQ(panel->IsAlarmShown(), 1u);
    EXPECT_EQ(gScreen->GetSlotFlags(kAlarmLoopSlot) & SLOT_SHOWN, SLOT_SHOWN);
    EXPECT_NE(gAlarmSprite, nullptr);
    for (int frame = 201; frame < 250; ++frame)
        Frame();
    EXPECT_EQ(gTurnTimeUp, 0u);
    Frame();  // frame 250
    EXPECT_EQ(gTurnTimeUp, 1u);
    EXPECT_EQ(gTurnTimerRunning, 0u);
    EXPECT_EQ(panel->GetGauge(), 0u);
    EXPECT_EQ(panel->IsAlarmShown(), 0u);
    EXPECT_EQ(gAlarmSprite, nullptr);
    EXPECT_EQ(gScreen->GetSlotFlags(kAlarmLoopSlot) & SLOT_SHOWN, 0);
    Frame();
    EXPECT_TRUE(ShowsBaseOnly(23, 85, 50, 6));  // the next draw shows the gauge empty
}

TEST_F(CalendarPanelTest, WithTheOptionOffTheBarStaysFullAndNoAlarmComes)
{
    gTurnTimerRunning = 1;
    for (int frame = 0; frame < 300; ++frame)
        Frame();
    EXPECT_EQ(panel->GetGauge(), 0u);
    EXPECT_EQ(panel->IsAlarmShown(), 0u);
    EXPECT_EQ(gTurnTimeUp, 0u);
    EXPECT_TRUE(ShowsPicture(panel->GetPanelPicture(), gSprite2Pack, 187, 72, 85));
}

TEST_F(CalendarPanelTest, FramesWithoutATickBetweenThemCountOnce)
{
    gTurnTimeLimit = 1;
    gTurnTimerRunning = 1;
    gFrameTicks = 0;
    for (int frame = 0; frame < 400; ++frame)
        panel->Update(1);  // fast mode: no tick passes
    EXPECT_EQ(gTurnTimeUp, 0u);
    EXPECT_EQ(gTurnGaugeFrames, 1u);
    gFrameTicks = 1;
}

TEST_F(CalendarPanelTest, ResetAndStopAlarmTakeTheGaugeBack)
{
    gTurnTimeLimit = 1;
    gTurnTimerRunning = 1;
    for (int frame = 0; frame < 210; ++frame)
        Frame();
    ASSERT_EQ(panel->IsAlarmShown(), 1u);
    panel->StopAlarm();
    EXPECT_EQ(panel->IsAlarmShown(), 0u);
    EXPECT_EQ(gAlarmSprite, nullptr);
    panel->ResetTurnTimer();
    EXPECT_EQ(panel->GetGauge(), 0u);
    EXPECT_EQ(gTurnTimerRunning, 0u);
    EXPECT_EQ(gTurnTimeUp, 0u);
}

TEST_F(CalendarPanelTest, TheDestructorDeletesAnAlarmStillUp)
{
    panel->ShowAlarm(1);
    ASSERT_NE(gAlarmSprite, nullptr);
    panel.reset();
    EXPECT_EQ(gAlarmSprite, nullptr);
    EXPECT_EQ(gScreen->GetSlotObject(kAlarmSlot), nullptr);
    EXPECT_EQ(gScreen->GetSlotObject(kCalendarSlot), nullptr);
}

TEST_F(CalendarPanelTest, FramesNobodySeesKeepTheCourseAndShowTheSamePanelWhenRead)
{
    const CalendarCourse seen = PlayCourse(true);
    NewPanel();
    const CalendarCourse unseen = PlayCourse(false);
    EXPECT_EQ(unseen.frames, seen.frames);
    EXPECT_EQ(unseen.sounds, seen.sounds);
    EXPECT_EQ(unseen.gauge, seen.gauge);
    EXPECT_EQ(unseen.alarmShown, seen.alarmShown);
    EXPECT_EQ(unseen.timeUp, seen.timeUp);
    EXPECT_EQ(unseen.pixels, seen.pixels);
    EXPECT_TRUE(ShowsPicture(panel->GetPanelPicture(), gSprite2Pack, 208 + 17, 9, 30));
}

// A data set's base picture may leave pixels transparent, and then every
// look drawn shows through the next: in frames nobody sees, a look still
// waiting is drawn before the next comes, so the panel read is the one the
// frames seen leave.
TEST_F(CalendarPanelTest, ABasePictureWithTransparentPixelsShowsTheSamePanelSeenOrUnseen)
{
    // The pictures of the default data set, the base a rim only.
    std::vector<std::vector<uint8_t>> members;
    for (int32_t i = 0; i < gSprite2Pack->GetCount(); ++i) {
        auto* entry = static_cast<uint8_t*>(gSprite2Pack->GetEntry(i));
        ASSERT_NE(entry, nullptr) << i;
        members.emplace_back(entry, entry + gSprite2Pack->GetEntrySize(i));
        MemFree(entry);
    }
    DataBuilder::Painter rim(95, 96);
    rim.Frame(0, 0, 95, 96, DataBuilder::FileRgb(2, 3, 9));
    members.at(181) = rim.Keyed();
    const std::vector<uint8_t> pack = DataBuilder::BuildPack(members);
    backend.GetFiles().ServeDataFromMemory("rim.dat", pack);
    ARCHIVEOBJ pictures;
    ASSERT_EQ(pictures.Open("rim.dat", 10'240'000, ARCHIVE_FIXEDCACHE), 1);

    NewPanel(&pictures);
    const CalendarCourse seen = PlayCourse(true);
    NewPanel(&pictures);
    const CalendarCourse unseen = PlayCourse(false);
    EXPECT_EQ(unseen.sounds, seen.sounds);
    EXPECT_EQ(unseen.pixels, seen.pixels);
    panel.reset();
}

TEST_F(CalendarPanelTest, InAFrameNobodySeesThePanelIsDrawnOnlyWhenRead)
{
    panel->Update(1);
    IMAGE* picture = panel->GetPanelPicture();
    const size_t bytes = static_cast<size_t>(picture->width) * picture->height * 2;
    const auto* copy = static_cast<const uint8_t*>(picture->copy);
    const std::vector<uint8_t> before(copy, copy + bytes);
    KeepDraws(gCanvas, true);
    panel->SetDate(20, 5, 6, 1, 0);
    panel->Update(1);
    panel->Update(1);
    // Nothing drew it, its memory copy neither.
    EXPECT_EQ(std::vector<uint8_t>(copy, copy + bytes), before);
    EXPECT_TRUE(ShowsPicture(picture, gSprite2Pack, 208 + 20, 9, 30));
    EXPECT_NE(std::vector<uint8_t>(copy, copy + bytes), before);
    KeepDraws(gCanvas, false);
}

struct MoveCase {
    const char* name;
    std::vector<uint32_t> before;  // modes run first to reach the start
    uint32_t mode;
    int32_t x, y;
    uint32_t position;
    int frames;  // presented by the movement itself
};

class CalendarMoveTest : public CalendarPanelTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CalendarMoveTest, EachMovementEndsInItsPlace)
{
    const MoveCase& c = GetParam();
    for (uint32_t m : c.before) {
        panel->SetMode(m);
        panel->Update(1);
    }
    SoundsPlayed();
    const uint64_t before = backend.FrameStore().FrameCount();
    panel->SetMode(c.mode);
    panel->Update(1);
    EXPECT_EQ(X(), c.x);
    EXPECT_EQ(Y(), c.y);
    EXPECT_EQ(panel->GetPosition(), c.position);
    EXPECT_EQ(panel->GetMode(), c.mode == 1 ? 1u : 0u);  // a slide goes on next frame
    EXPECT_EQ(static_cast<int>(backend.FrameStore().FrameCount() - before), c.frames);
    EXPECT_EQ(SoundsPlayed(), c.mode >= 3 ? std::vector<int>{55} : std::vector<int>{});
    // The background follows the panel.
    EXPECT_EQ(panel->GetBackground()->x, c.x + 15);
    EXPECT_EQ(panel->GetBackground()->y, c.y + 16);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CalendarMoveTest,
    ::testing::Values(MoveCase{"LeftFromHome", {}, 3, 3, 4, CALENDAR_LEFT, 9},
                      MoveCase{"LeftWhenLeft", {3}, 3, 3, 4, CALENDAR_LEFT, 0},
                      MoveCase{"HomeFromLeft", {3}, 4, 273, 4, CALENDAR_HOME, 9},
                      MoveCase{"HomeWhenHome", {}, 4, 273, 4, CALENDAR_HOME, 0},
                      MoveCase{"UpFromHome", {}, 5, 273, -126, CALENDAR_HIDDEN, 13},
                      MoveCase{"DownFromHidden", {5}, 6, 273, 4, CALENDAR_DOWN, 13},
                      MoveCase{"DownAtHomeStays", {}, 6, 273, 4, CALENDAR_DOWN, 0},
                      MoveCase{"SlideRightAtHomeStays", {}, 2, 273, 4, CALENDAR_HOME, 0},
                      MoveCase{"SlideLeftOneStep", {}, 1, 253, 4, CALENDAR_HOME, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalendarPanelTest, TheNonBlockingSlidesEndAtTheirEdges)
{
    int calls = 0;
    while (calls < 30 && panel->GetPosition() != CALENDAR_LEFT) {
        panel->SetMode(1);
        panel->Update(1);
        ++calls;
    }
    EXPECT_EQ(calls, 12);  // 20 px a call from 273 to 33
    EXPECT_EQ(X(), 33);
    calls = 0;
    while (calls < 30 && panel->GetPosition() != CALENDAR_HOME) {
        panel->SetMode(2);
        panel->Update(1);
        ++calls;
    }
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(X(), 273);
}

} // namespace
