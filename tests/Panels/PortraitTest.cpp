// The portrait panels: the face drawn headless against the builder's
// pictures, the gauge rows, the status icons and bobbing, the expression
// timers (shared delays), the money counters, the command menus, where
// every movement ends for each portrait, the menu of a seat that changes
// hands during its turn, and a menu that comes out only at its own command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/PanelPainter.h"
#include "GameSupport/Random.h"
#include "GameSupport/StateMachine.h"
#include "Panels/Buttons.h"
#include "Panels/DigitCounter.h"
#include "Panels/PanelFixture.h"
#include "Panels/Portrait.h"
#include "Players/Player.h"
#include "Players/TurnStates.h"
#include "Support/CommandMenuShown.h"

namespace {

// Drives the portraits of the four seats and the heroine through their real calls and compares the
// results with the pack's pictures, fixed positions, sounds and presented frames. A test makes the
// characters, then the portraits, sets a face, condition, amount or mode, and lets Update carry it
// out; SetMode alone moves nothing. Characters, portraits, counters, menus, bobbing and face
// delays are shared globals, so tests that loop over cases make the portraits afresh or put the
// changed values back. Where a human's menu has to come out, a StandingTurn supplies the turn that
// the portrait looks for.
class PortraitTest : public TestSupport::PanelFixture {
protected:
    void TearDown() override
    {
        // The portraits go first, while the characters whose faces, conditions and money they work
        // on still exist.
        DeletePortraits();
        DeleteCharacters();
        // These delays are globals shared by the portraits, and some tests leave them at 17, 20 or
        // 23, so they are put back to zero for the next test.
        gFaceDelay = gConditionFaceDelay = 0;
        PanelFixture::TearDown();
    }
    // The five characters (seat s of class s, heroine 4 + heroine).
    void MakeCharacters(uint32_t control = CONTROL_HUMAN, uint32_t heroine = 0)
    {
        // Seat and class are the same number here, so the expected pictures follow from the seat:
        // seat 0 uses the faces from 448 and seat 1 those from 459. A failed ASSERT returns from
        // this helper only, and the calling test goes on.
        for (uint32_t s = 0; s < 4; ++s) {
            gPlayers[s] = CreatePlayer(s, control, s);
            ASSERT_NE(gPlayers[s], nullptr);
        }
        // With the default heroine 0 this is class 4, whose expressions start at picture 492.
        gHeroine = CreatePlayer(4 + heroine, CONTROL_HEROINE, kHeroineIndex);
        ASSERT_NE(gHeroine, nullptr);
    }
    static bool ShowsPart(IMAGE* target, uint32_t n, int x, int y, int rx, int ry, int rw, int rh)
    {
        return ShowsPicturePart(target, gSprite2Pack, n, x, y, rx, ry, rw, rh);
    }
    // The first column of a gauge row picture that is not transparent (the
    // bar may stand right of its left edge), and the bar's colour.
    static int BarColumn(uint32_t n)
    {
        // Only row 0 is searched, from the left, for the first pixel that differs from the colour
        // key. A picture that did not load or is wholly transparent gives column 0.
        const auto row = Load(gSprite2Pack, n);
        for (int c = 0; row->image != nullptr && c < row->image->width; ++c)
            if (PixelAt(row->image, c, 0) != gColorKey)
                return c;
        return 0;
    }
    // Taken from the picture itself, at the column BarColumn finds, so a gauge test compares
    // colours with the pack and holds no colour value of its own.
    static uint16_t RowColour(uint32_t n) { return PixelAt(Load(gSprite2Pack, n)->image, BarColumn(n), 0); }
    // The portraits made afresh; the one of the index.
    static PORTRAITOBJ* FreshPortrait(uint32_t index)
    {
        // The characters stay as they are, but pointers taken earlier from portraits, menus or
        // counters are dead after this. The new portraits start hidden at their homes, which lets
        // a loop run each case from the same place.
        DeletePortraits();
        CreatePortraits();
        return gPortraits[index];
    }
};

// A turn machine of the test's own standing in one state, bound to the
// character as its turn would be, who is then the current character.
class StandingTurn {
public:
    // The state gets its handler and the machine its owner before it is entered. The character
    // then holds a bare pointer to a member of this object, so the object has to stay alive for as
    // long as the turn is meant to run.
    StandingTurn(PLAYEROBJ* character, uint32_t state) : machine(4), character(character)
    {
        machine.Register(Stand, state);
        machine.SetOwner(character);
        machine.Enter(state);
        character->turnMachine = &machine;
        gCurrentPlayer = character;
    }
    // The body runs before the members are destroyed, so the character lets go of the machine
    // while it still exists. The current player becomes null, not the one set before, so two of
    // these should not overlap.
    ~StandingTurn()
    {
        character->turnMachine = nullptr;
        gCurrentPlayer = nullptr;
    }
    // A copy would hold a second machine while the character still pointed at the first, and
    // whichever was destroyed first would end the turn for both.
    StandingTurn(const StandingTurn&) = delete;
    StandingTurn& operator=(const StandingTurn&) = delete;

private:
    // Clearing the request leaves nothing that asks for another state, so the turn stays where the
    // constructor put it.
    static uint32_t Stand(STATEMACHINE* m)
    {
        m->request = 0;
        return 1;
    }
    STATEMACHINE machine;
    PLAYEROBJ* character;
};

TEST_F(PortraitTest, TheFaceIsDrawnWithTheBuildersPictures)
{
    MakeCharacters();
    CreatePortraits();
    // Expression 2 of seat 0 is picture 448 + 2 = 450, which is looked for below.
    gPlayers[0]->SetFace(2, 0);
    gPortraits[0]->Update(1, 1);
    IMAGE* face = gPortraits[0]->GetFacePicture();
    EXPECT_EQ(gScreen->GetSlotObject(kPortraitFaceSlot), face);
    EXPECT_TRUE(ShowsPart(face, 448 + 2, 0, 0, 12, 0, 111, 63));         // the expression above the gauge
    EXPECT_TRUE(ShowsPart(face, 952, 0, 101, 60, 0, 19, 41));            // the lower picture
    EXPECT_TRUE(ShowsPart(face, 976, 10, 118, 0, 0, 18, 22));             // the points' backing
    // The glyph is the character code plus 256, so the tens digit of 20 is picture 50 + 256 = 306.
    EXPECT_TRUE(ShowsPicture(face, gFontsPack, '2' + 256, 30, 125));     // 20 tool points, "%2d"
    // The heroine's portrait is the expression alone.
    gHeroine->SetFace(3, 0);
    gPortraits[4]->Update(1, 1);
    EXPECT_TRUE(ShowsPicture(gPortraits[4]->GetFacePicture(), gSprite2Pack, 492 + 3, 0, 0));
    // Row 130 lies where a seat's portrait has its lower picture and points; on the heroine's it
    // is still the colour key, so none of these was drawn for her.
    EXPECT_EQ(PixelAt(gPortraits[4]->GetFacePicture(), 5, 130), gColorKey);
    // On the screen after the movement in, at (8, 0).
    gPortraits[0]->SetMode(3, 0);
    // Update runs the whole movement before it returns, so the position can be checked right after
    // it. Present then draws the screen once more, and the same part of the expression is looked
    // for at x 8 in the back buffer.
    gPortraits[0]->Update(1, 1);
    gScreen->Present();
    EXPECT_EQ(face->x, 8);
    EXPECT_TRUE(ShowsPart(gScreen->GetBackBuffer(), 448 + 2, 8, 0, 12, 0, 111, 63));
}

TEST_F(PortraitTest, EveryExpressionIsCaptionedWithTheNameAlone)
{
    // The lines under the face (a boy's name and seat from row 64, a
    // heroine's name from row 78) are the same in all ten expressions of
    // each boy and heroine: they name the character and nothing of the
    // expression.
    const struct {
        // The expressions of one character are the ten pictures from its base on: 448 to 457 for
        // the first boy, while the next one starts at 459.
        uint32_t base;
        int firstRow;
    } characters[] = {{448, 64}, {459, 64}, {470, 64}, {481, 64}, {492, 78}, {503, 78}, {514, 78}, {931, 78}};
    for (const auto& c : characters) {
        const auto first = Load(gSprite2Pack, c.base);
        ASSERT_NE(first->image, nullptr);
        const int rows = first->image->height - c.firstRow;
        const std::vector<uint16_t> caption = Pixels(first->image, 0, c.firstRow, first->image->width, rows);
        // Ten blank captions would also equal one another, so the first must have at least one
        // pixel that is not transparent.
        ASSERT_NE(std::count_if(caption.begin(), caption.end(), [](uint16_t p) { return p != gColorKey; }), 0);
        for (uint32_t e = 1; e < 10; ++e) {
            const auto other = Load(gSprite2Pack, c.base + e);
            ASSERT_NE(other->image, nullptr);
            // The other picture is read at its own width, so one that is wider or narrower gives a
            // list of another length and fails as well.
            EXPECT_EQ(Pixels(other->image, 0, c.firstRow, other->image->width, rows), caption)
                << "picture " << c.base + e;
        }
    }
}

TEST_F(PortraitTest, FacesOutOfRangeShowTheFirstOnes)
{
    MakeCharacters();
    // Both numbers are past the pictures there are: heroine 9 has to fall back to the first
    // heroine's base 492, and face 12 to expression 0 of its own seat, 459, not to picture 459 +
    // 12.
    gHeroine->heroineNumber = 9;
    CreatePortraits();
    gPlayers[1]->SetFace(12, 0);
    gPortraits[1]->Update(1, 0);
    EXPECT_TRUE(ShowsPart(gPortraits[1]->GetFacePicture(), 459, 0, 0, 12, 0, 111, 63));
    gPortraits[4]->Update(1, 0);
    EXPECT_TRUE(ShowsPicture(gPortraits[4]->GetFacePicture(), gSprite2Pack, 492, 0, 0));
}

// A value out of 100, the number of rows it fills and the picture whose colour the filled rows
// take. Rows are rounded down: with 57 rows, 39 gives 39 * 57 / 100 = 22.23, so 22, and 79 gives
// 45.03, so 45.
struct GaugeCase {
    int32_t value;
    int filled;
    uint32_t picture;
};

class PortraitGaugeTest : public PortraitTest, public ::testing::WithParamInterface<GaugeCase> {};

// Draws the gauge at (1, 63) into an empty picture and reads one column of it. The rows just above
// and below must keep their 0, which shows that the gauge stays within its height.
TEST_P(PortraitGaugeTest, TheGaugeFillsFromTheBottom)
{
    const GaugeCase& c = GetParam();
    MakeCharacters();
    CreatePortraits();
    IMAGE* target = CreateImage(20, 130, 0);
    gPortraits[0]->DrawGauge(1, 63, target, c.value, 100);
    const uint16_t full = RowColour(c.picture), empty = RowColour(930);
    // The gauge is drawn at x 1, so the bar stands one column further right than in the row
    // picture.
    const int bar = 1 + BarColumn(c.picture);
    // Row r counts from the top, while the filling counts from the bottom. With 57 rows and 22
    // filled, row 35 is the first full one, as 57 - 35 = 22, and row 34 is still empty.
    for (int r = 0; r < kGaugeRows; ++r)
        ASSERT_EQ(PixelAt(target, bar, 63 + r), kGaugeRows - r <= c.filled ? full : empty) << r;
    EXPECT_EQ(PixelAt(target, bar, 62), 0);
    EXPECT_EQ(PixelAt(target, bar, 63 + kGaugeRows), 0);
    FreeImage(target);
}

// The values cover an empty gauge, the three filling colours and an overflow: 150 of 100 must stop
// at the full 57 rows and not draw past the gauge.
INSTANTIATE_TEST_SUITE_P(Values, PortraitGaugeTest,
                         ::testing::Values(GaugeCase{0, 0, 923}, GaugeCase{39, 22, 923}, GaugeCase{79, 45, 924},
                                           GaugeCase{100, 57, 925}, GaugeCase{150, 57, 925}));

// The conditions 1, 4 and 6 show icon 941 plus their number, but 8 shows 948, since 7 has no icon.
// Conditions 0, 7, 9 and 16 must draw nothing and also leave both bobbing values alone.
TEST_F(PortraitTest, TheConditionPicksAnIconThatBobs)
{
    MakeCharacters();
    CreatePortraits();
    const struct {
        uint32_t condition;
        int32_t icon;
    } cases[] = {{0, -1}, {1, 942}, {4, 945}, {6, 947}, {7, -1}, {8, 948}, {9, -1}, {16, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        gPlayers[0]->condition = c.condition;
        const int32_t iconBob = gIconBob, digitBob = gDigitBob;
        IMAGE* target = CreateImage(kFaceWidth, kFaceHeight, 0);
        gPortraits[0]->DrawStatus(target);
        if (c.icon < 0) {
            EXPECT_EQ(gIconBob, iconBob);
            EXPECT_EQ(gDigitBob, digitBob);
            // The area covers the places of both the icon and the digit, so a digit drawn without
            // its icon would be noticed too.
            EXPECT_EQ(Pixels(target, 79, 90, 40, 50), std::vector<uint16_t>(40 * 50, 0));
        } else {
            // Each takes one step; the first time the icon rises, the digit falls.
            EXPECT_EQ(std::abs(gIconBob - iconBob), 1);
            EXPECT_EQ(std::abs(gDigitBob - digitBob), 1);
            // Only the first condition that draws is held to a direction; the later ones may step
            // either way, as long as it is by one.
            if (c.condition == 1) {
                EXPECT_EQ(gIconBob, iconBob + 1);
                EXPECT_EQ(gDigitBob, digitBob - 1);
            }
            // Looked for at the bobbing value after the call, so the step has to be taken before
            // the drawing.
            EXPECT_TRUE(ShowsPicture(target, gSprite2Pack, static_cast<uint32_t>(c.icon), 79, 104 + gIconBob));
            EXPECT_TRUE(ShowsPicture(target, gFontsPack, 48, 99, 104 + gDigitBob));  // no tool: 0 turns
        }
        FreeImage(target);
        // Back to the middle, so the next condition's icon and digit are looked for close to row
        // 104 again.
        gIconBob = gDigitBob = 0;
    }
}

// The icon stands just left of the digit of the tool's turns: a digit of
// its own would read with that one as a single number. Each icon is a
// drawing; no digit's glyph is written on it.
TEST_F(PortraitTest, TheConditionIconsShowNoDigits)
{
    std::vector<std::vector<uint16_t>> icons;
    for (uint32_t n = 942; n <= 948; ++n) {
        IMAGE* icon = LoadImage(gSprite2Pack, n);
        ASSERT_NE(icon, nullptr) << n;
        icons.push_back(Pixels(icon, 0, 0, icon->width, icon->height));
        // The pixels are indexed below as y * 20 + x, which is right only for a width of 20.
        ASSERT_EQ(icon->width, 20);
        FreeImage(icon);
    }
    for (char digit = '0'; digit <= '9'; ++digit) {
        // Serves as a stencil: the digit is painted in white on a 20 by 20 canvas, and its white
        // pixels mark the places to read in each icon.
        DataBuilder::Painter glyph(20, 20);
        glyph.CentredText(0, 2, 20, std::string(1, digit), DataBuilder::kInkWhite, true);
        for (size_t i = 0; i < icons.size(); ++i) {
            std::vector<uint16_t> at;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    if (glyph.At(x, y) == DataBuilder::kInkWhite)
                        at.push_back(icons[i][static_cast<size_t>(y * 20 + x)]);
            // A digit that painted nothing would make the all_of below true for every icon, so
            // this tells an empty stencil from an icon that shows a digit.
            ASSERT_FALSE(at.empty());
            // If all the icon's pixels under the digit's strokes had one colour, the digit could
            // be read there. A single differing pixel is enough to pass.
            EXPECT_FALSE(std::all_of(at.begin(), at.end(), [&](uint16_t v) { return v == at.front(); }))
                << "icon " << 942 + i << " shows " << digit;
        }
    }
}

TEST_F(PortraitTest, TheBobbingSwingsBetweenMinusTwoAndTen)
{
    MakeCharacters();
    CreatePortraits();
    gPlayers[0]->condition = 1;
    gIconBob = 0;
    IMAGE* target = CreateImage(kFaceWidth, kFaceHeight, 0);
    int32_t low = 0, high = 0;
    // From -2 to 10 is 12 steps, so a swing there and back takes 24 calls. A hundred calls go
    // through it about four times and reach both ends, whichever way the first step goes.
    for (int i = 0; i < 100; ++i) {
        gPortraits[0]->DrawStatus(target);
        low = std::min(low, gIconBob);
        high = std::max(high, gIconBob);
    }
    EXPECT_EQ(low, -2);
    EXPECT_EQ(high, 10);
    FreeImage(target);
}

TEST_F(PortraitTest, TheExpressionCycleShowsTheOtherFaceBeforeItsEnd)
{
    MakeCharacters();
    CreatePortraits();
    // The delay shifts the moments of change, so the call numbers below hold only for a delay of
    // 0: the other face from call 50 to call 53, and the first one again at call 54.
    gFaceDelay = 0;
    std::vector<uint32_t> faces;
    for (int call = 1; call <= 56; ++call) {
        gPortraits[0]->Update(0, 0);
        faces.push_back(gPlayers[0]->face);
    }
    for (int call = 1; call < 50; ++call)
        EXPECT_EQ(faces[call - 1], 0u) << call;
    for (int call = 50; call <= 53; ++call)
        EXPECT_EQ(faces[call - 1], 1u) << call;
    EXPECT_EQ(faces[54 - 1], 0u);
    // Condition 2 redraws with face 8 on every call; condition 1 cycles 6/7.
    gPlayers[1]->condition = 2;
    gPortraits[1]->Update(0, 0);
    EXPECT_EQ(gPlayers[1]->face, 8u);
    EXPECT_EQ(gPortraitRedraw, 0);  // drawn and cleared
}

TEST_F(PortraitTest, ATimerPastATargetAnotherPortraitMovedStillChanges)
{
    MakeCharacters();
    CreatePortraits();
    // With this delay the cycle has not ended after 60 calls, so the timer gets beyond the 54 at
    // which a cycle without delay ends.
    gFaceDelay = 20;
    for (int call = 0; call < 60; ++call)
        gPortraits[1]->Update(0, 0);
    EXPECT_EQ(gPortraits[1]->GetFaceTimer(), 60u);
    // Another portrait's cycle ended and drew a smaller delay.
    gFaceDelay = 0;
    // The end of the cycle is now at a count the timer has already passed. A change made only when
    // the two are equal would not come any more, so a timer beyond it must also end the cycle: it
    // returns to 0, with the first face.
    gPortraits[1]->Update(0, 0);
    EXPECT_EQ(gPortraits[1]->GetFaceTimer(), 0u);
    EXPECT_EQ(gPlayers[1]->face, 0u);
}

// The faces' shared delays are no game's to keep: a new board's portraits
// start them again, as in a fresh program.
TEST_F(PortraitTest, ANewBoardStartsTheFacesDelaysAgain)
{
    MakeCharacters();
    gFaceDelay = 17;
    gConditionFaceDelay = 23;
    CreatePortraits();
    EXPECT_EQ(gFaceDelay, 0u);
    EXPECT_EQ(gConditionFaceDelay, 0u);
}

TEST_F(PortraitTest, TheMoneyGoesToTheSeatsCounters)
{
    MakeCharacters();
    CreatePortraits();
    gPlayers[2]->cash = 1234.75f;
    // Below the limit: Update must write -1.0e9 back to the character, not just show a cut number.
    gPlayers[2]->bank = -2.0e9f;
    gPortraits[2]->Update(0, 1);
    EXPECT_EQ(gPlayers[2]->bank, -1.0e9f);
    auto digit = [](uint32_t d) { return kCounterDigitFirst + d; };
    IMAGE* cash = gCashCounters[2]->GetNumberPicture();
    const int32_t w = Load(gSprite2Pack, digit(0))->image->width;
    // The number stands at the right of nine places and loses its fraction: 1234 fills places 5 to
    // 8, so the 1 is at 5 and the last digit is 4, not a rounded 5.
    EXPECT_TRUE(ShowsPicture(cash, gSprite2Pack, digit(1), kCounterMargin + 5 * w, 0));
    EXPECT_TRUE(ShowsPicture(cash, gSprite2Pack, digit(4), kCounterMargin + 8 * w, 0));
    IMAGE* bank = gBankCounters[2]->GetNumberPicture();
    // The limit itself needs ten digits and there are nine places, so the first one shows a 9,
    // taken from the set of negative digits.
    EXPECT_TRUE(ShowsPicture(bank, gSprite2Pack, kCounterNegativeFirst + 9, kCounterMargin, 0));
    EXPECT_EQ(gScreen->GetSlotObject(kCashBackingSlot + 5), gCashCounters[2]);
}

TEST_F(PortraitTest, TheCommandMenusStandAgainstTheirShownPlaces)
{
    MakeCharacters();
    CreatePortraits();
    // The heroine's menu, the last entry, has the same place as seat 1's but the pictures of seat
    // 0, which is why p becomes 0 for her below.
    const int32_t shownX[5] = {136, 460, 136, 460, 460};
    const int32_t shownY[5] = {37, 37, 302, 302, 37};
    for (int i = 0; i < kPortraitCount; ++i) {
        SCOPED_TRACE(i);
        BUTTONPANELOBJ* menu = gCommandMenus[i];
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->GetCount(), 4u);
        EXPECT_EQ(menu->GetSelected(), 0);
        EXPECT_EQ(menu->GetButton(0).marked, 1);
        EXPECT_EQ(menu->GetButton(0).x, shownX[i]);
        EXPECT_EQ(menu->GetButton(0).y, shownY[i]);
        EXPECT_EQ(menu->GetButton(3).y, shownY[i] + (i == 1 ? 84 : 85));
        const uint32_t p = i == 4 ? 0 : static_cast<uint32_t>(i);
        EXPECT_EQ(menu->GetButton(1).normalPicture, static_cast<int32_t>(15 + 36 * p));
        // Seat 0 and the heroine use picture 15 in both states. For the others the two differ by
        // 4: seat 2 has 15 + 72 = 87 and, when selected, 19 + 72 = 91.
        EXPECT_EQ(menu->GetButton(1).selectedPicture, static_cast<int32_t>(p == 0 ? 15 : 19 + 36 * p));
        EXPECT_EQ(menu->GetButton(2).hint, HintEntry(33));
        EXPECT_EQ(menu->GetChooseSound(), 1);
        EXPECT_EQ(menu->GetMoveSound(), 2);
        ASSERT_NE(menu->GetAnimation(0), nullptr);
        EXPECT_EQ(menu->GetAnimation(0)->last, menu->GetButton(0).normalPicture + 8);
        // The buttons already carry their shown places while the picture itself still waits at its
        // home, 200 pixels outside for a seat: seat 0's buttons are at 136 and its picture is at
        // -64.
        EXPECT_EQ(gPortraits[i]->GetMenuPicture()->x, gPortraits[i]->GetMenuHome().x);
    }
}

TEST_F(PortraitTest, ACommandMenusHintCoversNoOtherEntryNorTheFace)
{
    MakeCharacters();
    CreatePortraits();
    // Rectangles that only touch do not meet: a hint that ends at x 136 is clear of an entry that
    // begins there.
    auto meets = [](const IMAGE* hint, int32_t x, int32_t y, int32_t w, int32_t h) {
        return hint->x < x + w && x < hint->x + hint->width && hint->y < y + h && y < hint->y + hint->height;
    };
    for (int i = 0; i < 4; ++i) {
        BUTTONPANELOBJ* menu = gCommandMenus[i];
        ASSERT_NE(menu, nullptr);
        // The face where the turn shows it: 200 pixels in from its home.
        const PORTRAITPOINT home = gPortraits[i]->GetFaceHome();
        // Even seats come in from the left and odd ones from the right: -192 + 200 = 8 for seat 0,
        // and 712 - 200 = 512 for seat 1.
        const int32_t faceX = home.x + (i % 2 == 0 ? 200 : -200);
        const IMAGE* face = gPortraits[i]->GetFacePicture();
        for (int32_t e = 0; e < 4; ++e) {
            SCOPED_TRACE(testing::Message() << "seat " << i << ", entry " << e);
            menu->Select(e);
            // Takes the clock just past the delay after the selection, so the next Update shows
            // the hint without real waiting.
            gTickCount.store(gTickCount.load() + kHintDelayTicks + 1);
            menu->Update(nullptr);
            const IMAGE* hint = menu->GetHintPicture();
            ASSERT_NE(hint, nullptr);
            EXPECT_GE(hint->x, 0);
            EXPECT_LE(hint->x + hint->width, gScreenWidth);
            for (int32_t other = 0; other < 4; ++other) {
                const BUTTON& b = menu->GetButton(static_cast<uint32_t>(other));
                const auto loaded = Load(gSprite2Pack, static_cast<uint32_t>(b.normalPicture));
                const IMAGE* drawn = loaded->image;
                ASSERT_NE(drawn, nullptr);
                // An entry counts with the larger of its button's size and its drawn picture's.
                // The loop includes the selected entry, so the hint may not cover that one either.
                EXPECT_FALSE(meets(hint, b.x, b.y, std::max<int32_t>(b.width, drawn->width),
                                   std::max<int32_t>(b.height, drawn->height)))
                    << "entry " << other;
            }
            EXPECT_FALSE(meets(hint, faceX, home.y, face->width, face->height));
            menu->HideHint();
        }
    }
}

// The first portrait deleted takes the shared corner with it and must clear both the global and
// its slot; the second deletion then finds nothing left to free. The entries of gPortraits are set
// to null by hand so that TearDown does not meet the deleted portraits again.
TEST_F(PortraitTest, TheSharedCornerIsFreedOnce)
{
    MakeCharacters();
    CreatePortraits();
    ASSERT_NE(gPortraitFrameA, nullptr);
    EXPECT_EQ(gScreen->GetSlotObject(kPortraitFrameASlot), gPortraitFrameA);
    delete gPortraits[3];
    gPortraits[3] = nullptr;
    EXPECT_EQ(gPortraitFrameA, nullptr);
    EXPECT_EQ(gScreen->GetSlotObject(kPortraitFrameASlot), nullptr);
    delete gPortraits[0];
    gPortraits[0] = nullptr;
    EXPECT_EQ(gCashCounters[0], nullptr);
}

// One row of the table: the modes to run and where the face, menu and money backing must then
// stand, whether the portrait counts as shown, and the window layout left in the character. For a
// player's row, control applies to all four seats.
struct PortraitMoveCase {
    const char* name;
    uint32_t index;
    uint32_t control;
    std::vector<std::pair<uint32_t, uint32_t>> modes;  // (mode, argument), run in order
    PORTRAITPOINT face, menu, cash;
    uint32_t shown;
    uint32_t layout;
};

class PortraitMoveTest : public PortraitTest, public ::testing::WithParamInterface<PortraitMoveCase> {};

// Runs each mode to its end before setting the next, and then checks only the final resting place.
TEST_P(PortraitMoveTest, EachMovementEndsInItsPlace)
{
    const PortraitMoveCase& c = GetParam();
    MakeCharacters(c.control == CONTROL_HEROINE ? CONTROL_HUMAN : c.control);
    CreatePortraits();
    PORTRAITOBJ* portrait = gPortraits[c.index];
    PLAYEROBJ* character = CharacterSlot(static_cast<int>(c.index));
    // A marker that no movement writes: a row that expects 99 says that its modes leave the layout
    // alone.
    character->windowLayout = 99;
    // Without a turn standing at its command a human's menu would stay home, and the rows that
    // expect it at its shown place would fail.
    const StandingTurn turn(character, TURN_COMMAND);  // the seat's own turn, at its menu
    for (auto [mode, argument] : c.modes) {
        portrait->SetMode(mode, argument);
        portrait->Update(1, 1);
    }
    EXPECT_EQ(portrait->GetMode(), 0u);
    EXPECT_EQ(portrait->GetFacePicture()->x, c.face.x);
    EXPECT_EQ(portrait->GetFacePicture()->y, c.face.y);
    EXPECT_EQ(portrait->GetMenuPicture()->x, c.menu.x);
    EXPECT_EQ(portrait->GetMenuPicture()->y, c.menu.y);
    EXPECT_EQ(portrait->GetCashBacking()->x, c.cash.x);
    EXPECT_EQ(portrait->GetCashBacking()->y, c.cash.y);
    int32_t cx = 0, cy = 0;
    gCashCounters[c.index]->GetPos(&cx, &cy);
    // The counter is an object of its own, 10 pixels right of its backing, and has to travel along
    // with it.
    EXPECT_EQ(cx, c.cash.x + 10);
    EXPECT_EQ(portrait->IsShown(), c.shown);
    EXPECT_EQ(character->windowLayout, c.layout);
}

constexpr uint32_t H = CONTROL_HUMAN;
constexpr uint32_t C = CONTROL_COMPUTER;

// A plain show moves things 200 pixels: for seat 0 the face goes from -192 to 8, the menu from -64
// to 136 and the money from -190 to 10. Argument 1 moves seat 1's menu alone, yet it still changes
// whether the portrait counts as shown. Modes 5, 7 and 9 lead to other places and leave the menu
// home, and the modes that follow them, 6, 8 and 10, lead back.
INSTANTIATE_TEST_SUITE_P(
    Moves, PortraitMoveTest,
    ::testing::Values(
        PortraitMoveCase{"Seat0In", 0, H, {{3, 0}}, {8, 0}, {136, 37}, {10, 146}, 1, 99},
        PortraitMoveCase{"Seat0ComputerMenuStays", 0, C, {{3, 0}}, {8, 0}, {-64, 37}, {10, 146}, 1, 99},
        PortraitMoveCase{"Seat0InAndOut", 0, H, {{3, 0}, {4, 0}}, {-192, 0}, {-64, 37}, {-190, 146}, 0, 99},
        PortraitMoveCase{"Seat1In", 1, H, {{3, 0}}, {512, 0}, {460, 37}, {463, 146}, 1, 99},
        PortraitMoveCase{"Seat1MenuAway", 1, H, {{3, 0}, {4, 1}}, {512, 0}, {660, 37}, {463, 146}, 0, 99},
        PortraitMoveCase{"Seat1MenuBack", 1, H, {{3, 0}, {4, 1}, {3, 1}}, {512, 0}, {460, 37}, {463, 146}, 1, 99},
        PortraitMoveCase{"Seat2In", 2, H, {{3, 0}}, {8, 265}, {136, 302}, {10, 411}, 1, 99},
        PortraitMoveCase{"Seat3In", 3, H, {{3, 0}}, {512, 265}, {460, 302}, {463, 411}, 1, 99},
        PortraitMoveCase{"ShowTwiceStays", 3, H, {{3, 0}, {3, 0}}, {512, 265}, {460, 302}, {463, 411}, 1, 99},
        PortraitMoveCase{"HeroineIn", 4, CONTROL_HEROINE, {{3, 0}}, {512, 0}, {660, 37}, {650, 490}, 1, 99},
        PortraitMoveCase{"Seat0TopRight", 0, H, {{4, 0}, {5, 0}}, {512, 0}, {-64, 37}, {463, 146}, 1, 2},
        PortraitMoveCase{"Seat0TopRightBack", 0, H, {{4, 0}, {5, 0}, {6, 0}}, {-192, 0}, {-64, 37}, {-190, 146}, 0, 0},
        PortraitMoveCase{"Seat3TopRightBack", 3, H, {{5, 0}, {6, 0}}, {712, 265}, {660, 302}, {663, 411}, 0, 1},
        PortraitMoveCase{"HeroineMiddleLeft", 4, CONTROL_HEROINE, {{7, 0}}, {180, 128}, {660, 37}, {650, 490}, 1, 3},
        PortraitMoveCase{"HeroineMiddleLeftBack", 4, CONTROL_HEROINE, {{7, 0}, {8, 0}}, {712, 0}, {660, 37}, {650, 490}, 0,
                 1},
        PortraitMoveCase{"PlayerMiddleLeftMovesNothing", 0, H, {{7, 0}}, {-192, 0}, {-64, 37}, {-190, 146}, 0, 99},
        PortraitMoveCase{"Seat0Lower", 0, H, {{9, 0}}, {8, 335}, {-64, 37}, {-190, 146}, 1, 5},
        PortraitMoveCase{"HeroineLower", 4, CONTROL_HEROINE, {{9, 0}}, {512, 335}, {660, 37}, {650, 490}, 1, 6},
        PortraitMoveCase{"Seat0LowerBack", 0, H, {{9, 0}, {10, 0}}, {-192, 0}, {-64, 37}, {-190, 146}, 0, 0},
        PortraitMoveCase{"ModesElevenAndTwelveMoveNothing", 1, H, {{11, 0}, {12, 0}}, {712, 0}, {660, 37}, {663, 146}, 0,
                 99},
        PortraitMoveCase{"HeroineModeElevenAsSeven", 4, CONTROL_HEROINE, {{11, 0}}, {180, 128}, {660, 37}, {650, 490}, 1, 3},
        PortraitMoveCase{"HeroineModeTwelveAsEight", 4, CONTROL_HEROINE, {{11, 0}, {12, 0}}, {712, 0}, {660, 37}, {650, 490},
                 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortraitTest, AMovementPlaysItsSoundOnceAndTheTopRightUsesTheSharedCorner)
{
    MakeCharacters();
    CreatePortraits();
    // Each call returns the sounds since the last one and empties the record, so this drops what
    // was played before the movement.
    SoundsPlayed();
    gPortraits[0]->SetMode(5, 0);
    const uint64_t before = backend.FrameStore().FrameCount();
    gPortraits[0]->Update(1, 1);
    // The whole movement is presented within one Update, in ten frames.
    EXPECT_EQ(backend.FrameStore().FrameCount() - before, 10u);
    EXPECT_EQ(SoundsPlayed(), std::vector<int>{kPortraitSound});
    EXPECT_EQ(gPortraitFrameA->x, 512 - 39);
    EXPECT_EQ(gPortraitFrameA->y, 54);
    EXPECT_EQ(gScreen->GetSlotFlags(kPortraitFrameASlot) & SLOT_SHOWN, SLOT_SHOWN);
    gPortraits[0]->SetMode(6, 0);
    gPortraits[0]->Update(1, 1);
    // After the way back the corner is parked at (640, 480) and its slot is no longer shown, so it
    // does not stay behind at the top right.
    EXPECT_EQ(gPortraitFrameA->x, 640);
    EXPECT_EQ(gPortraitFrameA->y, 480);
    EXPECT_EQ(gScreen->GetSlotFlags(kPortraitFrameASlot) & SLOT_SHOWN, 0);
    EXPECT_EQ(SoundsPlayed(), std::vector<int>{kPortraitSound});
}

TEST_F(PortraitTest, AMovementThatMovesNothingIsNotHeard)
{
    // The modes in before bring the portrait to the place where the last mode has nothing left to
    // move. An empty list means that it is still hidden at its home.
    struct Case {
        const char* name;
        uint32_t index;
        std::vector<uint32_t> before;  // modes run first
        uint32_t mode;
    };
    const Case cases[] = {
        {"a hide while hidden", 0, {}, 4},
        {"a hide from the top right while hidden", 0, {5, 6}, 6},
        {"a show while shown", 3, {3}, 3},
        {"a show at the top right while shown", 0, {5}, 5},
        {"the heroine hidden again from the middle left", 4, {7, 8}, 8},
        {"a hide from the lower spot while hidden", 2, {}, 10},
    };
    MakeCharacters();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PORTRAITOBJ* portrait = FreshPortrait(c.index);
        for (uint32_t mode : c.before) {
            portrait->SetMode(mode, 0);
            portrait->Update(1, 1);
        }
        SoundsPlayed();
        const uint32_t shown = portrait->IsShown();
        const uint64_t frames = backend.FrameStore().FrameCount();
        portrait->SetMode(c.mode, 0);
        portrait->Update(1, 1);
        // No frame may be presented either: a movement that stays in place must not hold up the
        // game for its ten frames. The mode must still return to 0.
        EXPECT_EQ(backend.FrameStore().FrameCount(), frames);
        EXPECT_EQ(portrait->IsShown(), shown);
        EXPECT_EQ(portrait->GetMode(), 0u);
        EXPECT_TRUE(SoundsPlayed().empty());
    }
}

// F11 or F12 in the middle of a turn hands the seat to the computer or back
// while its portrait is shown: hidden again, it takes its command menu home
// whoever plays the seat now, and a menu that stayed home because the
// computer had the seat when the portrait was shown never shows on the way.
TEST_F(PortraitTest, AMenuGoesHomeWhenItsSeatChangesHandsDuringTheTurn)
{
    struct Case {
        const char* name;
        uint32_t index;
        uint32_t argument;  // of both movements (1: seat 1's menu alone)
        uint32_t before, after;  // control types when shown and when hidden
    };
    const Case cases[] = {
        {"seat 0 handed to the computer", 0, 0, CONTROL_HUMAN, CONTROL_COMPUTER},
        {"seat 0 given back", 0, 0, CONTROL_COMPUTER, CONTROL_HUMAN},
        {"seat 1's menu alone, handed to the computer", 1, 1, CONTROL_HUMAN, CONTROL_COMPUTER},
        {"seat 3 given back", 3, 0, CONTROL_COMPUTER, CONTROL_HUMAN},
    };
    MakeCharacters();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PORTRAITOBJ* portrait = FreshPortrait(c.index);
        const StandingTurn turn(gPlayers[c.index], TURN_COMMAND);
        const PORTRAITPOINT home = portrait->GetMenuHome();
        // Written straight into the character, with the portrait already made, as happens when the
        // seat changes hands during play.
        gPlayers[c.index]->controlType = c.before;
        portrait->SetMode(3, c.argument);
        portrait->Update(1, 1);
        // The menu has left its home exactly when a human had the seat at the moment of showing.
        EXPECT_EQ(portrait->GetMenuPicture()->x != home.x, c.before == CONTROL_HUMAN);
        gPlayers[c.index]->controlType = c.after;
        // Where the menu stands in each frame of the hiding.
        std::vector<int32_t> seenAt;
        // The observer runs for each presented frame and refers to locals of this loop, so it is
        // taken off again before they go out of scope.
        backend.FrameStore().SetFrameObserver(
            [&](const std::vector<uint16_t>&, uint64_t) { seenAt.push_back(portrait->GetMenuPicture()->x); }, false);
        portrait->SetMode(4, c.argument);
        portrait->Update(1, 1);
        backend.FrameStore().SetFrameObserver({});
        EXPECT_EQ(portrait->GetMenuPicture()->x, home.x);
        EXPECT_EQ(portrait->GetMenuPicture()->y, home.y);
        // A menu that never came out must be at home in each frame of the hiding, not just at the
        // end. The list may not be empty, or the comparison would hold without a single frame
        // seen.
        if (c.before != CONTROL_HUMAN) {
            ASSERT_FALSE(seenAt.empty());
            EXPECT_EQ(seenAt, std::vector<int32_t>(seenAt.size(), home.x)) << "the menu showed on the way";
        }
        // The characters are kept for all the cases, so the seat is returned to a human for the
        // next one.
        gPlayers[c.index]->controlType = CONTROL_HUMAN;
    }
}

// A human's menu comes out with his portrait only while his own turn stands
// at it (the command state or a state it opens): shown in another's turn,
// in his own walk or on the weekend, the portrait comes without it.
TEST_F(PortraitTest, AHumansMenuComesOutOnlyAtHisOwnCommand)
{
    struct Case {
        const char* name;
        uint32_t index;
        uint32_t argument;
        int current;     // the seat whose turn runs; -1 none (the weekend)
        uint32_t state;  // where that turn stands
        bool menuOut;
    };
    const Case cases[] = {
        {"at his command menu", 0, 0, 0, TURN_COMMAND, true},
        {"back from his status screen", 2, 0, 2, TURN_STATUS, true},
        {"seat 1's menu alone, back from the tool box", 1, 1, 1, TURN_CHOOSETOOL, true},
        {"in another seat's turn", 0, 0, 1, TURN_COMMAND, false},
        {"in his own walk", 3, 0, 3, TURN_MOVE, false},
        {"seat 1's menu alone, back from the bank on his walk", 1, 1, 1, TURN_BANK, false},
        {"on the weekend", 0, 0, -1, TURN_COMMAND, false},
    };
    MakeCharacters();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PORTRAITOBJ* portrait = FreshPortrait(c.index);
        const PORTRAITPOINT home = portrait->GetMenuHome();
        {
            // A pointer, because the weekend has no turn at all: nothing is made for -1, and the
            // current player is still null from the case before. The block ends the turn before
            // the portrait is hidden.
            std::unique_ptr<StandingTurn> turn;
            if (c.current >= 0)
                turn = std::make_unique<StandingTurn>(gPlayers[c.current], c.state);
            portrait->SetMode(3, c.argument);
            portrait->Update(1, 1);
            // What the next frame shows beside the portrait.
            bool menuInFrame = false;
            // Looks for the menu in the pixels of the presented frame, so a menu with the right
            // position that is not drawn, or one drawn elsewhere, is noticed too.
            backend.FrameStore().SetFrameObserver([&](const std::vector<uint16_t>& frame, uint64_t) {
                menuInFrame = TestSupport::CommandMenuShown(frame, c.index);
            });
            gScreen->Present();
            backend.FrameStore().SetFrameObserver({});
            EXPECT_EQ(portrait->GetMenuPicture()->x != home.x, c.menuOut);
            EXPECT_EQ(menuInFrame, c.menuOut);
        }
        // By now no turn is running, and the menu must still go home if it had come out: only the
        // way out depends on the turn.
        portrait->SetMode(4, c.argument);
        portrait->Update(1, 1);
        EXPECT_EQ(portrait->GetMenuPicture()->x, home.x);
    }
}

} // namespace
