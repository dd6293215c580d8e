// The system menu driven by its owner's controller: the main menu's states
// by input, the slot choosers, the option toggles and the volume sliders
// held, saving (an empty slot, over a save with yes or no, a save that
// fails), loading (an empty slot, a good one, one the board will refuse),
// quitting, a machine without an audio device, and the input of a key set
// and of the mouse pad.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/SaveFiles.h"
#include "DataBuilder/SystemMenuContent.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/InputDevices.h"
#include "Panels/CalendarPanel.h"
#include "Panels/Slider.h"
#include "Panels/SystemMenu.h"
#include "Players/Characters.h"
#include "Players/SpeechFixture.h"
#include "Shell/ControllerSetup.h"
#include "Shell/SaveGame.h"
#include "Shell/SaveSlots.h"
#include "Support/ColourContrast.h"
#include "Support/InputFixture.h"
#include "Support/QueuedController.h"

namespace SystemMenuTest {

using TestSupport::kButton1;
using TestSupport::kButton2;
using TestSupport::kNothing;
using QueuePad = TestSupport::QueuedController;
// A direction newly pressed in this frame, with no button.
constexpr QueuePad::Input Press(uint32_t direction)
{
    return {direction, 0, 0};
}
// A direction still down from an earlier frame. It goes in the third field, so code that looks for
// new presses does not see it; the main menu ignores it, while toggles and sliders repeat on it.
constexpr QueuePad::Input Hold(uint32_t direction)
{
    return {0, 0, direction};
}
// The answers to a yes-or-no window: its text first, then the choice.
const std::vector<QueuePad::Input> kYes = {kNothing, kButton1};
// The window begins on yes, so no needs a step to the right before the button.
const std::vector<QueuePad::Input> kNo = {kNothing, Press(PAD_RIGHT), kButton1};

// The menu's owner: seat 0, whose lines are kept instead of shown.
class Owner final : public BOYAOBJ {
public:
    Owner() : BOYAOBJ(CONTROL_HUMAN, 0) {}
    // Keeps only the line and its sound kind. Nothing is shown or played, so a spoken line adds no
    // sound to the list that Sounds returns.
    void Say(uint32_t lineId, const char*, int32_t, int32_t soundKind, int32_t) override
    {
        said.push_back({lineId, soundKind});
    }
    struct Line {
        uint32_t line;
        int32_t soundKind;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> said;
};

// Drives a menu frame by frame through a queued controller. The menu works on global flags,
// speeds, line levels and save files, so the fixture records what it can before a test and puts it
// back after it. The helpers build on each other: OpenMenu, then CursorOn, then OpenPage, each of
// them dropping the sounds made on the way.
class SystemMenuTest : public TestSupport::SpeechFixture {
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        // Gathered before the calendar is reset, so that TearDown gives back the state from before
        // this fixture touched it.
        before = GatherSaveGlobals();
        flags = gGeneralFlags;
        textSpeed = gTextSpeed;
        // A game as a new game begins it, which a save holds.
        ResetGameCalendar();
        owner.SetController(&queue);
    }
    void TearDown() override
    {
        // The menu is closed first, while its owner, the screen and the globals it uses are still
        // in place.
        if (menu != nullptr)
            menu->Close();
        menu.reset();
        RestoreSaveGlobals(before);
        gGeneralFlags = flags;
        gTextSpeed = textSpeed;
        // The game speed toggle and LoadGame both change the frame ticks, so they are set back for
        // the next test.
        gFrameTicks = 1;
        Platform::Files::SetReplaceFaults({});
        SpeechFixture::TearDown();
    }
    // A menu opened for the owner and run until it is open.
    SYSTEMMENUPANELOBJ& OpenMenu()
    {
        // Tests with several cases open a menu for each, and the one before must be closed before
        // it is replaced.
        if (menu != nullptr)
            menu->Close();
        menu = std::make_unique<SYSTEMMENUPANELOBJ>();
        EXPECT_EQ(menu->Open(&owner), 1);
        // The limit keeps a menu that does not open from hanging the run; the check after the loop
        // then reports it.
        for (int i = 0; i < 100 && menu->GetRunState() != PANEL_OPEN; ++i)
            menu->Run();
        EXPECT_EQ(menu->GetRunState(), PANEL_OPEN);
        // Reading the list empties it, so the sounds of the opening do not count towards a test's
        // expectations.
        Created();
        return *menu;
    }
    // One frame of the menu with the input (and then the answers the
    // windows it opens read); what Process answered.
    int Step(QueuePad::Input input, const std::vector<QueuePad::Input>& answers = {})
    {
        // The frame's own input goes in first and the answers behind it. Poll takes the first; a
        // window opened inside Process reads the rest before Process returns, so they must be
        // queued by then.
        queue.inputs.push_back(input);
        queue.inputs.insert(queue.inputs.end(), answers.begin(), answers.end());
        queue.Poll();
        const int answer = menu->Process();
        Tick(msPerPoll);  // the sounds end and free their channels
        return answer;
    }
    // The bank members played since the last look.
    std::vector<int> Sounds()
    {
        std::vector<int> out;
        for (int64_t bytes : Created())
            out.push_back(static_cast<int>(bytes / 2 - 1));
        return out;
    }
    // The main menu with the cursor on an entry.
    void CursorOn(uint32_t entry)
    {
        OpenMenu();
        Step(kNothing);  // state 1 draws the main menu
        // Each press leaves the menu in its drawing state, and the empty frame after it brings the
        // menu back to the main state, where the next press counts.
        for (uint32_t i = 0; i < entry; ++i) {
            Step(Press(PAD_DOWN));
            Step(kNothing);
        }
        // A failed assertion here returns from this helper only, and the calling test goes on.
        ASSERT_EQ(menu->GetMenuCursor(), entry);
        ASSERT_EQ(menu->GetMenuState(), MENU_MAIN);
        Sounds();
    }
    // A page of the entry open (options 2, save 0, load 1).
    void OpenPage(uint32_t entry)
    {
        CursorOn(entry);
        // The button only selects the opening state; the next frame makes the page.
        Step(kButton1);
        Step(kNothing);
        Sounds();
    }
    bool CursorBarShown() const
    {
        const int32_t slot = gScreen->FindObject(menu->GetCursorBar());
        // The slot is compared first, so the flags are not read for a bar that is not on the
        // screen.
        return slot == kSystemMenuCursorSlot && (gScreen->GetSlotFlags(slot) & SLOT_SHOWN) != 0;
    }
    // Writes through the same file layer that the tests' replace faults act on, so call it while
    // no fault is set, and before the menu opens if its label is to show the save.
    void WriteSlot(uint32_t slot, const std::vector<uint8_t>& bytes)
    {
        std::string error;
        ASSERT_TRUE(backend.GetFiles().ReplaceUser(SaveFileName(slot), bytes, error)) << error;
    }
    // Reads the file straight from the user folder, past the menu. The answer of the read is not
    // looked at: a slot without a file gives no bytes, which is what the saving test expects of
    // it.
    std::vector<uint8_t> SlotBytes(uint32_t slot)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        DataBuilder::ReadBytes(folders.Root() / "user" / SaveFileName(slot), bytes, error);
        return bytes;
    }
    // The labels stand in two columns, filled row by row: slot 3 is in column 1 of row 1, slot 5
    // in column 1 of row 2.
    std::vector<uint16_t> ListedLabel(uint32_t slot)
    {
        return Pixels(menu->GetLabels().slotList, static_cast<int>(slot % 2) * kSlotLabelWidth,
                      static_cast<int>(slot / 2) * kSlotLabelHeight, kSlotLabelWidth, kSlotLabelHeight);
    }

    // Declared before the owner and the menu, which makes it the last of the three to be
    // destroyed; the owner holds a pointer to it.
    QueuePad queue;
    Owner owner;
    std::unique_ptr<SYSTEMMENUPANELOBJ> menu;
    SAVEGLOBALS before;
    uint32_t flags = 0;
    int32_t textSpeed = 0;
};

TEST_F(SystemMenuTest, OpeningShowsTheSeatsMenuUnderThePictureAndLabelsTheSlots)
{
    // Written before the menu opens, since the occupied marks are checked straight after Open.
    WriteSlot(1, DataBuilder::SlotFixtureBytes(DataBuilder::SlotFixture::Good));
    menu = std::make_unique<SYSTEMMENUPANELOBJ>();
    ASSERT_EQ(menu->Open(&owner), 1);
    EXPECT_EQ(gScreen->FindObject(menu->GetPicture()), kSystemMenuPictureSlot);
    EXPECT_EQ(menu->GetPicture()->y, kPanelWaitingY);
    ASSERT_NE(menu->GetSprite(0), nullptr);
    EXPECT_EQ(menu->GetSprite(0)->GetSequenceId(), kSystemMenuOpening);
    EXPECT_EQ(gScreen->FindObject(menu->GetSprite(0)), kSystemMenuOpeningSlot);
    EXPECT_FALSE(CursorBarShown());
    EXPECT_EQ(menu->GetMenuState(), MENU_DRAW);
    EXPECT_EQ(menu->GetLabels().occupied[1], 1);
    EXPECT_EQ(menu->GetLabels().occupied[0], 0);
    for (uint32_t id = 0; id < 2; ++id) {
        EXPECT_TRUE(menu->IsLineFound(id));
        // Both lines start at full level. Tests that lower a level set it back to 1.0 for this
        // reason.
        EXPECT_EQ(menu->GetSlider(id)->GetValue(), kVolumeMaximum);
    }
    // The first state draws the save preview: the slot list.
    for (int i = 0; i < 100 && menu->GetRunState() != PANEL_OPEN; ++i)
        menu->Run();
    // One frame in the open state takes the menu from MENU_DRAW to its drawn main menu, which is
    // when the cursor bar appears.
    Step(kNothing);
    EXPECT_TRUE(CursorBarShown());
    EXPECT_EQ(menu->GetCursorBar()->y, kMenuCursorY[0]);
    // A point inside the first label, 4 pixels in and 80 down, where its paper colour shows.
    EXPECT_EQ(PixelAt(menu->GetPicture(), kSlotListX + 4, kSlotListY + 80),
              FileToNative(DataBuilder::kSlotLabelPaper));
}

// The calendar stands at the top left (x 3-97, y 4-99) while the menu is
// open; each seat's menu leaves it that corner, covering none of it.
TEST_F(SystemMenuTest, TheMenuLeavesTheCalendarItsCorner)
{
    for (uint32_t seat = 0; seat < 4; ++seat) {
        IMAGE* art = LoadImage(gSprite1Pack, DataBuilder::kSystemMenuImages + seat);
        ASSERT_NE(art, nullptr);
        // Columns 0 to 100 and rows 0 to 101, which leaves a few pixels of margin right of and
        // below the calendar.
        const std::vector<uint16_t> corner = Pixels(art, 0, 0, 101, 102);
        FreeImage(art);
        // Every pixel of the corner must be the colour key, so a single drawn one fails the seat.
        EXPECT_EQ(std::count(corner.begin(), corner.end(), gColorKey), static_cast<long>(corner.size())) << seat;
    }
}

// The entry under the cursor bar reads as plainly as the others (a bar
// that lightens the words' ground as well greys the entry out, as if it
// could not be chosen) and looks chosen: its edge (two pixels all round) is
// lit, brighter than a plain entry's.
TEST_F(SystemMenuTest, TheMarkedEntryReadsAndItsEdgeIsLit)
{
    using TestSupport::ContrastRatio;
    using TestSupport::NativeRgb;
    using TestSupport::RelativeLuminance;
    struct ENTRYLOOK {
        double words = 0;  // the least contrast of a colour on the ground
        double edge = 0;   // the edge's mean luminance
    };
    // Measures an entry as it appears in the presented frame, bar and menu together, within the
    // box of 58 by 30 pixels at its row.
    auto look = [&](uint32_t entry) {
        gScreen->Present();
        const std::vector<uint16_t> pixels = Pixels(gScreen->GetBackBuffer(), 65, kMenuCursorY[entry], 58, 30);
        std::map<uint16_t, int> counts;
        ENTRYLOOK out;
        int edgePixels = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 58; ++x) {
                const uint16_t p = pixels[static_cast<size_t>(y * 58 + x)];
                // The outer ring, two pixels wide, is the edge: 58 * 30 - 54 * 26 = 336 pixels.
                // The rest is counted by colour for the words and their ground.
                if (x < 2 || y < 2 || x >= 56 || y >= 28) {
                    out.edge += RelativeLuminance(NativeRgb(p));
                    ++edgePixels;
                } else {
                    ++counts[p];
                }
            }
        out.edge /= edgePixels;
        // The commonest colour inside the ring is taken as the ground. On a tie the colour met
        // first, the lower value, stays.
        uint16_t ground = counts.begin()->first;
        for (const auto& [colour, n] : counts)
            ground = n > counts[ground] ? colour : ground;
        // 21 is the highest contrast ratio there can be, between black and white, so the first
        // colour compared can only lower it or leave it.
        out.words = 21;
        for (const auto& [colour, n] : counts)
            if (colour != ground)
                out.words = std::min(out.words, ContrastRatio(NativeRgb(colour), NativeRgb(ground)));
        return out;
    };
    for (uint32_t entry = 0; entry < kMenuEntries; ++entry) {
        SCOPED_TRACE(entry);
        CursorOn(entry);
        const ENTRYLOOK marked = look(entry);
        // The next entry, wrapping from the last to the first, is measured in the same menu, so
        // both looks share one drawing and differ by the bar.
        const ENTRYLOOK plain = look((entry + 1) % kMenuEntries);
        EXPECT_GE(plain.words, 4.5);
        // The bar may cost the words at most a twentieth of their contrast: a plain 10 allows no
        // less than 9.5.
        EXPECT_GE(marked.words, 0.95 * plain.words) << "plain " << plain.words;
        // Luminance runs from 0 to 1, so the lit edge must stand a tenth of the whole range above
        // the plain one.
        EXPECT_GT(marked.edge, plain.edge + 0.1) << marked.edge << " against " << plain.edge;
    }
}

TEST_F(SystemMenuTest, TheMainMenuGoesByItsInput)
{
    struct Case {
        const char* name;
        uint32_t cursor;
        QueuePad::Input input;
        int32_t state;
        uint32_t cursorAfter;
        // What Process answers: 1 once the menu is to close, otherwise 0.
        int closes;
        std::vector<int> sounds;
    };
    // The cursor goes round at both ends, from 0 up to 3 and from 3 down to 0. A move leads to the
    // drawing state, button 1 to the entry's own state with the cursor unmoved, and button 2
    // closes without changing the state.
    const Case cases[] = {
        {"up from save to quit", 0, Press(PAD_UP), MENU_DRAW, 3, 0, {6}},
        {"down from quit to save", 3, Press(PAD_DOWN), MENU_DRAW, 0, 0, {6}},
        {"down", 1, Press(PAD_DOWN), MENU_DRAW, 2, 0, {6}},
        {"held only", 1, Hold(PAD_DOWN), MENU_MAIN, 1, 0, {}},
        {"nothing", 2, kNothing, MENU_MAIN, 2, 0, {}},
        {"save", 0, kButton1, MENU_OPENSAVE, 0, 0, {4}},
        {"load", 1, kButton1, MENU_OPENLOAD, 1, 0, {4}},
        {"options", 2, kButton1, MENU_OPENOPTIONS, 2, 0, {4}},
        {"quit", 3, kButton1, MENU_QUIT, 3, 0, {4}},
        {"button 2 closes", 1, kButton2, MENU_MAIN, 1, 1, {56}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CursorOn(c.cursor);
        EXPECT_EQ(Step(c.input), c.closes);
        EXPECT_EQ(menu->GetMenuState(), c.state);
        EXPECT_EQ(menu->GetMenuCursor(), c.cursorAfter);
        EXPECT_EQ(Sounds(), c.sounds);
        // The bar goes away only with the closing; choosing an entry leaves it up until the page
        // has opened.
        EXPECT_EQ(CursorBarShown(), c.closes == 0);
    }
}

TEST_F(SystemMenuTest, EachPageOpensWithoutTheCursorBarAndButtonTwoLeavesIt)
{
    struct Case {
        uint32_t entry;
        int32_t opening, open;
        // The index for GetPage, which does not follow the menu's order: options are 0, save 1 and
        // load 2.
        int page;
    };
    for (const Case& c : {Case{0, MENU_OPENSAVE, MENU_SAVE, 1}, Case{1, MENU_OPENLOAD, MENU_LOAD, 2},
                          Case{2, MENU_OPENOPTIONS, MENU_OPTIONS, 0}}) {
        SCOPED_TRACE(c.entry);
        CursorOn(c.entry);
        Step(kButton1);
        EXPECT_EQ(menu->GetMenuState(), c.opening);
        Step(kNothing);
        EXPECT_EQ(menu->GetMenuState(), c.open);
        ASSERT_NE(menu->GetPage(c.page), nullptr);
        // A further frame on the open page, after which the bar must be hidden.
        Step(kNothing);
        EXPECT_FALSE(CursorBarShown());
        Sounds();
        // On a page button 2 answers 0: it goes back to the main menu, where a second one would
        // close the whole menu.
        EXPECT_EQ(Step(kButton2), 0);
        EXPECT_EQ(menu->GetMenuState(), MENU_DRAW);
        EXPECT_EQ(Sounds(), std::vector<int>{56});
        Step(kNothing);
        EXPECT_EQ(menu->GetMenuState(), MENU_MAIN);
        EXPECT_TRUE(CursorBarShown());
        // The bar comes back to the entry the page was opened from and not to the top.
        EXPECT_EQ(menu->GetCursorBar()->y, kMenuCursorY[c.entry]);
        // Entered again, the page is made anew.
        Step(kButton1);
        Step(kNothing);
        EXPECT_EQ(menu->GetMenuState(), c.open);
    }
}

TEST_F(SystemMenuTest, TheSlotChoosersMoveByPageDirectionAndCursor)
{
    struct Case {
        bool save;
        uint32_t direction;
        uint32_t from, to;
        bool consumed;
    };
    // Left and right walk the slots in reading order, crossing rows (3 to 2), and are consumed
    // even at the ends. Up and down move by two; where that would leave the page's slots they are
    // not consumed, so the panel can move on. The load page ends at slot 5 and the save page at
    // slot 4.
    const Case cases[] = {
        {false, PAD_LEFT, 0, 0, true},  {false, PAD_LEFT, 3, 2, true},   {false, PAD_RIGHT, 4, 5, true},
        {false, PAD_RIGHT, 5, 5, true}, {true, PAD_RIGHT, 3, 4, true},   {true, PAD_RIGHT, 4, 4, true},
        {false, PAD_UP, 1, 1, false},   {false, PAD_UP, 0, 0, false},    {false, PAD_UP, 3, 1, true},
        {false, PAD_UP, 5, 3, true},    {false, PAD_DOWN, 3, 5, true},   {false, PAD_DOWN, 4, 4, false},
        {false, PAD_DOWN, 5, 5, false}, {true, PAD_DOWN, 2, 4, true},
        // The save page has no slot 5: down from slot 3 stays there.
        {true, PAD_DOWN, 3, 3, false},  {true, PAD_DOWN, 1, 3, true},
    };
    OpenMenu();
    // Calls the handlers as a page's button would, so the cursors can be tested with no page open.
    auto chooser = [&](bool save, uint32_t fresh) {
        BUTTONEVENT e{0, fresh, fresh, kSlotListX, kSlotListY, 0, 0, BUTTON_DIRECTION, menu->GetPicture()};
        const auto argument = reinterpret_cast<intptr_t>(menu.get());
        const int32_t answer =
            save ? SYSTEMMENUPANELOBJ::OnSaveSlot(argument, &e) : SYSTEMMENUPANELOBJ::OnLoadSlot(argument, &e);
        Tick(msPerPoll);  // the sound ends and frees its channel
        return answer;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.save ? "save " : "load ") << c.direction << " from " << c.from);
        // Six steps left reach slot 0 from any slot, the highest being 5. The cursors live on in
        // the menu from case to case, so each case has to start this way.
        for (int i = 0; i < 6; ++i)
            chooser(c.save, PAD_LEFT);
        for (uint32_t i = 0; i < c.from; ++i)
            chooser(c.save, PAD_RIGHT);
        ASSERT_EQ(c.save ? menu->GetSaveCursor() : menu->GetLoadCursor(), c.from);
        Sounds();
        EXPECT_EQ(chooser(c.save, c.direction), c.consumed ? 0 : 1);
        EXPECT_EQ(c.save ? menu->GetSaveCursor() : menu->GetLoadCursor(), c.to);
        // Left and right sound even at an end, where the cursor stays; up and down sound only when
        // they move it.
        const bool moved = c.consumed && (c.direction == PAD_LEFT || c.direction == PAD_RIGHT || c.from != c.to);
        EXPECT_EQ(Sounds(), moved ? std::vector<int>{7} : std::vector<int>{});
    }
}

TEST_F(SystemMenuTest, TheMarkedSlotShowsItsPagesHighlightedLabel)
{
    for (bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "load");
        OpenPage(save ? 0 : 1);
        // From slot 0 right goes to 1, and down from there adds two, to 3.
        Step(Press(PAD_RIGHT));
        Step(Press(PAD_DOWN));  // slot 3
        IMAGE* picture = menu->GetPicture();
        // The save and load pages each have a highlight colour of their own; the other five labels
        // must keep the plain paper.
        const uint16_t lit = FileToNative(save ? DataBuilder::kSaveLabelPaper : DataBuilder::kLoadLabelPaper);
        const uint16_t plain = FileToNative(DataBuilder::kSlotLabelPaper);
        for (uint32_t slot = 0; slot < 6; ++slot)
            EXPECT_EQ(PixelAt(picture, kSlotListX + static_cast<int>(slot % 2) * kSlotLabelWidth + 4,
                              kSlotListY + static_cast<int>(slot / 2) * kSlotLabelHeight + 80),
                      slot == 3 ? lit : plain)
                << slot;
    }
}

TEST_F(SystemMenuTest, HeldTogglesRepeatTheirChoiceAndSound)
{
    struct Case {
        const char* name;
        // The rows on the page and the toggles are numbered apart: rows 2 and 3 are the volume
        // sliders, so voice is row 4 but toggle 2.
        int downs;  // from the first row
        uint32_t toggle;
        // Reads the setting itself, so a case fails if the picture changes without the game's
        // value. The game speed has two, a flag and the frame ticks, which must agree.
        std::function<bool()> isLeft;
    };
    const Case cases[] = {
        {"game speed", 0, 0,
         [] { return (gGeneralFlags & GF_NORMALSPEED) != 0 && gFrameTicks == 1; }},
        {"text speed", 1, 1, [] { return gTextSpeed == 15; }},
        {"voice", 4, 2, [] { return (gGeneralFlags & GF_VOICE) != 0; }},
        {"time limit", 5, 3, [] { return gTurnTimeLimit == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPage(2);
        for (int i = 0; i < c.downs; ++i)
            Step(Press(PAD_DOWN));
        Sounds();
        const int32_t y = OptionRowY(c.toggle);
        for (bool left : {false, true}) {
            const uint32_t way = left ? PAD_LEFT : PAD_RIGHT;
            // One new press and two held frames. The choice stands after the first, yet each frame
            // sounds, hence three sounds of 9.
            Step(Press(way));
            Step(Hold(way));
            Step(Hold(way));
            EXPECT_EQ(c.isLeft(), left);
            EXPECT_EQ(Sounds(), (std::vector<int>{9, 9, 9}));
            // The lit picture marks the choice; the row bar the row.
            const uint32_t* pictures = kTogglePictures[c.toggle];
            EXPECT_TRUE(ShowsPicture(menu->GetPicture(), gSprite2Pack, left ? pictures[0] : pictures[1], 275, y));
            EXPECT_TRUE(ShowsPicture(menu->GetPicture(), gSprite2Pack, left ? pictures[3] : pictures[2], 315, y));
            EXPECT_TRUE(ShowsPicture(menu->GetPicture(), gSprite2Pack, 368, 130, y));
        }
        // Up and down leave the row as on any button.
        Step(Press(PAD_UP));
        EXPECT_EQ(Sounds(), std::vector<int>{3});
    }
}

TEST_F(SystemMenuTest, TheSlidersSetTheLineLevelsAndTheWaveLineSoundsItsTest)
{
    OpenPage(2);
    Step(Press(PAD_DOWN));
    Step(Press(PAD_DOWN));  // the wave line
    // Drops the level calls made while the menu opened, so that the list holds those of the two
    // steps only.
    backend.VirtualAudio().ClearCalls();
    Step(Press(PAD_LEFT));
    Step(Hold(PAD_LEFT));
    EXPECT_EQ(menu->GetSlider(kWaveSlider)->GetValue(), 72u);
    std::vector<int64_t> levels;
    for (const Platform::AudioCall& call : backend.VirtualAudio().CallsOf("wave-level"))
        levels.push_back(call.value);
    // Two steps take the line from 92 to 82 and 72. As a share of 10000, rounded, these are 8913
    // and 7826.
    EXPECT_EQ(levels, (std::vector<int64_t>{std::lround(82.0 / 92 * 10000), std::lround(72.0 / 92 * 10000)}));
    EXPECT_EQ(Sounds(), (std::vector<int>{8, 8}));
    EXPECT_TRUE(ShowsPicture(menu->GetPicture(), gSprite2Pack, 368, 130, 220));
    // The knob's picture moves one pixel for each unit of value, here to x 327.
    EXPECT_TRUE(ShowsPicture(menu->GetPicture(), gSprite2Pack, 262, 255 + 72, 222));
    Step(Press(PAD_DOWN));  // the CD line: full, so right changes nothing
    Sounds();
    // The slider is at its maximum, so right sends no level; the one call expected below comes
    // from left.
    backend.VirtualAudio().ClearCalls();
    Step(Press(PAD_RIGHT));
    Step(Press(PAD_LEFT));
    EXPECT_EQ(menu->GetSlider(kCdSlider)->GetValue(), 82u);
    ASSERT_EQ(backend.VirtualAudio().CallsOf("cd-level").size(), 1u);
    // Only the wave line sounds a test on a step; the CD line stays silent.
    EXPECT_TRUE(Sounds().empty());
    float level = 0.0f;
    ASSERT_TRUE(backend.GetAudio().LineLevel(Platform::AudioLine::Cd, level));
    EXPECT_FLOAT_EQ(level, 82.0f / 92.0f);
    // The levels stay for the run: a menu opened again starts from them, in
    // steps of 4.
    OpenMenu();
    EXPECT_EQ(menu->GetSlider(kWaveSlider)->GetValue(), 72u);
    // 82 is cut down to 80, the nearest multiple of 4 below it, while 72 is one already and comes
    // back unchanged.
    EXPECT_EQ(menu->GetSlider(kCdSlider)->GetValue(), 80u);
    // The levels outlive the menu, so they are set back to full for tests that expect the sliders
    // at their maximum.
    backend.GetAudio().SetLineLevel(Platform::AudioLine::Wave, 1.0f);
    backend.GetAudio().SetLineLevel(Platform::AudioLine::Cd, 1.0f);
}

TEST_F(SystemMenuTest, WithoutAnAudioDeviceTheLinesAreNotThere)
{
    // Set before the menu opens, because it looks for its lines then.
    backend.VirtualAudio().SetHasDevice(false);
    OpenPage(2);
    for (uint32_t id = 0; id < 2; ++id) {
        EXPECT_FALSE(menu->IsLineFound(id));
        EXPECT_EQ(menu->GetSlider(id)->GetValue(), 0u);
    }
    BUTTONPANELOBJ* page = menu->GetPage(0);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(BUTTONLISTOBJ::IsEnabled(page->GetButton(2)));
    EXPECT_FALSE(BUTTONLISTOBJ::IsEnabled(page->GetButton(3)));
    Step(Press(PAD_DOWN));
    Step(Press(PAD_DOWN));  // over both sliders
    // The first down goes from row 0 to 1; the second passes the disabled rows 2 and 3 and lands
    // on 4.
    EXPECT_EQ(page->GetSelected(), 4);
    backend.VirtualAudio().SetHasDevice(true);
}

TEST_F(SystemMenuTest, SavingWritesTheSlotOrSaysWhyNot)
{
    struct Case {
        const char* name;
        bool occupied;
        std::vector<QueuePad::Input> answers;
        // By position: a number that makes the write fail, or none; then a failing rename, a
        // failing sync, and an end before the rename.
        Platform::Files::ReplaceFaults faults;
        bool written;
        std::vector<Owner::Line> said;
        const char* cause = nullptr;  // of a failure: told after the line
    };
    const Case cases[] = {
        {"an empty slot", false, {}, {}, true, {{81, 0}}},
        {"over a save, yes", true, kYes, {}, true, {{81, 0}}},
        {"over a save, no", true, kNo, {}, false, {}},
        {"a failing rename", false, {}, {std::nullopt, true}, false, {{82, 16}},
         "the file could not be written (cannot rename Save0001.dat.tmp: Input/output error)."},
        {"a failing write over a save", true, kYes, {100, false}, false, {{82, 16}},
         "there is no space left on the disk (cannot write Save0001.dat.tmp: No space left on device)."},
        {"a failing sync over a save", true, kYes, {std::nullopt, false, true}, false, {{82, 16}},
         "the file could not be written (cannot sync Save0001.dat.tmp: Input/output error)."},
        {"ended before the rename, over a save", true, kYes, {std::nullopt, false, false, true}, false, {{82, 16}},
         "the program ended before "},
    };
    // A save made in advance whose bytes differ from what the menu writes, so the test can tell
    // whether the file was replaced.
    const std::vector<uint8_t> old = DataBuilder::SlotFixtureBytes(DataBuilder::SlotFixture::Version257, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a file in the slot, and an empty slot must be without one
        // when the page opens.
        backend.GetFiles().DeleteUser(SaveFileName(1));
        if (c.occupied)
            WriteSlot(1, old);
        owner.said.clear();
        OpenPage(0);
        Step(Press(PAD_RIGHT));
        // This local hides the fixture's member of the same name; it holds the label's pixels as
        // listed before the save.
        const std::vector<uint16_t> before = ListedLabel(1);
        Sounds();
        const size_t messages = backend.Messages().size();
        // The faults cover just the one frame that saves, so the file written above and the later
        // cases do not meet them.
        Platform::Files::SetReplaceFaults(c.faults);
        Step(kButton1, c.answers);
        Platform::Files::SetReplaceFaults({});
        EXPECT_EQ(owner.said, c.said);
        if (c.cause != nullptr) {
            ASSERT_EQ(backend.Messages().size(), messages + 1);
            const std::string& text = backend.Messages().back().text;
            // Searching backwards from position 0 finds the text only at the very start, so the
            // cause needs to be no more than the message's beginning.
            EXPECT_EQ(text.rfind(std::string("The game could not be saved in SAVE B: ") + c.cause, 0), 0u) << text;
        } else {
            EXPECT_EQ(backend.Messages().size(), messages);
        }
        const std::vector<uint8_t> now = SlotBytes(1);
        // A save counts as written when the loader's own check accepts the file and the label is
        // drawn anew. Otherwise the old bytes, the label and the occupied mark must all be as they
        // were, even after a failed write.
        if (c.written) {
            SAVEFILE file;
            MAPSAVECONTENT piece;
            std::string error;
            EXPECT_TRUE(CheckSaveFile(now, gSaveRecords, file, piece, error)) << error;
            EXPECT_NE(ListedLabel(1), before);
            EXPECT_EQ(menu->GetLabels().occupied[1], 1);
        } else {
            EXPECT_EQ(now, c.occupied ? old : std::vector<uint8_t>{});
            EXPECT_EQ(ListedLabel(1), before);
            EXPECT_EQ(menu->GetLabels().occupied[1], c.occupied ? 1 : 0);
        }
        // The question is asked only over a save: its sound, then yes or no.
        const std::vector<int> sounds = Sounds();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds[0], 4);
        // Sound 16 is the question's. A failure's line has sound kind 16 too, but the owner only
        // records it, so it does not add to this count.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 16), c.occupied ? 1 : 0);
        // Saved, refused or failed, the menu stays on the save page.
        EXPECT_EQ(menu->GetMenuState(), MENU_SAVE);
    }
}

TEST_F(SystemMenuTest, LoadingAsksTheBoardForAGameOrSaysTheSlotIsEmpty)
{
    WriteSlot(1, DataBuilder::SlotFixtureBytes(DataBuilder::SlotFixture::Good, 1));
    WriteSlot(3, DataBuilder::SlotFixtureBytes(DataBuilder::SlotFixture::Bytes60));
    struct Case {
        const char* name;
        uint32_t slot;
        bool asked;
        std::vector<Owner::Line> said;
    };
    const Case cases[] = {
        {"an empty slot", 2, false, {{80, 16}}},
        {"a good save", 1, true, {}},
        // The board refuses it with its reason, and play goes on.
        {"a file the load refuses", 3, true, {}},
        {"the automatic slot, empty", 5, false, {{80, 16}}},
    };
    const MAPOBJ* board = gMap;
    const PLAYEROBJ* seat0 = gPlayers[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The request of an earlier case would otherwise still stand and pass for this one's.
        gGeneralFlags &= ~GF_LOADSLOT;
        gGeneralData = 0;
        owner.said.clear();
        OpenPage(1);
        for (uint32_t i = 0; i < c.slot; ++i)
            Step(Press(PAD_RIGHT));
        // The menu closes in every case, for an empty slot too.
        EXPECT_EQ(Step(kButton1), 1);
        EXPECT_EQ(owner.said, c.said);
        EXPECT_EQ((gGeneralFlags & GF_LOADSLOT) != 0, c.asked);
        // The flag says that a load is wanted and the general data which slot. The board and the
        // players are still the same objects afterwards, so the menu only leaves the request.
        EXPECT_EQ(gGeneralData, c.asked ? c.slot : 0u);
        EXPECT_EQ(gMap, board);
        EXPECT_EQ(gPlayers[0], seat0);
        EXPECT_TRUE(backend.Messages().empty());
    }
}

TEST_F(SystemMenuTest, QuitAsksFirst)
{
    CursorOn(3);
    Step(kButton1);
    // The button before this only entered the quit state; the question is asked in this frame, so
    // the answers are queued with it.
    EXPECT_EQ(Step(kNothing, kNo), 0);
    EXPECT_EQ(menu->GetMenuState(), MENU_MAIN);
    EXPECT_EQ(gGeneralFlags & GF_TOTITLE, 0u);
    // After a no the menu is back in its main state with the cursor still on quit, so one button
    // asks again.
    Step(kButton1);
    EXPECT_EQ(Step(kNothing, kYes), 1);
    EXPECT_NE(gGeneralFlags & GF_TOTITLE, 0u);
    gGeneralFlags &= ~GF_TOTITLE;
}

TEST_F(SystemMenuTest, ALoadedGameGoesOnAtItsSavedSpeed)
{
    for (bool normal : {false, true}) {
        SCOPED_TRACE(normal ? "normal" : "fast");
        gGeneralFlags = normal ? gGeneralFlags | GF_NORMALSPEED : gGeneralFlags & ~GF_NORMALSPEED;
        ASSERT_EQ(SaveGame(4), 1) << GetSaveError();
        // Set to the opposite of the saved speed, 0 for normal and 1 for fast, so that the check
        // below passes only if the load itself restores it.
        gFrameTicks = normal ? 0 : 1;
        ASSERT_EQ(LoadGame(4), 1) << GetSaveError();
        EXPECT_EQ(gFrameTicks, normal ? 1u : 0u);
    }
    DeleteControllers();
    DeleteControllerMgr();
}

// Every seat's device works the menu: a held key repeats every frame, the
// mouse pad steps once a push past its dead zone.
class SystemMenuInputTest : public SystemMenuTest {
protected:
    void SetUp() override
    {
        SystemMenuTest::SetUp();
        // The devices are reset before the backend's input is put in place and the mouse is
        // started on it, so nothing from an earlier test stays.
        TestSupport::ResetInputDevices();
        gDirectInput = &backend.GetInput();
        InitMouse();
    }
    void TearDown() override
    {
        backend.GetAudio().SetLineLevel(Platform::AudioLine::Wave, 1.0f);
        backend.GetAudio().SetLineLevel(Platform::AudioLine::Cd, 1.0f);
        TestSupport::ResetInputDevices();
        SystemMenuTest::TearDown();
    }
    // The menu opened on the device, and the tick its script counts from.
    uint64_t OpenOn(CONTROLLEROBJ& device)
    {
        owner.SetController(&device);
        OpenMenu();
        // The division rounds down and one is added, so the first tick is still to come and no
        // line of the script is already past.
        first = backend.VirtualClock().NowMs() / Platform::kScriptTickMs + 1;
        last = first;
        return first;
    }
    // The script's lines at ticks after the first, "TICK verb values".
    void Script(std::initializer_list<std::pair<uint64_t, const char*>> lines)
    {
        std::string text;
        for (const auto& [tick, line] : lines)
            text += std::to_string(first + tick) + " " + line + "\n";
        std::string error;
        ASSERT_TRUE(backend.LoadScript(text, error)) << error;
    }
    // Frames of the menu up to the tick after the first, the device polled
    // in each as the turn loop polls it.
    void FramesTo(CONTROLLEROBJ& device, uint64_t tick)
    {
        for (; last <= first + tick; ++last) {
            backend.VirtualClock().AdvanceTo(last * Platform::kScriptTickMs);
            backend.GetEvents().Peek();
            device.Poll();
            menu->Process();
        }
    }
    uint64_t first = 0;
    uint64_t last = 0;
};

TEST_F(SystemMenuInputTest, AKeySetHeldRepeatsEveryFrame)
{
    KEYCONTROLLEROBJ keys(1);  // W A S D, Q and E
    OpenOn(keys);
    // Two presses of S reach options, Q opens the page, and two more S reach the wave line. A is
    // then down for ticks 12 to 14, W twice returns to the first row, and D is down for ticks 21
    // to 23. The gaps leave the main menu a frame to draw between presses.
    Script({{1, "key 0x1F"}, {3, "key 0x1F"}, {5, "key 0x10"}, {8, "key 0x1F"}, {10, "key 0x1F"},
            {12, "keydown 0x1E"}, {15, "keyup 0x1E"}, {17, "key 0x11"}, {19, "key 0x11"}, {21, "keydown 0x20"},
            {24, "keyup 0x20"}});
    FramesTo(keys, 11);
    ASSERT_EQ(menu->GetMenuState(), MENU_OPTIONS);
    ASSERT_EQ(menu->GetPage(0)->GetSelected(), 2);
    Sounds();
    FramesTo(keys, 16);  // left held three frames on the wave line
    // Three frames of 10 each: 92, 82, 72, 62.
    EXPECT_EQ(menu->GetSlider(kWaveSlider)->GetValue(), 62u);
    EXPECT_EQ(Sounds(), (std::vector<int>{8, 8, 8}));
    FramesTo(keys, 20);
    ASSERT_EQ(menu->GetPage(0)->GetSelected(), 0);
    Sounds();
    FramesTo(keys, 25);  // right held three frames on the game speed
    EXPECT_EQ(gGeneralFlags & GF_NORMALSPEED, 0u);
    EXPECT_EQ(gFrameTicks, 0u);
    EXPECT_EQ(Sounds(), (std::vector<int>{9, 9, 9}));
}

TEST_F(SystemMenuInputTest, TheMousePadStepsOncePerPushPastItsDeadZone)
{
    MOUSECONTROLLEROBJ mouse(0);
    OpenOn(mouse);
    // Two pushes down reach options, the click opens the page, and three more reach the CD line in
    // row 3. Two pushes left then take it from 92 to 72. The last one, of 20, stays inside the
    // dead zone and adds no step.
    Script({{1, "mousemove 0 60"}, {3, "mousemove 0 60"}, {5, "click left"}, {8, "mousemove 0 60"},
            {10, "mousemove 0 60"}, {12, "mousemove 0 60"}, {14, "mousemove -60 0"}, {17, "mousemove -60 0"},
            {19, "mousemove -20 0"}});
    FramesTo(mouse, 13);
    ASSERT_EQ(menu->GetMenuState(), MENU_OPTIONS);
    ASSERT_EQ(menu->GetPage(0)->GetSelected(), 3);
    FramesTo(mouse, 22);
    // A push that repeated in the frames after it, as a held key does, would have brought the
    // value below 72.
    EXPECT_EQ(menu->GetSlider(kCdSlider)->GetValue(), 72u);
}

} // namespace SystemMenuTest
