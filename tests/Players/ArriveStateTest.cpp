// The landing on the default town, its cells set up by each case: what the
// landing cell holds (a road item, the heroine, a road mark, a class) and
// the site beside it (none, a facility, free, one's own, another's) with
// the permissions and the cash below, at or above the price decide the
// step opened, its words and the line said; a step that comes back goes on
// at the site; state flag 0x400 goes outside map area 3.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GameSupport/StateMachine.h"
#include "Map/RoadItems.h"
#include "Map/Walker.h"
#include "Players/CommandDice.h"
#include "Players/FigureFixture.h"
#include "Players/TurnStates.h"
#include "Players/Values.h"
#include "Shell/GameValues.h"

namespace {

// Seat 1, recording its lines instead of opening windows.
class Lander final : public BOYBOBJ {
public:
    // Seat 1 under computer control, so its landing runs through the computer turn machine that
    // the fixture picks up in SetUp.
    Lander() : BOYBOBJ(CONTROL_COMPUTER, 1) {}
    // Checks the two arguments that are the same for each line spoken at a landing, then stores
    // the id and the sound kind, so lines[i] and kinds[i] belong to one call.
    void Say(uint32_t lineId, const char*, int32_t layer, int32_t soundKind, int32_t voiceFlag) override
    {
        EXPECT_EQ(layer, 60);
        EXPECT_EQ(voiceFlag, 0);
        lines.push_back(lineId);
        kinds.push_back(soundKind);
    }
    std::vector<uint32_t> lines;
    std::vector<int32_t> kinds;
};

// What Stage puts beside the landing cell; Own is the lander's lot and Others is seat 2's.
enum class SITE { None, Facility, Free, Own, Others };
// Which parameter words the opened step must receive: the landing cell's x and y, the site's x and
// y followed by 0 or the price, or the cell class alone. None leaves the words unchecked.
enum class WORDS { None, LandingCell, Site, SiteAndPrice, Class };

constexpr uint32_t kCode = 1000;
constexpr float kPrice = 1500.0f;  // the code at a price index of 1.5
// The request of a step that runs on top of the landing without a leave phase. Meeting the heroine
// is the exception: it asks for SM_GOTO alone, and the landing is left first.
constexpr uint32_t kAskedOver = SM_GOTO | SM_NOLEAVE;

struct Cell {
    int32_t x, y;
};

class ArriveStateTest : public TestSupport::FigureFixture {
protected:
    // Replaces the fixture's seat 1 with the recording one. The old object has to be deleted
    // before its slot is overwritten; lander then points at the same object as gPlayers[1], and
    // this class never deletes it itself.
    void SetUp() override
    {
        FigureFixture::SetUp();
        delete gPlayers[1];
        lander = new Lander;
        gPlayers[1] = lander;
        lander->SetController(&pad);
        // A global that every land price depends on, so TearDown puts it back to 1 for the tests
        // that follow.
        gInflation = 1.5f;
        FindLanding();
        machine = gComputerTurnMachine;
    }
    void TearDown() override
    {
        gInflation = 1.0f;
        FigureFixture::TearDown();
    }
    // The first road cell that may hold a road item with a neighbour that
    // is no road: the landing
    // cell and the site beside it (the first such neighbour in the order
    // the site is looked for).
    void FindLanding()
    {
        int32_t w = 0, h = 0;
        gMap->GetSize(&w, &h);
        constexpr Cell kAround[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        // The outermost rows and columns are left out so that all four neighbours of a candidate
        // are on the board.
        for (int32_t y = 1; y < h - 1; ++y)
            for (int32_t x = 1; x < w - 1; ++x) {
                if (gMap->GetFreeRoadTile(x, y, 0) == nullptr || !gMap->IsRoadObjectCell(x, y))
                    continue;
                for (const Cell& d : kAround)
                    if (gMap->GetFreeRoadTile(x + d.x, y + d.y, 0) == nullptr) {
                        landing = {x, y};
                        site = {x + d.x, y + d.y};
                        return;
                    }
            }
        FAIL() << "no road cell beside a plot";
    }
    // The landing cell plain and empty; every neighbour but the site no
    // site at all; the site as the case says.
    void Stage(SITE kind, uint32_t type, uint32_t code)
    {
        constexpr Cell kAround[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        gMap->GetTile(landing.x, landing.y, 0)->cellClass = 0;
        for (const Cell& d : kAround) {
            const int32_t x = landing.x + d.x, y = landing.y + d.y;
            // Road neighbours keep their tiles; only plots could be mistaken for a site.
            if (gMap->GetFreeRoadTile(x, y, 0) != nullptr)
                continue;
            MAPTILE* tile = gMap->GetTile(x, y, 0);
            tile->siteCode = 0;
            tile->cellClass = 0;
            MAPCELL* cell = gMap->GetCell(x, y);
            cell->owner = nullptr;
            cell->type = 0;
        }
        MAPTILE* tile = gMap->GetTile(site.x, site.y, 0);
        MAPCELL* cell = gMap->GetCell(site.x, site.y);
        switch (kind) {
        case SITE::None:
            // The clearing above already gives "no site": no code, no class, no owner.
            return;
        case SITE::Facility:
            // Returns before the code and type are stored, so a facility keeps site code 0
            // whatever the caller passes, which agrees with the 0 expected in its third word.
            tile->cellClass = CELLCLASS_SHOP;
            return;
        case SITE::Free:
            break;
        case SITE::Own:
            cell->owner = lander;
            break;
        case SITE::Others:
            cell->owner = gPlayers[2];
            break;
        }
        tile->siteCode = code;
        cell->type = type;
    }
    // The lander's figure on the landing cell, entered into the landing.
    void Enter()
    {
        PLAYEROBJ* p = Placed(1, static_cast<float>(landing.x), static_cast<float>(landing.y), 1);
        p->figure->SetCell(landing.x, landing.y);
        p->turnOver = 0;
        // Words the state fails to write then read 0xABABABAB, so an expected 0, as in the third
        // word of a facility, proves it was written.
        std::memset(machine->params, 0xAB, kStateParamBytes);
        Phase(SM_ENTER);
    }
    // Runs a single phase of the state directly, without the machine's own loop, so requests are
    // only recorded and the test must play the leave and resume phases itself.
    void Phase(uint32_t phase)
    {
        machine->phase = phase;
        EXPECT_EQ(lander->RunArriveState(machine), 1u);
    }
    uint32_t Word(int i) const { return reinterpret_cast<const uint32_t*>(machine->params)[i]; }
    MAPCELLITEMS* Items() { return gMap->GetCellItems(landing.x, landing.y); }
    // The mark has to be entered twice: in the cell, where the landing finds it, and in the map's
    // list, whose count the test compares.
    void PutMark()
    {
        auto* mark = new ROADMARKOBJ(landing.x, landing.y, gMap);
        Items()->roadMark = mark;
        gMap->AddRoadMark(mark);
    }

    Lander* lander = nullptr;
    STATEMACHINE* machine = nullptr;
    Cell landing{}, site{};
};

TEST_F(ArriveStateTest, TheCellAndTheSiteBesideChooseTheNextStep)
{
    struct LANDING {
        const char* what;
        // Signed, since negative classes count too: -3 opens the bonus step just as 10 does.
        int8_t cellClass;  // of the landing cell
        bool mark, heroine;
        SITE site;
        uint32_t type;  // the site's cell type
        uint32_t code;  // its site code
        float cash;
        // AM_CONDITION6 and AM_NOROAD work the other way round from the permissions: they block
        // something when set, so they are added rather than taken off.
        uint32_t maskOff, maskOn;  // bits taken off and added to the base mask
        uint32_t request, next;
        WORDS words;
        // 0 means that nothing may be said.
        uint32_t line;
        int32_t soundKind;
    };
    // At the index of 1.5 this code comes to about 6.4 billion, more than a 32-bit word holds, yet
    // cash of kMoneyLimit must still be enough to open the purchase.
    constexpr uint32_t kHuge = 0xFFFFFFFFu;
    const LANDING cases[] = {
        {"nothing beside", 0, false, false, SITE::None, 0, 0, 5000, 0, 0, 0, 0, WORDS::None, 0, 0},
        {"free, cash at the price", 0, false, false, SITE::Free, 0, kCode, kPrice, 0, 0, kAskedOver, TURN_BUYLOT,
         WORDS::SiteAndPrice, 0, 0},
        {"free, cash above", 0, false, false, SITE::Free, 0, kCode, kPrice + 1, 0, 0, kAskedOver, TURN_BUYLOT,
         WORDS::SiteAndPrice, 0, 0},
        {"free, cash below", 0, false, false, SITE::Free, 0, kCode, kPrice - 1, 0, 0, 0, 0, WORDS::None, 77, 16},
        {"free, buying forbidden", 0, false, false, SITE::Free, 0, kCode, kPrice, AM_BUYLOT, 0, 0, 0, WORDS::None,
         729, 2},
        {"free, forbidden and too dear", 0, false, false, SITE::Free, 0, kCode, kPrice - 1, AM_BUYLOT, 0, 0, 0,
         WORDS::None, 77, 16},
        {"free, a code beyond 32 bits", 0, false, false, SITE::Free, 0, kHuge, kMoneyLimit, 0, 0, kAskedOver,
         TURN_BUYLOT, WORDS::SiteAndPrice, 0, 0},
        {"own lot", 0, false, false, SITE::Own, 7, kCode, 0, 0, 0, kAskedOver, TURN_SITE, WORDS::SiteAndPrice, 0, 0},
        {"own house lot", 0, false, false, SITE::Own, 12, kCode, 0, 0, 0, kAskedOver, TURN_SITE,
         WORDS::SiteAndPrice, 0, 0},
        {"own lot, building forbidden", 0, false, false, SITE::Own, 11, kCode, 0, AM_BUILD, 0, 0, 0, WORDS::None,
         730, 2},
        {"own cell of no lot type", 0, false, false, SITE::Own, 3, kCode, 0, 0, 0, 0, 0, WORDS::None, 0, 0},
        {"another's lot of type 7", 0, false, false, SITE::Others, 7, kCode, 0, 0, 0, kAskedOver, TURN_PAYFEE,
         WORDS::SiteAndPrice, 0, 0},
        {"another's lot of type 8", 0, false, false, SITE::Others, 8, kCode, 0, 0, 0, kAskedOver, TURN_PAYFEE,
         WORDS::SiteAndPrice, 0, 0},
        {"another's lot of type 9", 0, false, false, SITE::Others, 9, kCode, 0, 0, 0, 0, 0, WORDS::None, 0, 0},
        {"another's house lot", 0, false, false, SITE::Others, 12, kCode, 0, 0, 0, 0, 0, WORDS::None, 0, 0},
        {"a facility", 0, false, false, SITE::Facility, 0, 0, 0, 0, 0, kAskedOver, TURN_FACILITY, WORDS::Site, 0, 0},
        {"another's lot priced 0", 0, false, false, SITE::Others, 8, 0, 0, 0, 0, kAskedOver, TURN_FACILITY,
         WORDS::Site, 0, 0},
        {"a road mark", 0, true, false, SITE::Free, 0, kCode, kPrice, 0, 0, kAskedOver, TURN_EVENT, WORDS::None, 0, 0},
        {"a road mark, events forbidden", 10, true, false, SITE::Free, 0, kCode, kPrice, AM_EVENTS, 0, kAskedOver,
         TURN_BUYLOT, WORDS::SiteAndPrice, 733, 2},
        {"the heroine", 10, true, true, SITE::Free, 0, kCode, kPrice, 0, 0, SM_GOTO, TURN_MEETHEROINE,
         WORDS::LandingCell, 0, 0},
        {"the heroine, condition 6", 10, true, true, SITE::Free, 0, kCode, kPrice, 0, AM_CONDITION6, kAskedOver,
         TURN_BUYLOT, WORDS::SiteAndPrice, 0, 0},
        {"a bonus class", 10, false, false, SITE::Free, 0, kCode, kPrice, 0, 0, kAskedOver, TURN_BONUS, WORDS::Class,
         0, 0},
        {"a negative class", -3, false, false, SITE::None, 0, 0, 0, 0, 0, kAskedOver, TURN_BONUS, WORDS::Class, 0, 0},
        {"a bonus class, no road effects", 13, false, false, SITE::Free, 0, kCode, kPrice, 0, AM_NOROAD, kAskedOver,
         TURN_BUYLOT, WORDS::SiteAndPrice, 0, 0},
        {"class 1", 1, false, false, SITE::None, 0, 0, 0, 0, 0, 0, 0, WORDS::None, 0, 0},
        {"class 6", 6, false, false, SITE::Free, 0, kCode, kPrice, 0, 0, kAskedOver, TURN_BUYLOT, WORDS::SiteAndPrice,
         0, 0},
    };
    for (const LANDING& c : cases) {
        SCOPED_TRACE(c.what);
        Stage(c.site, c.type, c.code);
        // Must follow Stage, which sets the class of this cell to 0.
        gMap->GetTile(landing.x, landing.y, 0)->cellClass = c.cellClass;
        if (c.mark)
            PutMark();
        if (c.heroine)
            Items()->occupants[4] = gHeroine;
        // Built from the base mask each time, so no bit carries over from the row before.
        lander->actionMask = (kBaseActionMask & ~c.maskOff) | c.maskOn;
        lander->cash = c.cash;
        lander->lines.clear();
        lander->kinds.clear();
        // The figure can outlive a row, and its top bit is checked below; without this a bonus row
        // would leave the bit set for the next one. Before the first Enter there may be no figure
        // yet.
        if (lander->figure != nullptr)
            lander->figure->GetMark() = 0;
        // Counted with this row's own mark already in the list: one taken and one scattered anew
        // must give the same number again.
        const uint32_t marks = gMap->GetRoadMarks().count;
        Enter();
        Phase(SM_FRAME);
        EXPECT_EQ(machine->request, c.request);
        // Without a request nextId means nothing and may hold an old step.
        if (c.request != 0) {
            EXPECT_EQ(machine->nextId, c.next);
        }
        // Goes through the game's own price function, so code 1000 gives 1500 here.
        const auto price = static_cast<uint32_t>(LandPriceOfCode(c.code));
        switch (c.words) {
        case WORDS::None:
            break;
        case WORDS::LandingCell:
            EXPECT_EQ(Word(0), static_cast<uint32_t>(landing.x));
            EXPECT_EQ(Word(1), static_cast<uint32_t>(landing.y));
            break;
        case WORDS::Site:
        case WORDS::SiteAndPrice:
            EXPECT_EQ(Word(0), static_cast<uint32_t>(site.x));
            EXPECT_EQ(Word(1), static_cast<uint32_t>(site.y));
            EXPECT_EQ(Word(2), c.words == WORDS::Site ? 0u : price);
            break;
        case WORDS::Class:
            // Widened with its sign first: class -3 must arrive as 0xFFFFFFFD, not as 0xFD.
            EXPECT_EQ(Word(0), static_cast<uint32_t>(static_cast<int32_t>(c.cellClass)));
            break;
        }
        if (c.line != 0) {
            // An assertion that stops the test, because the next two lines index the first entry.
            ASSERT_EQ(lander->lines.size(), 1u);
            EXPECT_EQ(lander->lines[0], c.line);
            EXPECT_EQ(lander->kinds[0], c.soundKind);
        } else {
            EXPECT_TRUE(lander->lines.empty());
        }
        if (c.next == TURN_EVENT && c.request != 0) {
            EXPECT_EQ(Items()->roadMark, nullptr) << "the mark is taken";
            EXPECT_EQ(gMap->GetRoadMarks().count, marks) << "and one more scattered";
        }
        // The top bit of the figure's mark is set exactly when the bonus step opens.
        if (c.next == TURN_BONUS && c.request != 0)
            EXPECT_NE(lander->figure->GetMark() & 0x80000000u, 0u);
        else
            EXPECT_EQ(lander->figure->GetMark() & 0x80000000u, 0u);
        // Only steps opened for the site are held to this; the other three are chosen by the
        // landing cell before the site is handled.
        if (c.site != SITE::None && c.request != 0 && c.next != TURN_EVENT && c.next != TURN_BONUS &&
            c.next != TURN_MEETHEROINE) {
            EXPECT_EQ(gArriveCell, gMap->GetCell(site.x, site.y));
        }
        // A refused mark still lies on the cell and would otherwise decide the next row.
        if (c.mark)
            gMap->RemoveRoadMark(landing.x, landing.y);
        Items()->occupants[4] = nullptr;
    }
}

TEST_F(ArriveStateTest, TheTurnEndsTenFramesAfterTheLanding)
{
    Stage(SITE::Free, 0, kCode);
    lander->cash = kPrice - 1;  // too dear: nothing opens
    Enter();
    for (int frame = 1; frame <= 10; ++frame) {
        Phase(SM_FRAME);
        EXPECT_EQ(lander->turnOver, 0u) << frame;
    }
    Phase(SM_FRAME);
    EXPECT_EQ(lander->turnOver, 1u);
    EXPECT_EQ(lander->lines, std::vector<uint32_t>{77}) << "said once";
}

// Follows a landing through two interruptions: the cell opens its step, the first resume leads on
// to the site and its step, and the second resume lets the turn run out.
TEST_F(ArriveStateTest, AStepOpenedByTheCellComesBackToTheRoadItemAndTheSite)
{
    struct REENTRY {
        const char* what;
        bool heroine;
        int8_t cellClass;
        uint32_t first;
    };
    const REENTRY cases[] = {{"the heroine met", true, 0, TURN_MEETHEROINE}, {"a bonus", false, 10, TURN_BONUS}};
    for (const REENTRY& c : cases) {
        SCOPED_TRACE(c.what);
        Stage(SITE::Free, 0, kCode);
        gMap->GetTile(landing.x, landing.y, 0)->cellClass = c.cellClass;
        if (c.heroine)
            Items()->occupants[4] = gHeroine;
        lander->cash = kPrice;
        lander->toolPoints = 10;
        Enter();
        Phase(SM_FRAME);
        ASSERT_EQ(machine->nextId, c.first);
        // The landing notes whose figure was interrupted and that the cell is done with; this is
        // how the frame after the resume can tell it from a fresh landing.
        EXPECT_EQ(gArriveWalker, lander->figure);
        EXPECT_EQ(gArriveChecked, 1u);
        // The step runs over the landing (or after its leave) and comes
        // back; a road item has come meanwhile.
        if (machine->request == SM_GOTO)
            Phase(SM_LEAVE);
        Phase(SM_RESUME);
        EXPECT_EQ(gArriveCountdown, 10u);
        gMap->GetTile(landing.x, landing.y, 0)->cellClass = 0;  // items lie on plain cells only
        ASSERT_NE(gMap->PlaceRoadItem(landing.x, landing.y, 0), 0);
        Phase(SM_FRAME);
        // The item of kind 0 adds 3 to the 10 points set above.
        EXPECT_EQ(lander->GetPoints(), 13) << "the road item is taken on the way back";
        EXPECT_EQ(Items()->roadItem, nullptr);
        EXPECT_EQ(machine->request, kAskedOver);
        EXPECT_EQ(machine->nextId, TURN_BUYLOT) << "the site is handled, the cell not again";
        EXPECT_EQ(lander->figure->GetMark() & 0x80000000u, 0u);
        // The note is dropped once the site has been handled, so it cannot be taken for an
        // interruption of a later landing.
        EXPECT_EQ(gArriveWalker, nullptr);
        // Coming back from the purchase starts the wait afresh: again ten full frames before the
        // turn ends.
        Phase(SM_RESUME);
        for (int frame = 1; frame <= 10; ++frame)
            Phase(SM_FRAME);
        EXPECT_EQ(lander->turnOver, 0u);
        Phase(SM_FRAME);
        EXPECT_EQ(lander->turnOver, 1u);
        Items()->occupants[4] = nullptr;
        // The pop-ups of the item keep the map busy; they are played out so that the next case
        // starts on an idle board.
        while (gMap->GetBusy() != 0)
            gMap->Animate(0);
    }
}

// From 20 points, kind 0 gives 23 and kind 1 gives 19. Without AM_TOOLPOINTS the points stay at 20
// and the item stays on the road.
TEST_F(ArriveStateTest, ARoadItemIsTakenOnlyWithThePermission)
{
    struct ITEM {
        uint32_t kind;
        uint32_t maskOff;
        int32_t after;
    };
    const ITEM cases[] = {{0, 0, 23}, {1, 0, 19}, {0, AM_TOOLPOINTS, 20}};
    for (const ITEM& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.maskOff);
        Stage(SITE::None, 0, 0);
        ASSERT_NE(gMap->PlaceRoadItem(landing.x, landing.y, c.kind), 0);
        lander->toolPoints = 20;
        lander->actionMask = kBaseActionMask & ~c.maskOff;
        Enter();
        Phase(SM_FRAME);
        EXPECT_EQ(lander->GetPoints(), c.after);
        // An unchanged 20 stands for "not taken", so the expected points also decide whether the
        // item and the two effects should be there.
        EXPECT_EQ(Items()->roadItem == nullptr, c.after != 20);
        EXPECT_EQ(gMap->GetBusy(), c.after != 20 ? 2 : 0) << "a sparkle and a pop-up";
        // The refused item is still on the cell and has to be cleared away by the test.
        gMap->RemoveRoadItem(landing.x, landing.y);
        while (gMap->GetBusy() != 0)
            gMap->Animate(0);
    }
}

// The area's far corner belongs to it: (x1, y1) keeps the flag, while one cell further right or
// down loses it. The landing cell serves as a plain place well away from the corners' edge cases.
TEST_F(ArriveStateTest, RestraintEndsOutsideMapAreaThree)
{
    MAPAREA area{};
    gMap->GetArea(3, &area);
    struct PLACE {
        int32_t x, y;
        bool kept;
    };
    const PLACE places[] = {{area.x0, area.y0, true},     {area.x1, area.y1, true},
                            {area.x1 + 1, area.y0, false}, {area.x0, area.y1 + 1, false},
                            {landing.x, landing.y, false}};
    for (const PLACE& place : places) {
        SCOPED_TRACE(testing::Message() << place.x << "," << place.y);
        PLAYEROBJ* p = Placed(1, static_cast<float>(place.x), static_cast<float>(place.y), 1);
        p->figure->SetCell(place.x, place.y);
        // Set after the figure is placed and before the enter phase, which alone decides; no frame
        // is run.
        p->SetFlags(PSF_RESTRAINED);
        Phase(SM_ENTER);
        EXPECT_EQ((p->GetFlags() & PSF_RESTRAINED) != 0, place.kept);
    }
}

} // namespace
