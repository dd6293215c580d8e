// The front-end screens driven frame by frame through the controller
// manager: the title's items, directions and idle return, the quit
// question, the seat selection's confirm, the heroine and board choices,
// the attribute rows and their labels, the stand-ins, and buttons held into
// a screen; the quit question's face of one frame, none or one that holds;
// and what the set-up screens, the load screen and the album say of their
// keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DataBuilder/AlbumContent.h"
#include "DataBuilder/FrontContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/SystemMenuContent.h"
#include "GameSupport/Archive.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/WaitSteps.h"
#include "Panels/PackText.h"
#include "Players/Player.h"
#include "Shell/AttributeScreen.h"
#include "Shell/FrontFrame.h"
#include "Shell/FrontFixture.h"
#include "Shell/SetupScreens.h"
#include "Shell/TitleScreen.h"
#include "Support/FramePixels.h"
#include "Support/HelpLines.h"
#include "Support/PixelBox.h"
#include "Support/WaitSequences.h"

namespace {

using TestSupport::FrontFixture;

class TitleTest : public FrontFixture {};

TEST_F(TitleTest, StartsOnTheFirstItemOrOnLoadWhenASaveExists)
{
    Enter(STATE_TITLE);
    EXPECT_EQ(gTitle.selected, 0);
    machine.Stop();
    auto file = gPlatform->GetFiles().CreateUser("Save0005.dat");
    ASSERT_NE(file, nullptr);
    file.reset();
    Enter(STATE_TITLE);
    EXPECT_EQ(gTitle.selected, 2);
    int32_t one = 0, two = 0;
    GetTitleBandPositions(&one, &two);
    EXPECT_EQ(one, 56);
    EXPECT_EQ(two, -600);
}

TEST_F(TitleTest, DirectionsWrapAndScrollTheBandsToTheItemsPlaces)
{
    Enter(STATE_TITLE);
    Press(PAD_LEFT);
    EXPECT_EQ(gTitle.selected, 5);
    int32_t one = 0, two = 0;
    GetTitleBandPositions(&one, &two);
    EXPECT_EQ(one, kBandOneX[5]);
    EXPECT_EQ(two, kBandTwoX[5]);
    EXPECT_EQ(SoundsPlayed(), std::vector<int>{119});
    Press(PAD_RIGHT);
    EXPECT_EQ(gTitle.selected, 0);
    Press(PAD_RIGHT);
    EXPECT_EQ(gTitle.selected, 1);
    GetTitleBandPositions(&one, &two);
    EXPECT_EQ(one, kBandOneX[1]);
    // Up and down do nothing; a held direction scrolls once a frame.
    Press(PAD_UP);
    EXPECT_EQ(gTitle.selected, 1);
    Frames(3, PAD_RIGHT);
    EXPECT_EQ(gTitle.selected, 4);
    EXPECT_EQ(Current(), STATE_TITLE);
}

TEST_F(TitleTest, ScrollsMoveBy111AtTheEndsAndBy109Between)
{
    int32_t offsets[14];
    ASSERT_EQ(TitleScrollOffsets(111, offsets), 13);
    EXPECT_EQ(offsets[0], 1);
    EXPECT_EQ(offsets[11], 100);
    EXPECT_EQ(offsets[12], 109);
    ASSERT_EQ(TitleScrollOffsets(109, offsets), 14);
    EXPECT_EQ(offsets[12], 102);
    EXPECT_EQ(offsets[13], 106);
}

TEST_F(TitleTest, LeftAloneItGoesBackToTheLogoAfter510Frames)
{
    Enter(STATE_TITLE);
    Frames(300);
    Press(PAD_LEFT);  // any input sets the count back to 3
    Frames(505);
    EXPECT_EQ(Current(), STATE_TITLE);
    EXPECT_EQ(gTitle.idleFrames, 509u);
    Frame();
    EXPECT_EQ(Current(), STATE_TITLE);
    Frame();
    EXPECT_EQ(Current(), STATE_LOGO);
}

TEST_F(TitleTest, AButtonHeldIntoTheTitleSelectsNothingUntilPressedAgain)
{
    pad.Set(0, 0, BUTTON_1, 0);
    gControllerMgr->Poll();
    Enter(STATE_TITLE);
    Frames(3, 0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_TITLE);
    Frame();
    Frame(0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_CHARACTERSELECT);
}

// The button that answered the board's last window (a seat's own
// controller read it; the menus' manager last read nothing) is still held
// when the title comes: the title waits for a press made after it opened.
TEST_F(TitleTest, AButtonHeldFromTheBoardSelectsNothingUntilPressedAgain)
{
    KEYCONTROLLEROBJ startup(0), seat(0);
    gControllerMgr->Attach({&startup, nullptr, nullptr, nullptr});
    gControllerMgr->Poll();
    Platform::Keyboard& keys = backend.GetKeyboard();
    keys.SetKey(Platform::ScanCode::Delete, true);
    seat.Poll();
    Enter(STATE_TITLE);
    for (int i = 0; i < 3; ++i)
        machine.Step();
    EXPECT_EQ(Current(), STATE_TITLE);
    keys.SetKey(Platform::ScanCode::Delete, false);
    machine.Step();
    keys.SetKey(Platform::ScanCode::Delete, true);
    machine.Step();
    keys.SetKey(Platform::ScanCode::Delete, false);
    EXPECT_EQ(Current(), STATE_CHARACTERSELECT);
}

TEST_F(TitleTest, BothButtonsSelectNothingAndAButtonWithADirectionSelects)
{
    Enter(STATE_TITLE);
    Press(0, BUTTON_1 | BUTTON_2);
    EXPECT_EQ(Current(), STATE_TITLE);
    EXPECT_EQ(gTitle.selected, 0);
    Press(PAD_RIGHT, BUTTON_1);
    EXPECT_EQ(Current(), STATE_CHARACTERSELECT);
}

struct ItemCase {
    int presses;  // rights from item 0
    uint32_t next;
    int32_t mode;
    std::array<int32_t, 4> codes;
};

class TitleItems : public FrontFixture, public testing::WithParamInterface<ItemCase> {};

TEST_P(TitleItems, EachItemLeadsToItsScreen)
{
    const ItemCase& c = GetParam();
    gSetupRecords[2].attributes[0] = 99;
    Enter(STATE_TITLE);
    for (int i = 0; i < c.presses; ++i)
        Press(PAD_RIGHT);
    Press(0, BUTTON_1);
    EXPECT_EQ(Current(), c.next);
    if (c.next == STATE_CHARACTERSELECT) {
        EXPECT_EQ(gSetupMode, c.mode);
        EXPECT_EQ(gSetupRecords[2].attributes[0], 10);
        EXPECT_EQ(gHeroineChoice, -1);
        EXPECT_EQ(gMapChoice, -1);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(gSetupRecords[seat].controllerCode, c.codes[seat]);
    }
}

INSTANTIATE_TEST_SUITE_P(Items, TitleItems,
                         testing::Values(ItemCase{0, STATE_CHARACTERSELECT, 0, {1, 0, 0, 0}},
                                         ItemCase{1, STATE_CHARACTERSELECT, 1, {1, 2, 3, 4}},
                                         ItemCase{2, STATE_LOADSLOTS, 0, {}}, ItemCase{3, STATE_ALBUM, 0, {}},
                                         ItemCase{4, STATE_SLIDESHOW, 0, {}}, ItemCase{5, STATE_QUITCONFIRM, 0, {}}));

class QuitTest : public FrontFixture {
protected:
    void OpenQuestion()
    {
        Enter(STATE_TITLE);
        Press(PAD_LEFT);
        Press(0, BUTTON_1);
        ASSERT_EQ(Current(), STATE_QUITCONFIRM);
        Frames(12);  // the face comes up and holds
        SoundsPlayed();
    }
};

TEST_F(QuitTest, YesEndsTheProgramThroughTheStart)
{
    OpenQuestion();
    Press(PAD_RIGHT);  // the first direction toggles to yes
    Press(PAD_RIGHT);  // the same direction again does nothing
    Press(0, BUTTON_1);
    EXPECT_EQ(SoundsPlayed(), (std::vector<int>{127, 128}));
    // The main loop takes no step once the quit is asked for.
    for (int i = 0; i < 12 && gQuitRequested == 0; ++i)
        Frame();
    EXPECT_EQ(Current(), STATE_START);
    EXPECT_EQ(gQuitRequested, 1);
}

TEST_F(QuitTest, ButtonTwoAlwaysAnswersNoAndTheTitleStays)
{
    OpenQuestion();
    Press(PAD_LEFT);  // yes
    Press(0, BUTTON_2);
    Frames(12);
    EXPECT_EQ(Current(), STATE_TITLE);
    EXPECT_EQ(gQuitRequested, 0);
    EXPECT_EQ(gTitle.quitAnswer, 0u);
    // The button that answered selects nothing on the title.
    Frames(3);
    EXPECT_EQ(Current(), STATE_TITLE);
}

TEST_F(QuitTest, NoIsTheFirstChoice)
{
    OpenQuestion();
    Press(0, BUTTON_1);
    Frames(12);
    EXPECT_EQ(Current(), STATE_TITLE);
    EXPECT_EQ(gQuitRequested, 0);
}

TEST_F(QuitTest, AFaceThatNeverEndsStillLetsTheQuestionBeAnsweredAndClose)
{
    // The face (10 + a random character of the front-end sequences) of one
    // frame or none comes up and goes back at once; one that holds is
    // given up on after the wait's bound, coming up and going back. Button
    // 1 is pressed every other frame; the frames are bounded by the test.
    for (const TestSupport::WAITCASE& c : TestSupport::kWaitCases) {
        SCOPED_TRACE(c.name);
        const int bound = TestSupport::EndsAtOnce(c) ? 4 : 2 * kModalWaitSteps + 2;
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / TestSupport::kTestSequences,
                                            TestSupport::WaitSequencePack(c.sequence, 10, 10), error))
            << error;
        machine.Stop();
        Enter(STATE_TITLE);
        Press(PAD_LEFT);
        {
            // The face takes its sequence as the question opens.
            ARCHIVEOBJ faces;
            ASSERT_EQ(faces.Open(TestSupport::kTestSequences, 65536, 0), 1);
            ARCHIVEOBJ* kept = gInterjPathPack;
            gInterjPathPack = &faces;
            Press(0, BUTTON_1);
            gInterjPathPack = kept;
        }
        ASSERT_EQ(Current(), STATE_QUITCONFIRM);
        int frames = 0;
        while (Current() == STATE_QUITCONFIRM && frames < 4 * kModalWaitSteps) {
            Press(0, BUTTON_1);
            frames += 2;
        }
        EXPECT_LE(frames, bound);
        EXPECT_EQ(Current(), STATE_TITLE);
        EXPECT_EQ(gQuitRequested, 0);
    }
}

class SelectTest : public FrontFixture {};

TEST_F(SelectTest, ConfirmWithEveryoneOnTheComputerStays)
{
    ResetSetupRecords(-1);
    Enter(STATE_CHARACTERSELECT, 0);
    Press(PAD_UP);  // confirm
    Press(0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_CHARACTERSELECT);
    EXPECT_EQ(SoundsPlayed(), (std::vector<int>{119, 0, 122}));
}

TEST_F(SelectTest, ConfirmWithOneHumanCommitsTheCodesAndResetsTheComputers)
{
    ResetSetupRecords(-1);
    gSetupRecords[0].controllerCode = SETUP_MOUSE;
    gSetupRecords[1].attributes[0] = 55;
    Enter(STATE_CHARACTERSELECT, 0);
    Press(PAD_RIGHT);  // seat 1's device
    Press(0, BUTTON_1);
    EXPECT_EQ(GetSelectSeatCode(1), SETUP_MOUSE);
    EXPECT_EQ(GetSelectSeatCode(0), 0);
    EXPECT_EQ(GetSelectCurrentSeat(), 1);
    EXPECT_EQ(gSetupRecords[0].controllerCode, SETUP_MOUSE);  // not yet committed
    Press(PAD_UP);  // confirm
    Press(0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_HEROINESELECT);
    EXPECT_EQ(gSetupRecords[0].controllerCode, 0);
    EXPECT_EQ(gSetupRecords[1].controllerCode, SETUP_MOUSE);
    EXPECT_EQ(gSetupRecords[1].attributes[0], 55);  // a human's record is kept
    EXPECT_EQ(gHeroineChoice, -1);
}

TEST_F(SelectTest, AButtonTwoHeldFromTheHeroineChoiceIsNotABack)
{
    ResetSetupRecords(-1);
    gSetupRecords[0].controllerCode = SETUP_MOUSE;
    Enter(STATE_HEROINESELECT);
    Frame(0, BUTTON_2);
    EXPECT_EQ(Current(), STATE_CHARACTERSELECT);
    Frames(3, 0, BUTTON_2);
    EXPECT_EQ(Current(), STATE_CHARACTERSELECT);
    Frame();
    Frame(0, BUTTON_2);
    EXPECT_EQ(Current(), STATE_TITLE);
}

struct HeroineCase {
    int32_t unlocked;
    int32_t count;
    uint32_t direction;  // to the focus: left next, right previous
    std::vector<int32_t> shown;
};

class HeroineWrap : public FrontFixture, public testing::WithParamInterface<HeroineCase> {};

TEST_P(HeroineWrap, NextAndPreviousWrapOverTheHeroinesOffered)
{
    const HeroineCase& c = GetParam();
    gFourthHeroineUnlocked = c.unlocked;
    gHeroineChoice = -1;
    Enter(STATE_HEROINESELECT);
    EXPECT_EQ(GetHeroineCount(), c.count);
    EXPECT_EQ(GetHeroineShown(), 2);
    Press(c.direction);
    for (int32_t want : c.shown) {
        Press(0, BUTTON_1);
        EXPECT_EQ(GetHeroineShown(), want);
        Frames(20);
    }
    Press(c.direction == PAD_LEFT ? PAD_RIGHT : PAD_LEFT);  // back on confirm
    Press(0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_MAPSELECT);
    EXPECT_EQ(gHeroineChoice, c.shown.back());
}

INSTANTIATE_TEST_SUITE_P(Unlock, HeroineWrap,
                         testing::Values(HeroineCase{0, 3, PAD_LEFT, {0, 1, 2, 0}},
                                         HeroineCase{1, 4, PAD_LEFT, {3, 0}},
                                         HeroineCase{2, 3, PAD_RIGHT, {1, 0, 2}},
                                         HeroineCase{1, 4, PAD_RIGHT, {1, 0, 3}}));

class MapTest : public FrontFixture {};

TEST_F(MapTest, BoardsWrapAndDirectionsWaitForTheChange)
{
    gHeroineChoice = 3;
    Enter(STATE_MAPSELECT);
    EXPECT_EQ(GetMapShown(), 1);
    Frame(PAD_RIGHT);
    EXPECT_EQ(GetMapShown(), 2);
    EXPECT_TRUE(IsMapChoiceBusy());
    Frame(PAD_RIGHT);  // ignored while the change animates
    EXPECT_EQ(GetMapShown(), 2);
    Frames(20);
    EXPECT_FALSE(IsMapChoiceBusy());
    Frame(PAD_RIGHT);
    EXPECT_EQ(GetMapShown(), 0);
    Frames(20);
    Frame(PAD_LEFT);
    EXPECT_EQ(GetMapShown(), 2);
    Frames(20);
    Frame(0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_NEWGAME);
    EXPECT_EQ(gMapChoice, 2);
}

TEST_F(MapTest, AChangeOfHeroineOrBoardEndsWithinItsBound)
{
    // The girls' (23-30) or the views' (37-39) animations of one frame or
    // none change at once; ones that hold are given up on after the
    // wait's bound. Bounded by the test too.
    struct SCREEN {
        const char* name;
        uint32_t state;
        uint32_t change;  // the direction, then button 1 for the heroines
        bool (*changing)();
    };
    const SCREEN screens[] = {
        {"heroine", STATE_HEROINESELECT, PAD_LEFT, IsHeroineHiding},
        {"board", STATE_MAPSELECT, PAD_RIGHT, IsMapChoiceBusy},
    };
    for (const SCREEN& screen : screens) {
        for (const TestSupport::WAITCASE& c : TestSupport::kWaitCases) {
            SCOPED_TRACE(std::string(screen.name) + " " + c.name);
            const int bound = TestSupport::EndsAtOnce(c) ? 1 : kModalWaitSteps;
            std::string error;
            ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / TestSupport::kTestSequences,
                                                TestSupport::WaitSequencePack(c.sequence, 23, 17), error))
                << error;
            machine.Stop();
            gHeroineChoice = 1;
            {
                // The screen takes its animations as it is entered.
                ARCHIVEOBJ sequences;
                ASSERT_EQ(sequences.Open(TestSupport::kTestSequences, 65536, 0), 1);
                ARCHIVEOBJ* kept = gInterjPathPack;
                gInterjPathPack = &sequences;
                Enter(screen.state);
                gInterjPathPack = kept;
            }
            const int32_t before = screen.state == STATE_MAPSELECT ? GetMapShown() : GetHeroineShown();
            if (screen.state == STATE_MAPSELECT) {
                Press(screen.change);
            } else {
                Press(screen.change);
                Press(0, BUTTON_1);
            }
            int frames = 0;
            while (screen.changing() && frames < 2 * kModalWaitSteps)
                Frame(), ++frames;
            EXPECT_LE(frames, bound);
            const int32_t after = screen.state == STATE_MAPSELECT ? GetMapShown() : GetHeroineShown();
            EXPECT_NE(after, before);
        }
    }
}

TEST_F(MapTest, TheHeroinesConfirmStillHeldChoosesNoBoard)
{
    gHeroineChoice = 0;
    gMapChoice = -1;
    Enter(STATE_HEROINESELECT);
    Frame(0, BUTTON_1);  // confirm on the heroine choice
    ASSERT_EQ(Current(), STATE_MAPSELECT);
    Frames(5, 0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_MAPSELECT);
    EXPECT_EQ(gMapChoice, -1);
    Frame();
    Frame(0, BUTTON_2);
    EXPECT_EQ(Current(), STATE_HEROINESELECT);
}

class AttributeTest : public FrontFixture {};

TEST_F(AttributeTest, RowsStepWithinTheirRangeAndThePoints)
{
    ResetSetupRecords(-1);
    gSetupRecords[0].controllerCode = SETUP_MOUSE;
    Enter(STATE_CHARACTERSELECT, 0);
    Press(PAD_DOWN);  // seat 0's attributes
    Press(0, BUTTON_1);
    ASSERT_EQ(Current(), STATE_ATTRIBUTES);
    SoundsPlayed();
    // Right with no points left only plays the step sound.
    Press(PAD_RIGHT);
    EXPECT_EQ(gSetupEdit.attributes[0], 20);
    EXPECT_EQ(SoundsPlayed(), std::vector<int>{121});
    // Held left drains the row one point a frame, down to 0.
    Frames(25, PAD_LEFT);
    EXPECT_EQ(gSetupEdit.attributes[0], 0);
    EXPECT_EQ(gSetupEdit.pointsLeft, 20);
    Frame();
    // Down to row 1 (10), then right up to 30 with the twenty points.
    Press(PAD_DOWN);
    Frames(30, PAD_RIGHT);
    EXPECT_EQ(gSetupEdit.attributes[1], 30);
    EXPECT_EQ(gSetupEdit.pointsLeft, 0);
    Frame();
    Press(0, BUTTON_2);
    EXPECT_EQ(Current(), STATE_CHARACTERSELECT);
    EXPECT_EQ(gSetupRecords[0].attributes[0], 0);  // kept on the way back
    EXPECT_EQ(gSetupRecords[0].attributes[1], 30);
}

TEST_F(AttributeTest, ARowStopsAt99)
{
    ResetSetupRecords(-1);
    gSetupRecords[0].attributes[0] = 98;
    gSetupRecords[0].pointsLeft = 5;
    Enter(STATE_ATTRIBUTES, 0);
    Frames(4, PAD_RIGHT);
    EXPECT_EQ(gSetupEdit.attributes[0], 99);
    EXPECT_EQ(gSetupEdit.pointsLeft, 4);
}

// The ink of a screen area (what differs from its commonest colour), cut to
// its bounding box, as rows of '#' and '.'.
std::vector<std::string> InkRows(const std::vector<uint16_t>& pixels, int width)
{
    std::map<uint16_t, int> counts;
    for (uint16_t p : pixels)
        ++counts[p];
    uint16_t paper = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            paper = colour;
            most = count;
        }
    const auto [left, top, right, bottom] = TestSupport::BoxOfOthers(pixels, width, paper);
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= right; ++x)
            row += pixels[static_cast<size_t>(y * width + x)] != paper ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Each attribute row is labelled by the attribute it fills: on every seat's
// column the label left of the row's bar reads the first three letters of
// the name the data set gives that attribute (string pack 0, entries 60 on),
// and the row's value is what the game gives that attribute.
TEST_F(AttributeTest, EachRowIsLabelledByTheAttributeItFills)
{
    constexpr int kRowCount = 6;
    SETUPRECORD record{};
    for (int r = 0; r < kRowCount; ++r)
        record.attributes[r] = 11 + r;
    PLAYEROBJ* boy = CreatePlayer(CHAR_BOYA, CONTROL_HUMAN, 0);
    boy->ApplySetupRecord(record);
    int filled[kRowCount];
    for (int r = 0; r < kRowCount; ++r)
        filled[r] = static_cast<int>(std::find(boy->attributes, boy->attributes + 6, 11 + r) - boy->attributes);
    delete boy;
    // The glyphs of each attribute's short name, as the default font draws them.
    std::vector<std::string> shortNames;
    std::vector<std::vector<std::string>> glyphs;
    for (int a = 0; a < 6; ++a) {
        std::string name;
        ASSERT_TRUE(ReadPackText(gStringPacks[0], 60 + a, name)) << a;
        shortNames.push_back(name.substr(0, 3));
        DataBuilder::Painter ink(40, 20);
        ink.Text(0, 0, shortNames.back(), DataBuilder::FileRgb(0, 0, 0));
        std::vector<uint16_t> pixels(ink.Pixels().begin(), ink.Pixels().end());
        glyphs.push_back(InkRows(pixels, ink.Width()));
    }
    constexpr int32_t kRowX[kSetupSeats] = {13, 170, 327, 484};
    constexpr int32_t kBarX[kSetupSeats] = {51, 208, 367, 523};
    for (int32_t seat = 0; seat < kSetupSeats; ++seat) {
        ResetSetupRecords(-1);
        Enter(STATE_ATTRIBUTES, static_cast<uint32_t>(seat));
        for (int r = 0; r < kRowCount; ++r) {
            SCOPED_TRACE(testing::Message() << "seat " << seat << ", row " << r);
            // Beside the row's button and the focus ring over it, left of its
            // bar, over the row's height.
            const int x = kRowX[seat] + 15, width = kBarX[seat] - x, y = 57 + 17 * r;
            const std::vector<std::string> label = InkRows(Pixels(gCanvas, x, y, width, 18), width);
            const auto read = std::find(glyphs.begin(), glyphs.end(), label);
            ASSERT_NE(read, glyphs.end()) << "the label is none of the attributes' names:\n"
                                          << testing::PrintToString(label);
            EXPECT_EQ(shortNames[static_cast<size_t>(read - glyphs.begin())], shortNames[static_cast<size_t>(filled[r])]);
        }
        machine.Stop();
    }
}

TEST_F(AttributeTest, DigitsShowTheLowestDigitsWithLeadingZeros)
{
    auto digit = [&](int d) { return Load(gInterjPack, 137 + static_cast<uint32_t>(d)); };
    FillImage(gCanvas, 0);
    DrawDigitNumber(100, 50, 1234, 3, 14);
    EXPECT_TRUE(ShowsPicture(gCanvas, gInterjPack, 137 + 2, 100, 50));
    EXPECT_TRUE(ShowsPicture(gCanvas, gInterjPack, 137 + 3, 114, 50));
    EXPECT_TRUE(ShowsPicture(gCanvas, gInterjPack, 137 + 4, 128, 50));
    FillImage(gCanvas, 0);
    DrawDigitNumber(10, 10, 7, 2, 14);
    EXPECT_TRUE(ShowsPicture(gCanvas, gInterjPack, 137 + 0, 10, 10));
    EXPECT_TRUE(ShowsPicture(gCanvas, gInterjPack, 137 + 7, 24, 10));
    (void)digit;
}

// Each board shown is the town its confirm plays: its sky, its name over
// its plan, and for the harbour the sea at the plan's east corner.
TEST_F(MapTest, EachBoardShowsTheTownItPlays)
{
    gHeroineChoice = 0;
    Enter(STATE_MAPSELECT);
    constexpr int kViewX = 343;
    for (int32_t shown : {1, 2, 0}) {
        SCOPED_TRACE(shown);
        Frames(30);
        ASSERT_EQ(GetMapShown(), shown);
        const uint32_t board = kBoardOfChoice[shown];
        EXPECT_EQ(TestSupport::NativeRgb(Pixels(gCanvas, kViewX + 4, 4, 1, 1)[0]),
                  TestSupport::FrameColour(DataBuilder::kTownSkies[board]));
        DataBuilder::Painter name(297, 40, DataBuilder::kTownSkies[board]);
        name.CentredText(0, 4, 297, DataBuilder::kTownNames[board], DataBuilder::kFrontInk, true, 2);
        std::vector<uint16_t> namePixels(name.Pixels().begin(), name.Pixels().end());
        EXPECT_EQ(InkRows(Pixels(gCanvas, kViewX, 20, 297, 40), 297), InkRows(namePixels, 297));
        // The centre of cell (27, 13) of the plan: x 148.5 + 14 * 5, y 150 + 40 * 2.5 + 2.5.
        const bool sea = TestSupport::NativeRgb(Pixels(gCanvas, kViewX + 218, 252, 1, 1)[0]) ==
                         TestSupport::FrameColour(DataBuilder::FileRgb(5, 12, 26));
        EXPECT_EQ(sea, board == 1);
        Frame(PAD_RIGHT);
    }
}

} // namespace

namespace {

class FrontFrameTest : public TestSupport::FrontFixture {};

TEST_F(FrontFrameTest, AMissingPictureOrSequenceDrawsNothingAndIsNamed)
{
    testing::internal::CaptureStdout();
    IMAGE* picture = LoadFrontPicture(9999);
    SPRITEOBJ* sprite = MakeFrontSprite(9999, gCanvas, 0, 0, SPRITE_LOOP);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(picture, nullptr);
    EXPECT_NE(out.find("Picture 9999 of interj.dat is missing"), std::string::npos) << out;
    EXPECT_NE(out.find("Sequence 9999 of interjpath.dat is missing"), std::string::npos) << out;
    FillImage(gCanvas, 0);
    const std::vector<uint16_t> before = Pixels(gCanvas);
    DrawPictureAt(picture, gCanvas, 10, 10);
    sprite->Tick();
    sprite->Draw(0);
    EXPECT_EQ(Pixels(gCanvas), before);
    DestroyFrontSprite(sprite);
    EXPECT_EQ(sprite, nullptr);
}

// Whatever item is selected, the band's marks stay four pixels or more
// clear of the title's frame on the right.
TEST_F(TitleTest, TheBandsMarksStandClearOfTheFrame)
{
    const uint16_t ink = FileToNative(DataBuilder::kFrontInk);
    Enter(STATE_TITLE);
    for (int item = 0; item < kTitleItems; ++item) {
        Frames(40);
        gScreen->Present();
        IMAGE* shown = gScreen->GetBackBuffer();
        SCOPED_TRACE("item " + std::to_string(gTitle.selected));
        const std::vector<uint16_t> row = Pixels(shown, 0, kBandY + 8, 640, 24);
        // The frame: the pixels at the right edge, as far left as they go.
        const uint16_t frame = row[639];
        int frameLeft = 639;
        while (frameLeft > 0 && row[static_cast<size_t>(frameLeft - 1)] == frame)
            --frameLeft;
        int rightmostInk = -1;
        for (int r = 0; r < 24; ++r)
            for (int x = 0; x < frameLeft; ++x)
                if (row[static_cast<size_t>(r * 640 + x)] == ink)
                    rightmostInk = std::max(rightmostInk, x);
        EXPECT_LE(rightmostInk, frameLeft - 5) << "frame from " << frameLeft;
        Press(PAD_RIGHT);
    }
}

// The selected item's highlight shows whole over the band at every item:
// each pixel the highlight (picture 243, added at (248, 397)) lights
// changes the frame, none of it hidden behind the band, and all of it
// stands within the band's rows (401-440); the stand drawn under the band
// (picture 242 at (265, 404)) shows nothing in the band's rows.
TEST_F(TitleTest, TheSelectedItemsHighlightShowsWholeOverTheBand)
{
    constexpr int kHighlightX = 248, kHighlightY = 397, kStandY = 404, kBandHeight = 40;
    auto opaque = [](uint32_t n) {
        std::vector<std::pair<int, int>> out;
        IMAGE* picture = LoadImage(gInterjPack, n);
        if (picture == nullptr)
            return out;
        const std::vector<uint16_t> pixels = Pixels(picture);
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x)
                if (pixels[static_cast<size_t>(y * picture->width + x)] != gColorKey)
                    out.push_back({x, y});
        FreeImage(picture);
        return out;
    };
    const std::vector<std::pair<int, int>> lit = opaque(243);
    ASSERT_FALSE(lit.empty());
    const auto outside = std::count_if(lit.begin(), lit.end(), [&](const std::pair<int, int>& p) {
        return kHighlightY + p.second < kBandY || kHighlightY + p.second >= kBandY + kBandHeight;
    });
    EXPECT_EQ(outside, 0) << "highlight pixels above or below the band, of " << lit.size();
    const std::vector<std::pair<int, int>> stand = opaque(242);
    const auto underBand = std::count_if(stand.begin(), stand.end(), [&](const std::pair<int, int>& p) {
        return kStandY + p.second < kBandY + kBandHeight;
    });
    EXPECT_EQ(underBand, 0) << "stand pixels in the band's rows";

    Enter(STATE_TITLE);
    IMAGE* highlight = nullptr;
    for (int32_t slot = 0; slot < 100 && highlight == nullptr; ++slot) {
        auto* image = static_cast<IMAGE*>(gScreen->GetSlotObject(slot));
        if (image != nullptr && (gScreen->GetSlotFlags(slot) & SLOT_SPRITE) == 0 && image->x == kHighlightX &&
            image->y == kHighlightY)
            highlight = image;
    }
    ASSERT_NE(highlight, nullptr);
    for (int item = 0; item < kTitleItems; ++item) {
        Frames(40);
        SCOPED_TRACE("item " + std::to_string(gTitle.selected));
        gScreen->Present();
        const std::vector<uint16_t> shown = Pixels(gScreen->GetBackBuffer());
        gScreen->ShowObject(highlight, 0);
        gScreen->Present();
        const std::vector<uint16_t> without = Pixels(gScreen->GetBackBuffer());
        gScreen->ShowObject(highlight, 1);
        int hidden = 0;
        for (const auto& [x, y] : lit) {
            const size_t at = static_cast<size_t>((kHighlightY + y) * 640 + kHighlightX + x);
            hidden += shown[at] == without[at] ? 1 : 0;
        }
        EXPECT_EQ(hidden, 0) << "of " << lit.size();
        Press(PAD_RIGHT);
    }
}

} // namespace

namespace {

class FrontHelpTest : public TestSupport::FrontFixture {};

// Each screen's words on its keys stand whole in its frame, where its
// picture puts them (nothing drawn over the background hides a letter),
// and name button 1 and button 2 with the arrows' Delete and Page Down.
TEST_F(FrontHelpTest, TheSetUpScreensTheLoadScreenAndTheAlbumSayTheirKeys)
{
    const struct {
        const char* name;
        uint32_t state;
        std::vector<DataBuilder::HelpWords> words;
    } screens[] = {
        {"heroine choice", STATE_HEROINESELECT, {std::begin(DataBuilder::kHeroineHelp), std::end(DataBuilder::kHeroineHelp)}},
        {"board choice", STATE_MAPSELECT, {std::begin(DataBuilder::kTownHelp), std::end(DataBuilder::kTownHelp)}},
        {"load screen", STATE_LOADSLOTS, {DataBuilder::kLoadHelp}},
        {"album", STATE_ALBUM, {std::begin(DataBuilder::kAlbumHelp), std::end(DataBuilder::kAlbumHelp)}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        machine.Stop();
        gHeroineChoice = 3;
        Enter(screen.state);
        // The animations come in and stand.
        Frames(40);
        gScreen->Present();
        const std::vector<uint16_t> frame = TestSupport::ComposedFrame();
        std::string all;
        for (const DataBuilder::HelpWords& w : screen.words) {
            EXPECT_TRUE(TestSupport::WordsStandAt(frame, w.text, w.x, w.y))
                << w.text << " found at " << TestSupport::FindWords(frame, w.text).first << ", "
                << TestSupport::FindWords(frame, w.text).second;
            all += w.text;
        }
        for (const char* named : {"Button 1 (Delete)", "Button 2 (Page Down)"})
            EXPECT_NE(all.find(named), std::string::npos) << named;
    }
}

// The heroine choice's outer buttons each show the way they stand, "<" on
// the left (the next heroine) and ">" on the right (the one before), and no
// "Next" stands left of a "Prev".
TEST_F(FrontHelpTest, TheHeroineChoicesArrowsPointTheWayTheyStand)
{
    gHeroineChoice = 3;
    Enter(STATE_HEROINESELECT);
    Frames(40);
    gScreen->Present();
    const std::vector<uint16_t> frame = TestSupport::ComposedFrame();
    const struct {
        int x, width;
        const char* label;
    } buttons[] = {{468, 52, "<"}, {522, 54, "OK"}, {578, 54, ">"}};
    for (const auto& b : buttons) {
        std::vector<uint16_t> face;
        for (int y = 418; y < 418 + 43; ++y)
            for (int x = b.x; x < b.x + b.width; ++x)
                face.push_back(frame[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)]);
        EXPECT_GE(TestSupport::FindWords(face, b.width, 43, b.label).first, 0) << b.label;
    }
    for (const char* gone : {"Next", "Prev"})
        EXPECT_LT(TestSupport::FindWords(frame, gone).first, 0) << gone;
}

} // namespace
