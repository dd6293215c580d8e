// The viewer's pages of the status panel, the meetings, the week report and
// the activities. Each drives its panel with a pad of its own that presses
// what the page needs, so that the pages look the same with a script or
// without one; the random draws of the meeting and the activity are set.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "GameSupport/Controllers.h"
#include "GameSupport/Random.h"
#include "GameSupport/Timer.h"
#include "Map/Map.h"
#include "Panels/ActivityPanel.h"
#include "Panels/LocationPanel.h"
#include "Panels/StatusPanel.h"
#include "Panels/WeekReportPanel.h"
#include "PanelView/PageView.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Shell/AppGlobals.h"

namespace {

// A pad that presses one thing at a time: set the bits, and the next poll
// reports them newly pressed once. With windowEvery it also presses button
// 1 every windowEvery-th poll, which answers the windows that wait for it;
// the windows whose numbers (from 0) are listed become pages of their own
// just before they are answered.
class PagePad final : public CONTROLLEROBJ {
public:
    PagePad() = default;
    PagePad(PAGEVIEW& view, int windowEvery, std::vector<int> pagedWindows)
        : v(&view), every(windowEvery), paged(std::move(pagedWindows))
    {
    }
    void Press(uint32_t directionBits, uint32_t buttonBits = 0)
    {
        nextDirections = directionBits;
        nextButtons = buttonBits;
    }
    void Poll() override
    {
        ++polls;
        directions = newDirections = nextDirections;
        buttons = newButtons = nextButtons;
        if (every > 0 && polls % every == 0) {
            if (v != nullptr && std::find(paged.begin(), paged.end(), answered) != paged.end()) {
                v->Keep();
                v->Turn();
            }
            ++answered;
            buttons = newButtons = newButtons | BUTTON_1;
        }
        nextDirections = nextButtons = 0;
        enabled = 1;
    }

private:
    PAGEVIEW* v = nullptr;
    int every = 0;
    std::vector<int> paged;
    int answered = 0;
    int polls = 0;
    uint32_t nextDirections = 0;
    uint32_t nextButtons = 0;
};

// Seat 0 driven by a page's pad while the guard lives, the program active
// meanwhile so that the characters' windows wait for their answers.
class DrivenBy {
public:
    explicit DrivenBy(CONTROLLEROBJ& pad) : was(gPlayers[0]->GetController()), wasActive(gAppActive)
    {
        gPlayers[0]->SetController(&pad);
        gAppActive = 1;
    }
    ~DrivenBy()
    {
        gPlayers[0]->SetController(was);
        gAppActive = wasActive;
    }
    DrivenBy(const DrivenBy&) = delete;
    DrivenBy& operator=(const DrivenBy&) = delete;

private:
    CONTROLLEROBJ* was;
    int32_t wasActive;
};

// The draws a page wants, then the generator again.
std::vector<int> gDraws;
size_t gNextDraw = 0;
int ScriptedDraw()
{
    return gNextDraw < gDraws.size() ? gDraws[gNextDraw++] : 0;
}
void SetDraws(std::vector<int> draws)
{
    gDraws = std::move(draws);
    gNextDraw = 0;
    SetRandomSource(ScriptedDraw);
}
// A draw that RandomUpTo(n) and RandomBelow(n) turn into v.
int DrawFor(int n, int v)
{
    return (2 * v + 1) * kRandMax / (2 * n);
}

// The board's sites: each kind of site the pages meet beside.
struct SITES {
    int32_t bankX = -1, bankY = -1;        // a road cell beside a bank
    int32_t houseX = -1, houseY = -1;      // beside a plot made a house of kind 4
    int32_t plainX = -1, plainY = -1;      // beside no site
    int32_t siteX = -1, siteY = -1;        // the plot made a house
    std::vector<std::pair<int32_t, int32_t>> lots;  // lots with a land value
};

SITES FindSites()
{
    SITES s;
    int32_t w = 0, h = 0;
    gMap->GetSize(&w, &h);
    for (int32_t y = 1; y + 1 < h; ++y)
        for (int32_t x = 1; x + 1 < w; ++x) {
            if (!gMap->IsRoad(x, y)) {
                const MAPCELL* cell = gMap->GetCell(x, y);
                if (gMap->GetSiteCode(x, y) != 0 && cell != nullptr && cell->type == 0 && s.lots.size() < 40)
                    s.lots.emplace_back(x, y);
                continue;
            }
            int32_t sx = 0, sy = 0;
            if (gMap->FindSiteBeside(x, y, &sx, &sy, 1) == 0) {
                if (s.plainX < 0)
                    s.plainX = x, s.plainY = y;
                continue;
            }
            const MAPTILE* tile = gMap->GetTile(sx, sy, 0);
            if (tile != nullptr && tile->cellClass == CELLCLASS_BANK && s.bankX < 0)
                s.bankX = x, s.bankY = y;
            else if (tile != nullptr && tile->cellClass == 0 && gMap->GetSiteCode(sx, sy) != 0 && s.houseX < 0)
                s.houseX = x, s.houseY = y, s.siteX = sx, s.siteY = sy;
        }
    return s;
}

// Gives seat a lot of the type at (x, y) with its levels; the board's cell
// stays as it is.
void GiveLot(uint32_t seat, int32_t x, int32_t y, uint32_t type, uint32_t level, uint32_t a = 0, uint32_t b = 0,
             uint32_t c = 0)
{
    MAPCELL cell{};
    cell.type = type;
    cell.level = level;
    cell.kinds[0] = a, cell.kinds[1] = b, cell.kinds[2] = c;
    gPlayers[seat]->AppendOwnedCell(NewOwnedCell(x, y, cell));
}

void ClearLots()
{
    for (PLAYEROBJ* p : gPlayers) {
        LISTOBJ* cells = p->GetOwnedCells();
        while (cells->head != nullptr) {
            const auto* cell = static_cast<const OWNEDCELL*>(cells->head);
            p->RemoveOwnedCell(cell->x, cell->y);
        }
    }
}

void GiveEveryoneSomething()
{
    const SITES s = FindSites();
    const int32_t attributes[2][6] = {{120, 85, 240, 60, 199, 310}, {330, 45, 90, 150, 75, 20}};
    for (uint32_t seat = 0; seat < 2; ++seat) {
        PLAYEROBJ* p = gPlayers[seat];
        for (int a = 0; a < kAttributeCount; ++a)
            p->attributes[a] = attributes[seat][a];
        p->meter = seat == 0 ? 64 : 12;
        p->cash = seat == 0 ? 123456.0f : 2.5e9f;
        p->bank = seat == 0 ? 98765.0f : 400.0f;
        p->traitValues[0] = 1, p->traitValues[1] = 2, p->traitValues[2] = seat + 1, p->traitValues[4] = 2;
        p->traitFlags[seat] = 1;
        p->SetGift(seat == 0 ? 7 : -1);
        if (gHeroine != nullptr)
            gHeroine->AddAffection(seat, seat == 0 ? 321 : 45);
    }
    // Offices at each level, a market hall, a tower and houses.
    const uint32_t houses[4][3] = {{2, 2, 2}, {2, 3, 2}, {1, 1, 0}, {0, 4, 4}};
    size_t next = 0;
    auto lot = [&](uint32_t seat, uint32_t type, uint32_t level, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0) {
        if (next < s.lots.size()) {
            GiveLot(seat, s.lots[next].first, s.lots[next].second, type, level, a, b, c);
            ++next;
        }
    };
    for (uint32_t level = 0; level < 3; ++level) {
        lot(0, 7, level);
        lot(0, 7, level);
        lot(1, 7, level);
    }
    lot(0, 8, 1);
    lot(0, 10, 0);
    for (const auto& kinds : houses)
        lot(0, 12, kinds[2] != 0 ? 2 : 1, kinds[0], kinds[1], kinds[2]);
    lot(1, 12, 2, 5, 5, 5);
    lot(1, 12, 0, 6);
}

} // namespace

void StatusPages(PAGEVIEW& v)
{
    GiveEveryoneSomething();
    PagePad pad;
    const DrivenBy driven(pad);
    auto panel = std::make_unique<STATUSPANELOBJ>();
    panel->Open(gPlayers[0]);
    // Player 0's pages down, then player 1's back up, then closed.
    const uint32_t presses[8] = {0, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_RIGHT, PAD_UP, PAD_UP, PAD_UP};
    int shown = 0;
    for (int i = 0; i < 3000 && shown <= 8; ++i) {
        if (panel->GetRunState() == PANEL_OPEN && i % 20 == 0) {
            if (shown > 0)
                v.EndPage();
            if (shown < 8)
                pad.Press(presses[shown]);
            else
                pad.Press(0, BUTTON_1);
            ++shown;
        }
        pad.Poll();
        if (panel->Run() != 0)
            break;
        v.Frame();
    }
    for (int i = 0; i < 200 && panel->Run() == 0; ++i)
        v.Frame();
    panel->Close();
}

void MeetingPages(PAGEVIEW& v)
{
    SITES s = FindSites();
    MAPCELL* site = s.siteX >= 0 ? gMap->GetCell(s.siteX, s.siteY) : nullptr;
    const MAPCELL saved = site != nullptr ? *site : MAPCELL{};
    if (site != nullptr) {
        site->type = 12;
        site->kinds[0] = 4;
    }
    // Each meeting's line a page, as it stands.
    PagePad pad(v, 45, {0, 1, 2});
    const DrivenBy driven(pad);
    const int32_t cells[3][2] = {{s.bankX, s.bankY}, {s.houseX, s.houseY}, {s.plainX, s.plainY}};
    for (const auto& cell : cells) {
        // The random backdrop (drawn twice beside nothing) and the line.
        SetDraws({DrawFor(6, 2), DrawFor(6, 4), DrawFor(5, 1)});
        LOCATIONPANELOBJ panel(static_cast<uint32_t>(cell[0] < 0 ? 0 : cell[0]),
                               static_cast<uint32_t>(cell[1] < 0 ? 0 : cell[1]));
        panel.Open(gPlayers[0]);
        // The pad is polled by the windows alone: its presses answer them.
        for (int i = 0; i < 3000; ++i) {
            if (panel.Run() != 0)
                break;
            v.Frame();
        }
        panel.Close();
    }
    SetRandomSource(nullptr);
    if (site != nullptr)
        *site = saved;
}

void WeekReportPages(PAGEVIEW& v)
{
    PagePad pad;
    const DrivenBy driven(pad);
    for (PLAYEROBJ* p : gPlayers)
        p->controlType = CONTROL_HUMAN;
    gPlayers[2]->SetFlags(PSF_INACTIVE);
    gPlayers[3]->SetFlags(PSF_INACTIVE);
    auto panel = std::make_unique<WEEKREPORTPANELOBJ>();
    panel->Open(gPlayers[0]);
    int frame = 0;
    // The report polls its controller itself.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            if (panel->Run() != 0)
                return true;
            v.Frame();
        }
        return false;
    };
    // Seat 0 counting, then skipped to his settled report; seat 1 counted
    // through to his own; the next press ends the report.
    run(12);
    v.EndPage();
    pad.Press(0, BUTTON_1);
    run(3);
    v.EndPage();
    pad.Press(0, BUTTON_1);
    run(1);
    for (int i = 0; i < 3000 && panel->IsComplete() == 0; ++i)
        run(1);
    run(2);
    v.EndPage();
    pad.Press(0, BUTTON_1);
    run(400);
    panel->Close();
    gPlayers[2]->ClearFlags(PSF_INACTIVE);
    gPlayers[3]->ClearFlags(PSF_INACTIVE);
    ClearLots();
}

void ActivityPages(PAGEVIEW& v)
{
    SITES s = FindSites();
    if (s.lots.empty())
        return;
    MAPCELL plot{};
    plot.type = 12;
    plot.level = 2;
    plot.kinds[0] = 2, plot.kinds[1] = 4, plot.kinds[2] = 1;
    gPlayers[0]->cash = 50000.0f;
    // The regular offer of the plan's first storey (windows: the plan, the
    // offer); then a situation of kind 0 (option 6, the same whatever the
    // answer; windows: the plan, the situation, the offer after it) with
    // its chart.
    const std::vector<int> draws[2] = {{DrawFor(3, 0)}, {DrawFor(3, 2), DrawFor(10, 6)}};
    const std::vector<int> paged[2] = {{1}, {1}};
    for (int page = 0; page < 2; ++page) {
        PagePad pad(v, 50, paged[page]);
        const DrivenBy driven(pad);
        SetDraws(draws[page]);
        plot.kinds[0] = page == 0 ? 2 : 1;
        ACTIVITYPANELOBJ panel(&plot);
        panel.Open(gPlayers[0]);
        for (int i = 0; i < 3000; ++i) {
            const uint32_t before = gTickCount.load();
            const int done = panel.Run();
            // The chart stands once its count has run (a run of many steps).
            if (panel.GetStep() == ACTIVITY_CHART && gTickCount.load() > before + 5) {
                v.Keep();
                v.Turn();
            }
            if (done != 0)
                break;
            v.Frame();
        }
        panel.Close();
    }
    SetRandomSource(nullptr);
}
