// panelview DATA OUT.png: starts the engine headless over board 0 and plays
// the board's panels one page after another: the calendar (a day change,
// the turn-time gauge to its alarm and time-up, its movements), player 0's
// command menu with its hints, a message window typing a line and asking
// yes or no, the five portraits sliding in, floating texts over a cell, and
// the bank counter (the knob moved left, then right, and the shift accepted),
// the goods shop (its opening, the cursor moved, a good too dear refused,
// one bought, its closing),
// the status panel's pages of two players, the meetings with the heroine,
// a week report and the activities (tools/PanelView/ReportPages.cpp), and
// the system menu (its previews, the options with both sliders moved and
// every toggle changed, a save into slot 1 of the user folder, an empty
// slot chosen to load).
// Frames go where TVO_FRAMES and TVO_FRAME_EVERY say; with a TVO_SCRIPT,
// button 1 of key set 0 (Delete) turns to the next page, and once the
// script has ended the pages go on by themselves. OUT.png receives
// the last frame of every page, two a row at half size; a page that shows
// nothing but the bare board fails the run.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine/CommandLine.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Hardware.h"
#include "GameSupport/Image.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "Map/Map.h"
#include "Panels/Buttons.h"
#include "Panels/CalendarPanel.h"
#include "Panels/DigitCounter.h"
#include "Panels/MessageWindow.h"
#include "Panels/MoneyPanel.h"
#include "Panels/ModalStep.h"
#include "Panels/PackText.h"
#include "PanelView/PageView.h"
#include "Panels/Portrait.h"
#include "Panels/SystemMenu.h"
#include "Platform/Backend.h"
#include "Platform/PngFile.h"
#include "Players/Player.h"
#include "Shell/AppGlobals.h"
#include "Shell/DataPacks.h"
#include "Shell/GameValues.h"
#include "Shell/SaveFormat.h"
#include "Tools/GoodsShop.h"
#include "ViewerEngine/ViewerEngine.h"

namespace {

// The viewer's lines in string pack 0.
constexpr int32_t kViewerLine = 990;
// Without a script a page ends by itself after this many frames of waiting.
constexpr int kUnscriptedWait = 30;
// A scripted page waits at most this long for its key.
constexpr int kScriptedWaitLimit = 30 * 60 * 5;

struct Viewer final : PAGEVIEW {
    bool scripted = false;
    KEYCONTROLLEROBJ keys{0};
    // Two pages a row at half size, rows added as pages come.
    std::vector<uint8_t> sheet;
    std::vector<uint8_t> bare = std::vector<uint8_t>(320 * 240 * 3, 0);
    int page = 0;

    bool Scripted() const override { return scripted; }
    // Button 1 of the keys; also once the script has ended (the run is
    // told to quit then), as no key will come any more.
    bool NextPressed()
    {
        keys.Poll();
        uint32_t fresh = 0;
        keys.ReadButtons(&fresh);
        return (fresh & BUTTON_1) != 0 || ScriptEnded();
    }
    bool ScriptEnded() const { return scripted && gPlatform->GetEvents().QuitPosted(); }
    // One board frame with the calendar stepped when it is there.
    void Frame() override
    {
        if (gCalendarPanel != nullptr)
            gCalendarPanel->Update(1);
        ModalStep();
    }
    // The end of a page: its last frame on the sheet, then the key (or a
    // short wait without a script).
    void EndPage() override
    {
        Frame();
        Keep();
        Turn();
    }
    void Turn() override
    {
        // At the game's normal pace whatever speed a page chose, so that the
        // script's key comes.
        const uint32_t ticks = gFrameTicks;
        gFrameTicks = 1;
        for (int i = 0; scripted ? i < kScriptedWaitLimit : i < kUnscriptedWait; ++i) {
            Frame();
            if (scripted && NextPressed())
                break;
        }
        gFrameTicks = ticks;
        ++page;
    }
    // The frame shown now kept as the page, then the key (or a short wait).
    void Pause()
    {
        Keep();
        Turn();
    }
    // The frame shown, at half size, into out (rows of width pixels) at
    // (ox, oy).
    static void Shrink(std::vector<uint8_t>& out, int width, int ox, int oy)
    {
        IMAGE* back = gScreen->GetBackBuffer();
        IMAGE* view = LockImage(back);
        if (view == nullptr)
            return;
        const auto* pixels = static_cast<const uint16_t*>(view->surface);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                Platform::PixelToRgb(pixels[static_cast<size_t>(y * 2) * view->width + x * 2],
                                     gIsRgb555 != 0 ? Platform::PixelFormat::RGB555 : Platform::PixelFormat::RGB565,
                                     &out[(static_cast<size_t>(oy + y) * width + ox + x) * 3]);
        UnlockImage(back);
        MemFree(view);
    }
    void Keep() override
    {
        const size_t rows = static_cast<size_t>(page / 2 + 1) * 240;
        if (sheet.size() < rows * 640 * 3)
            sheet.resize(rows * 640 * 3, 0);
        Shrink(sheet, 640, (page % 2) * 320, (page / 2) * 240);
    }
    void KeepBare() { Shrink(bare, 320, 0, 0); }
    // The pages that look like the bare board.
    std::vector<int> BarePages() const
    {
        std::vector<int> same;
        for (int p = 0; p < page; ++p) {
            bool equal = true;
            for (int y = 0; y < 240 && equal; ++y) {
                const size_t at = (static_cast<size_t>((p / 2) * 240 + y) * 640 + (p % 2) * 320) * 3;
                if (at + 320 * 3 > sheet.size() ||
                    !std::equal(bare.begin() + y * 320 * 3, bare.begin() + (y + 1) * 320 * 3, sheet.begin() + at))
                    equal = false;
            }
            if (equal)
                same.push_back(p);
        }
        return same;
    }
};

void CalendarPage(Viewer& v)
{
    gCalendarPanel->SetDate(gCalendar.day, gCalendar.month, gCalendar.weekday, 0, 0);
    for (int i = 0; i < 15; ++i)
        v.Frame();
    AdvanceCalendarDay();  // the day change plays in the next step
    v.Frame();
    gTurnTimeLimit = 1;
    gTurnTimerRunning = 1;
    for (int i = 0; i < 260 && gTurnTimeUp == 0; ++i)
        v.Frame();
    for (uint32_t mode : {3u, 4u, 5u, 6u}) {
        gCalendarPanel->SetMode(mode);
        v.Frame();
    }
    for (uint32_t mode : {1u, 2u})
        for (int i = 0; i < 12; ++i) {
            gCalendarPanel->SetMode(mode);
            v.Frame();
        }
    gTurnTimeLimit = 0;
    gCalendarPanel->ResetTurnTimer();
    v.EndPage();
}

void MenuPage(Viewer& v)
{
    gPortraits[0]->SetMode(3, 0);
    gPortraits[0]->Update(1, 1);
    BUTTONPANELOBJ* menu = gCommandMenus[0];
    menu->SetController(&v.keys);
    BUTTONRESULT result{};
    // Each button a while, its hint popping up after the pause.
    for (int32_t button = 0; button < 4; ++button) {
        menu->Select(button);
        for (int i = 0; i < 60; ++i) {
            if (!v.scripted)
                v.keys.Poll();
            menu->Update(&result);
            v.Frame();
        }
    }
    menu->HideHint();
    menu->SetController(nullptr);
    v.EndPage();
    gPortraits[0]->SetMode(4, 0);
    gPortraits[0]->Update(1, 1);
}

void MessagePage(Viewer& v)
{
    BUTTON yesNo[2] = {
        {249, 71, 33, 28, 249, 71, -1, 150, 151, 0, 0, nullptr, 0},
        {288, 71, 33, 33, 288, 71, -1, 154, 155, 0, 0, nullptr, 0},
    };
    auto window = std::make_unique<MESSAGEWINDOWOBJ>(2, yesNo, 0, nullptr, gInterfacePack, gSprite1Pack, 62,
                                                     TEXTRECT{50, 24, 351, 102}, gSprite2Pack);
    window->Show(149, 172, 60);
    std::string text;
    ReadPackText(gStringPacks[0], kViewerLine, text);
    window->SetText(text.c_str(), 0x5977, 0x80007B3F, gTextSpeed);
    window->SetController(&v.keys);
    const BUTTONANIM anims[2] = {{150, 153, 150, 3, 3}, {154, 157, 154, 3, 3}};
    window->SetAnimations(2, anims);
    window->SetMoveSound(13);
    BUTTONRESULT result{};
    int afterText = 0;
    for (int i = 0; i < kScriptedWaitLimit; ++i) {
        v.keys.Poll();
        const int32_t chosen = window->Update(&result);
        v.Frame();
        if (chosen != -1 && result.code == BUTTON_RESULT_CHOSEN)
            break;
        // Without a script the answer moves to no once, then the page goes on.
        if (chosen != -1 && !v.scripted && ++afterText == 60)
            window->Select(1);
        if (!v.scripted && afterText >= 120)
            break;
    }
    v.Keep();
    ++v.page;
}

void PortraitPage(Viewer& v)
{
    const uint32_t conditions[4] = {1, 3, 0, 8};
    const int32_t meters[4] = {0, 39, 79, 100};
    for (int seat = 0; seat < kPlayerCount; ++seat) {
        gPlayers[seat]->condition = conditions[seat];
        gPlayers[seat]->meter = meters[seat];
        gPlayers[seat]->SetFace(static_cast<uint32_t>(seat + 1), 0);
        gPortraits[seat]->SetMode(3, 0);
        gPortraits[seat]->Update(1, 1);
    }
    gHeroine->SetFace(2, 0);
    gPortraits[4]->SetMode(7, 0);
    gPortraits[4]->Update(1, 1);
    for (int i = 0; i < 90; ++i) {
        for (int seat = 0; seat < kPlayerCount; ++seat) {
            gPlayers[seat]->cash += 1234.0f * static_cast<float>(seat + 1);
            gPlayers[seat]->bank -= 4321.0f;
        }
        for (PORTRAITOBJ* portrait : gPortraits)
            portrait->Update(0, 1);
        v.Frame();
    }
    v.EndPage();
    gPortraits[4]->SetMode(8, 0);
    gPortraits[4]->Update(1, 1);
    for (int seat = 0; seat < kPlayerCount; ++seat) {
        gPortraits[seat]->SetMode(4, 0);
        gPortraits[seat]->Update(1, 1);
    }
}

// The cell whose middle stands nearest the middle of the view.
void MiddleCell(int32_t& cx, int32_t& cy)
{
    int32_t ox = 0, oy = 0, best = 1 << 30;
    gMap->GetViewOrigin(&ox, &oy);
    for (int32_t y = oy - 20; y < oy + 40; ++y)
        for (int32_t x = ox - 20; x < ox + 40; ++x) {
            const int32_t dx = MapScreenX(x, y, ox, oy) - 320, dy = MapScreenY(x, y, 0, ox, oy) - 260;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                cx = x;
                cy = y;
            }
        }
}

void FloatingTextPage(Viewer& v)
{
    int32_t cx = 0, cy = 0, ox = 0, oy = 0;
    MiddleCell(cx, cy);
    gMap->GetViewOrigin(&ox, &oy);
    const struct {
        const char* text;
        int32_t set;
        int32_t delay;
    } texts[] = {{"+500", 3, 0}, {"-20", 4, 12}, {"1,000", 0, 24}, {"-75", 5, 36}, {"+8", 1, 48}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& t : texts) {
            auto* floating = new FLOATTEXTOBJ(gFontsPack, t.text, gCanvas, 0, t.set, 1);
            floating->SetPlayMode(SPRITE_ONCE);
            floating->Place(cx, cy, 0, ox, oy);
            floating->SetDelay(t.delay);
            gMap->AddSprite(floating);
            gMap->AdoptSprite(floating);
        }
        for (int i = 0; i < 60; ++i)
            v.Frame();
    }
    v.EndPage();
}

// The bank counter's knob without a script: left a while, right for longer,
// then button 1.
class KnobPad final : public CONTROLLEROBJ {
public:
    void Poll() override
    {
        ++frame;
        const uint32_t held = directions, heldButtons = buttons;
        directions = frame < 20 ? 0 : frame < 45 ? PAD_LEFT : frame < 110 ? PAD_RIGHT : 0;
        buttons = frame == 130 ? BUTTON_1 : 0;
        newDirections = directions & ~held;
        newButtons = buttons & ~heldButtons;
        enabled = 1;
    }

private:
    int frame = 0;
};

void MoneyPage(Viewer& v)
{
    PLAYEROBJ* player = gPlayers[0];
    player->cash = 12345.0f;
    player->bank = 67890.0f;
    KnobPad knobs;
    CONTROLLEROBJ* pad = v.scripted ? static_cast<CONTROLLEROBJ*>(&v.keys) : &knobs;
    auto panel = std::make_unique<MONEYPANELOBJ>(1);
    panel->Open(player);
    panel->SetController(pad);
    for (int i = 0; i < kScriptedWaitLimit; ++i) {
        pad->Poll();
        const int done = panel->Run();
        v.Frame();
        if (panel->GetRunState() == PANEL_OPEN)
            v.Keep();
        if (done != 0 || v.ScriptEnded())
            break;
    }
    panel->Close();
    panel.reset();
    ++v.page;
}

// The system menu's input: each step held for its frames, then let go for
// a frame; a step may keep the frame shown as a page when it is read (in
// the menu's own loops, the speech windows, too).
class MenuPad final : public CONTROLLEROBJ {
public:
    struct Step {
        uint32_t directions = 0;
        uint32_t buttons = 0;
        int frames = 1;
        bool keep = false;
    };
    MenuPad(Viewer& viewer, std::vector<Step> steps) : v(viewer), script(std::move(steps)) {}
    void Poll() override
    {
        const uint32_t held = directions, heldButtons = buttons;
        directions = buttons = 0;
        if (gap) {
            gap = false;
        } else if (at >= script.size()) {
            // Played out: button 1 now and then closes what is still open.
            buttons = (++after % 2) != 0 ? BUTTON_1 : 0;
        } else {
            const Step& s = script[at];
            if (s.keep && left == s.frames)
                v.Pause();
            directions = s.directions;
            buttons = s.buttons;
            if (--left == 0) {
                ++at;
                left = at < script.size() ? script[at].frames : 0;
                gap = true;
            }
        }
        newDirections = directions & ~held;
        newButtons = buttons & ~heldButtons;
        enabled = 1;
    }
    bool Done() const { return at >= script.size(); }

private:
    Viewer& v;
    std::vector<Step> script;
    size_t at = 0;
    int left = script.empty() ? 0 : script[0].frames;
    bool gap = false;
    int after = 0;
};

// The shop's input: the moves of the viewer's own polls while the shelf is
// open, one a poll with a quiet poll after each (a step may keep the frame
// as a page first); any other poll is a window's, answered with button 1
// once it has stood a while, the window kept as a page.
class ShopPad final : public CONTROLLEROBJ {
public:
    ShopPad(Viewer& viewer, std::vector<MenuPad::Step> steps) : v(viewer), moves(std::move(steps)) {}
    void Poll() override
    {
        directions = newDirections = buttons = newButtons = 0;
        enabled = 1;
        if (!own) {
            if (++quiet < kWindowStands)
                return;
            quiet = 0;
            v.Pause();
            buttons = newButtons = BUTTON_1;
            return;
        }
        quiet = 0;
        if (gap || at >= moves.size()) {
            gap = false;
            return;
        }
        const MenuPad::Step s = moves[at++];
        gap = true;
        if (s.keep)
            v.Pause();
        directions = newDirections = s.directions;
        buttons = newButtons = s.buttons;
    }
    bool own = false;

private:
    static constexpr int kWindowStands = 15;
    Viewer& v;
    std::vector<MenuPad::Step> moves;
    size_t at = 0;
    bool gap = false;
    int quiet = 0;
};

// The goods shop: the greeting, the cursor moved to the dearest good, which
// the cash does not reach, then to the cheapest, bought, and the closing.
// The goods are drawn as the shop will draw them, so the cash and the
// presses fit whatever the shelf holds.
void ShopPage(Viewer& v)
{
    using Step = MenuPad::Step;
    PLAYEROBJ* player = gPlayers[0];
    constexpr uint32_t kShopSeed = 4242;
    SeedRandom(kShopSeed);
    int32_t dear = 0, cheap = 0;
    {
        GOODSSHOPOBJ probe;
        probe.Open(nullptr);
        for (int32_t c = 0; c < kShopCells; ++c) {
            if (GoodsPrice(probe.GetGood(c)) > GoodsPrice(probe.GetGood(dear)))
                dear = c;
            if (GoodsPrice(probe.GetGood(c)) < GoodsPrice(probe.GetGood(cheap)))
                cheap = c;
        }
        player->cash = GoodsPrice(probe.GetGood(cheap));
        probe.Close();
    }
    SeedRandom(kShopSeed);
    const Step kept{0, 0, 1, true}, one{0, BUTTON_1}, right{PAD_RIGHT};
    std::vector<Step> steps(static_cast<size_t>(dear), right);
    steps.push_back(kept);
    steps.push_back(one);
    steps.insert(steps.end(), static_cast<size_t>((cheap - dear + kShopCells) % kShopCells), right);
    steps.push_back(kept);
    steps.push_back(one);
    ShopPad script(v, steps);
    CONTROLLEROBJ* pad = &script;
    // The shop's windows read the player's controller: the same presses.
    CONTROLLEROBJ* own = player->GetController();
    player->SetController(pad);
    // The windows wait for their answers while the program is active.
    const int32_t active = gAppActive;
    gAppActive = 1;
    auto shop = std::make_unique<GOODSSHOPOBJ>();
    shop->Open(player);
    int closing = 0;
    for (int i = 0; i < kScriptedWaitLimit; ++i) {
        // The viewer's own polls feed the shelf only; the windows poll
        // for themselves.
        if (shop->GetRunState() == PANEL_OPEN) {
            script.own = true;
            pad->Poll();
            script.own = false;
        }
        const int done = shop->Run();
        v.Frame();
        // Half way through the opening and through the closing.
        if (i == 4) {
            v.Keep();
            ++v.page;
        }
        if (shop->GetRunState() == PANEL_CLOSED && ++closing == 3)
            v.Keep();
        if (done != 0)
            break;
    }
    if (closing < 3)
        v.Keep();
    shop->Close();
    shop.reset();
    player->SetController(own);
    gAppActive = active;
    ++v.page;
}

void SystemMenuPage(Viewer& v)
{
    using Step = MenuPad::Step;
    const Step wait{0, 0, 12}, down{PAD_DOWN}, up{PAD_UP}, right{PAD_RIGHT}, one{0, BUTTON_1}, two{0, BUTTON_2};
    auto kept = [](Step s) {
        s.keep = true;
        return s;
    };
    // The viewer writes slot 1 of the user folder: over a save there it
    // answers the question yes. It loads from the first empty slot after it.
    auto occupied = [](uint32_t slot) {
        return gPlatform->GetFiles().UserEntry(SaveFileName(slot)) != Platform::Files::Entry::Missing;
    };
    std::vector<Step> steps = {
        // The previews of save, load and options.
        wait, kept(wait), down, kept(wait), down, kept(wait),
        // The options: both sliders down, every toggle to its other choice.
        one, wait, down, down, Step{PAD_LEFT, 0, 3}, down, Step{PAD_LEFT, 0, 5}, up, up, up,
        Step{PAD_RIGHT, 0, 2}, down, Step{PAD_RIGHT, 0, 2}, down, down, down, Step{PAD_RIGHT, 0, 2}, down,
        Step{PAD_LEFT, 0, 2}, kept(wait),
        // Saved into slot 1, which is labelled anew; the line said is closed.
        two, wait, up, up, one, wait, right, wait, one, wait};
    if (occupied(1))
        steps.insert(steps.end(), {one, wait});
    steps.insert(steps.end(), {kept(one), kept(wait)});
    uint32_t empty = 2;
    while (empty < 6 && occupied(empty))
        ++empty;
    if (empty < 6) {
        // An empty slot chosen to load: the line about it, and the menu closes.
        steps.insert(steps.end(), {two, wait, down, one, wait});
        steps.insert(steps.end(), empty, right);
        steps.insert(steps.end(), {one, wait, kept(one)});
    }
    steps.push_back(Step{0, 0, 30});
    MenuPad pad(v, std::move(steps));
    PLAYEROBJ* player = gPlayers[0];
    CONTROLLEROBJ* before = player->GetController();
    player->SetController(&pad);
    const uint32_t flags = gGeneralFlags;
    const int32_t textSpeed = gTextSpeed;
    const uint32_t limit = gTurnTimeLimit;
    // The speech windows run while the program is active, and the calendar
    // makes way as the turn's system-menu state has it do.
    gAppActive = 1;
    gCalendarPanel->SetMode(3);
    auto menu = std::make_unique<SYSTEMMENUPANELOBJ>();
    menu->Open(player);
    for (int i = 0; i < kScriptedWaitLimit && !pad.Done(); ++i) {
        pad.Poll();
        const int done = menu->Run();
        v.Frame();
        if (done != 0)
            break;
    }
    menu->Close();
    menu.reset();
    gCalendarPanel->SetMode(4);
    gAppActive = 0;
    player->SetController(before);
    gGeneralFlags = flags;
    gTextSpeed = textSpeed;
    gTurnTimeLimit = limit;
    gFrameTicks = 1;
}

const CommandLine::Spec kCommandLine{
    "panelview",
    "usage: panelview DATA_FOLDER OUT.png\n"
    "Plays the board's panels page by page over board 0, headless, and writes\n"
    "the last frame of every page into OUT.png. With a TVO_SCRIPT, Delete turns\n"
    "to the next page; frames go where TVO_FRAMES and TVO_FRAME_EVERY say.\n",
    {},
    2,
    2};

} // namespace

int main(int argc, char** argv)
{
    CommandLine::Args args;
    if (const int status = CommandLine::Parse(kCommandLine, argc, argv, args); status >= 0)
        return status;
    std::string error;
    VIEWERENGINE engine;
    Viewer v;
    const char* script = std::getenv("TVO_SCRIPT");
    v.scripted = script != nullptr && script[0] != '\0';
    if (!engine.Start(argv[0], args.words[0].c_str(), "panelview", error)) {
        std::fprintf(stderr, "panelview: %s\n", error.c_str());
        return 1;
    }
    if (const char* missing = OpenStringAndVoicePacks()) {
        std::fprintf(stderr, "panelview: the data file \"%s\" cannot be read\n", missing);
        return 1;
    }
    gMap = OpenBoard(0, error);
    if (gMap == nullptr) {
        std::fprintf(stderr, "panelview: %s\n", error.c_str());
        return 1;
    }
    int32_t ox = 0, oy = 0;
    gMap->GetViewOrigin(&ox, &oy);
    gMap->SetViewOrigin(ox, oy);
    gMap->Redraw(0);
    ResetGameCalendar();
    gFrameTicks = 1;
    for (int seat = 0; seat < kPlayerCount; ++seat) {
        gPlayers[seat] = CreatePlayer(static_cast<uint32_t>(seat), CONTROL_HUMAN, static_cast<uint32_t>(seat));
        if (gPlayers[seat] != nullptr)
            gPlayers[seat]->SetController(&v.keys);
    }
    gHeroine = CreatePlayer(4, CONTROL_HEROINE, kHeroineIndex);
    if (gHeroine == nullptr || gPlayers[3] == nullptr) {
        std::fprintf(stderr, "panelview: the characters cannot be made\n");
        return 1;
    }
    // As the board makes them: the portraits first, then the calendar.
    CreatePortraits();
    gCalendarPanel = new CALENDARPANELOBJ(gSprite2Pack);

    v.Frame();
    v.KeepBare();
    CalendarPage(v);
    MenuPage(v);
    MessagePage(v);
    PortraitPage(v);
    FloatingTextPage(v);
    // The characters' windows of these pages wait for their answers, so
    // they come before any page whose windows end with the run.
    // The calendar moves as the board has it move for each panel: aside for
    // the status panel, up and away for the week report, and at home beside
    // the meetings, the activities, the shop and the events.
    gCalendarPanel->SetMode(3);
    v.Frame();
    StatusPages(v);
    gCalendarPanel->SetMode(4);
    v.Frame();
    MeetingPages(v);
    gCalendarPanel->SetMode(5);
    v.Frame();
    WeekReportPages(v);
    gCalendarPanel->SetMode(6);
    v.Frame();
    ActivityPages(v);
    ShopPage(v);
    EventPanelPages(v);
    EventScenePages(v);
    // Before the bank counter, whose lines end the run's events.
    SystemMenuPage(v);
    MoneyPage(v);
    const std::vector<int> bare = v.BarePages();

    delete gCalendarPanel;
    gCalendarPanel = nullptr;
    DeletePortraits();
    DeleteCharacters();
    delete gMap;
    gMap = nullptr;
    engine.StopEngine();
    const bool written =
        Platform::WritePngRgb(args.words[1], 640, static_cast<int>(v.sheet.size() / (640 * 3)), v.sheet, error);
    if (!written) {
        std::fprintf(stderr, "panelview: %s\n", error.c_str());
        return 1;
    }
    for (int p : bare)
        std::fprintf(stderr, "panelview: page %d shows only the bare board\n", p + 1);
    return bare.empty() ? 0 : 1;
}
