// The board's windows: every call by its frame, place, buttons, sounds and
// answer with a scripted controller; the speech texts, sounds and voices;
// the windows that close themselves; the reactions; and the faults: a quit
// during a window, a missing text, a voice no one has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "Panels/MessageWindow.h"
#include "Players/SpeechFixture.h"
#include "Players/SpeechWindow.h"
#include "Shell/MainLoop.h"

namespace {

using TestSupport::VoiceClipBytes;

// What the window showed at its first poll.
struct SEEN {
    int32_t frame = -1;  // the frame sprite's sequence
    int32_t x = -1;      // the window picture's place
    int32_t y = -1;
};

class SpeechTest : public TestSupport::SpeechFixture {
protected:
    void Watch()
    {
        pad.onPoll = [this](int poll) {
            Tick(msPerPoll);
            if (poll != 1)
                return;
            // The frame sprite stands in slot 60, the window picture in the
            // first free slot from the layer.
            if (auto* sprite = static_cast<SPRITEOBJ*>(gScreen->GetSlotObject(kMessageFrameSlot)))
                seen.frame = sprite->GetSequenceId();
            const int32_t windowSlot = layer == kMessageFrameSlot ? layer + 1 : layer;
            if (auto* picture = static_cast<IMAGE*>(gScreen->GetSlotObject(windowSlot))) {
                seen.x = picture->x;
                seen.y = picture->y;
            }
        };
    }
    SEEN seen;
    int32_t layer = kWindowLayer;
};

struct WINDOWCASE {
    const char* name;
    int seat;             // the receiver: 0-3, 4 the heroine
    uint32_t layout;      // its window layout
    int rights;           // presses of right before button 1
    int32_t want;         // the answer
    int32_t frame;        // the frame sprite
    int32_t x, y;         // the window's place
    std::vector<int64_t> sounds;  // bank members and voice clips, in order (bytes)
};

int64_t Sfx(int n)
{
    return 2 * (n + 1);
}

int32_t Call(const std::string& name, PLAYEROBJ* p)
{
    if (name == "Say") {
        p->Say(2, nullptr, kWindowLayer, 1, 0);
        return 0;
    }
    if (name == "SayDateLine") {
        p->SayDateLine(3, nullptr, kWindowLayer);
        return 0;
    }
    if (name == "SayEventLine") {
        p->SayEventLine(0, "An event", 80, 7, 0, 0);
        return 0;
    }
    if (name == "ShowMessage") {
        p->ShowMessage(6, nullptr, kWindowLayer, 0);
        return 0;
    }
    if (name == "AskBuyGoods")
        return p->AskBuyGoods(1, nullptr, kWindowLayer, 3);
    if (name == "ConfirmActivityCost")
        return p->ConfirmActivityCost(191, nullptr, kWindowLayer, -250);
    if (name == "ConfirmSale")
        return p->ConfirmSale(191, nullptr, kWindowLayer, 0);
    if (name == "AskGiveGift")
        return p->AskGiveGift(1, nullptr, kWindowLayer);
    if (name == "TalkWithHeroine")
        return p->TalkWithHeroine(5, nullptr, kWindowLayer);
    if (name == "AskYesNo")
        return p->AskYesNo(85, nullptr, kWindowLayer);
    if (name == "ChooseActivityOption")
        return p->ChooseActivityOption(191, nullptr, kWindowLayer, 40);
    ADD_FAILURE() << name;
    return -99;
}

TEST_F(SpeechTest, EveryWindowCallByItsFramePlaceButtonsSoundsAndAnswer)
{
    const std::vector<WINDOWCASE> cases = {
        // Say on seat 0 (left layout): speech frame 4 at position 1, sound kind 1 = 14, choose sound 12.
        {"Say", 0, 0, 0, 0, 4, 108, 35, {Sfx(14), Sfx(12)}},
        {"Say", 1, 1, 0, 0, 6, 326, 35, {Sfx(14), Sfx(12)}},
        {"Say", 2, 2, 0, 0, 6, 326, 35, {Sfx(14), Sfx(12)}},
        {"Say", 3, 3, 0, 0, 4, 283, 166, {Sfx(14), Sfx(12)}},
        {"Say", 0, 8, 0, 0, 4, 108, 35, {Sfx(14), Sfx(12)}},
        {"Say", 1, 5, 0, 0, 4, 108, 346, {Sfx(14), Sfx(12)}},
        // The heroine's dated line: wide frame 63, her voice of line 3.
        {"SayDateLine", 4, 1, 0, 0, 63, 326, 35, {VoiceClipBytes(0, 0, 2), Sfx(12)}},
        {"SayDateLine", 0, 0, 0, 0, 62, 108, 35, {Sfx(12)}},
        // The event line: narrator, set 1, clip 7, at (220, 150).
        {"SayEventLine", 0, 0, 0, 0, 0, 220, 150, {VoiceClipBytes(4, 1, 7), Sfx(12)}},
        {"ShowMessage", 0, 1, 0, 0, 4, 149, 172, {VoiceClipBytes(4, 0, 5), Sfx(12)}},
        // Yes/no windows keep the panels' choose sound (82); 24 yes, 25 no.
        {"AskBuyGoods", 0, 1, 0, 1, 62, 149, 172, {Sfx(82), Sfx(24)}},
        {"AskBuyGoods", 0, 1, 1, 0, 62, 149, 172, {Sfx(13), Sfx(82), Sfx(25)}},
        {"ConfirmActivityCost", 0, 1, 0, 0, 62, 149, 172, {VoiceClipBytes(4, 0, 191), Sfx(82), Sfx(24)}},
        {"ConfirmSale", 0, 0, 1, 1, 62, 108, 21, {Sfx(16), Sfx(13), Sfx(82), Sfx(25)}},
        {"ConfirmSale", 1, 1, 0, 0, 63, 147, 21, {Sfx(16), Sfx(82), Sfx(24)}},
        // The gift: yes selected first.
        {"AskGiveGift", 2, 0, 0, 1, 62, 108, 286, {Sfx(16), Sfx(82), Sfx(24)}},
        {"AskGiveGift", 2, 0, 1, 0, 62, 108, 286, {Sfx(16), Sfx(13), Sfx(82), Sfx(25)}},
        {"TalkWithHeroine", 0, 0, 0, 0, 62, 108, 21, {Sfx(16), Sfx(12)}},
        {"AskYesNo", 3, 1, 0, 1, 63, 147, 286, {Sfx(16), Sfx(82), Sfx(24)}},
        {"AskYesNo", 3, 1, 1, 0, 63, 147, 286, {Sfx(16), Sfx(13), Sfx(82), Sfx(25)}},
        {"ChooseActivityOption", 0, 1, 2, 2, 62, 149, 172, {VoiceClipBytes(4, 0, 191), Sfx(13), Sfx(13), Sfx(12)}},
    };
    Watch();
    for (const WINDOWCASE& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " seat " + std::to_string(c.seat) + " layout " + std::to_string(c.layout));
        PLAYEROBJ* p = CharacterSlot(c.seat);
        // The answer comes from a human seat's controller in every layout.
        p->controlType = CONTROL_HUMAN;
        p->SetWindowLayout(c.layout);
        p->gift = 5;
        seen = SEEN{};
        layer = std::string(c.name) == "SayEventLine" ? 80 : kWindowLayer;
        pad.polls = 0;
        pad.script.clear();
        for (int r = 0; r < c.rights; ++r)
            pad.PressAt(2 + r, PAD_RIGHT);
        pad.PressButton1At(2 + c.rights);
        Created();
        EXPECT_EQ(Call(c.name, p), c.want);
        EXPECT_EQ(seen.frame, c.frame);
        EXPECT_EQ(seen.x, c.x);
        EXPECT_EQ(seen.y, c.y);
        EXPECT_EQ(Created(), c.sounds);
        EXPECT_EQ(pad.polls, 2 + c.rights);
        EXPECT_EQ(gScreen->GetSlotObject(kWindowLayer), nullptr) << "the window is gone";
    }
}

TEST_F(SpeechTest, SayPlaysTheSoundOfItsKindOrTheVoiceOfItsLine)
{
    struct KIND {
        int32_t kind;
        int32_t sound;  // -1 none
    };
    const KIND kinds[] = {{0, -1}, {1, 14}, {2, 15}, {3, 27},  {4, 28},  {5, 37},  {6, 38},  {7, 42}, {8, 43},
                          {9, 47}, {15, 53}, {16, 46}, {17, 58}, {18, -1}, {-1, -1}, {12, 50}};
    PLAYEROBJ* boy = gPlayers[0];
    for (const KIND& k : kinds) {
        SCOPED_TRACE(k.kind);
        pad.polls = 0;
        pad.script.clear();
        pad.PressButton1At(2);
        Created();
        boy->Say(1, nullptr, kWindowLayer, k.kind, 0);
        std::vector<int64_t> want;
        if (k.sound >= 0)
            want.push_back(Sfx(k.sound));
        want.push_back(Sfx(12));
        EXPECT_EQ(Created(), want);
    }
    // With the voice flag the heroine speaks her line, not the sound.
    gHeroine->controlType = CONTROL_HUMAN;
    pad.polls = 0;
    pad.script.clear();
    pad.PressButton1At(2);
    Created();
    gHeroine->Say(26, nullptr, kWindowLayer, 3, 1);
    EXPECT_EQ(Created(), (std::vector<int64_t>{VoiceClipBytes(0, 0, 25), Sfx(12)}));
}

TEST_F(SpeechTest, SpeechTextsComeFromTheSpeakersPackAndAMissingOneShowsNothing)
{
    std::string text;
    ASSERT_TRUE(LineText(3, 1, text));
    EXPECT_EQ(text, "Hello, I am Dovik. Let us have a good game!");
    ASSERT_TRUE(LineText(10, 830, text));
    EXPECT_EQ(text, "Yorine, line 830");
    ASSERT_TRUE(LineText(3, 86, text));
    EXPECT_EQ(text, "Do you really want to quit the game?");
    ASSERT_TRUE(LineText(7, 86, text));
    EXPECT_EQ(text, "Shall I print it?");
    EXPECT_FALSE(LineText(3, 0, text));
    EXPECT_FALSE(LineText(3, 5000, text));
    EXPECT_EQ(PackText(0, 147), "?");
    EXPECT_EQ(PackText(0, 9999), "");

    // No line and no text, a line the pack lacks: no window, no sound.
    const uint64_t frames = backend.FrameStore().FrameCount();
    Created();
    gPlayers[0]->Say(0, nullptr, kWindowLayer, 1, 0);
    gPlayers[0]->Say(5000, nullptr, kWindowLayer, 1, 0);
    gHeroine->SayDateLine(5000, nullptr, kWindowLayer);
    gPlayers[1]->SayEventLine(0, "", 80, 1, 0, 0);
    EXPECT_EQ(pad.polls, 0);
    EXPECT_EQ(backend.FrameStore().FrameCount(), frames);
    EXPECT_TRUE(Created().empty());
}

TEST_F(SpeechTest, AVoiceNoOneHasPlaysNothing)
{
    struct VOICECASE {
        const char* name;
        int32_t voiceFlag, character;  // SayEventLine's last two arguments
        std::vector<int64_t> want;
    };
    const std::vector<VOICECASE> cases = {
        {"narrator", 0, 0, {VoiceClipBytes(4, 1, 3), Sfx(12)}},
        {"girl B", 1, 2, {VoiceClipBytes(1, 1, 3), Sfx(12)}},
        {"narrator by number", 1, 5, {VoiceClipBytes(4, 1, 3), Sfx(12)}},
        {"none below", 1, 0, {Sfx(12)}},
        {"none above", 1, 6, {Sfx(12)}},
        {"far above", 1, 99, {Sfx(12)}},
    };
    for (const VOICECASE& c : cases) {
        SCOPED_TRACE(c.name);
        pad.polls = 0;
        pad.script.clear();
        pad.PressButton1At(2);
        Created();
        gPlayers[0]->SayEventLine(0, "News", 80, 3, c.voiceFlag, c.character);
        EXPECT_EQ(Created(), c.want);
    }
    // A boy's voiced line: no voice, and no sound either.
    pad.polls = 0;
    pad.script.clear();
    pad.PressButton1At(2);
    Created();
    gPlayers[2]->Say(1, nullptr, kWindowLayer, 4, 1);
    EXPECT_EQ(Created(), (std::vector<int64_t>{Sfx(12)}));
}

TEST_F(SpeechTest, SpeechWindowsCloseThemselvesForTheComputerAndTheHeroine)
{
    struct STAND {
        const char* name;
        int seat;
        int32_t steps;  // the polls after the text is whole
    };
    // The first poll writes the whole text and starts the count; the poll
    // after it has run out closes the window.
    const STAND stands[] = {{"computer Say", 1, 50}, {"heroine Say", 4, 200}, {"heroine date line", 4, 400},
                            {"computer date line", 2, 50}, {"heroine event line", 4, 200},
                            {"computer message", 3, 50}};
    for (const STAND& s : stands) {
        SCOPED_TRACE(s.name);
        PLAYEROBJ* p = CharacterSlot(s.seat);
        pad.polls = 0;
        pad.script.clear();
        const std::string name = s.name;
        if (name.find("date") != std::string::npos)
            p->SayDateLine(30, nullptr, kWindowLayer);
        else if (name.find("event") != std::string::npos)
            p->SayEventLine(0, "News", 80, 3, 1, 99);
        else if (name.find("message") != std::string::npos)
            p->ShowMessage(0, "Notice", kWindowLayer, 0);
        else
            p->Say(30, nullptr, kWindowLayer, 0, 0);
        EXPECT_EQ(pad.polls, s.steps + 1);
    }
    // A human answers; button 1 ends it whenever it comes.
    pad.polls = 0;
    pad.script.clear();
    pad.PressButton1At(700);
    gPlayers[0]->Say(30, nullptr, kWindowLayer, 0, 0);
    EXPECT_EQ(pad.polls, 700);
}

TEST_F(SpeechTest, AWindowWaitsWhileTheVoiceStillPlays)
{
    // A millisecond a poll: the heroine's clip of line 800 lasts longer than
    // her 200 steps.
    msPerPoll = 1;
    bool playingAtStandEnd = false;
    int lastPlaying = 0;
    pad.onPoll = [&](int poll) {
        Tick(msPerPoll);
        const bool playing = gSound->IsPlaying(gVoiceChannel) != 0;
        if (poll == 202)
            playingAtStandEnd = playing;
        if (playing)
            lastPlaying = poll;
    };
    gHeroine->Say(800, nullptr, kWindowLayer, 0, 1);
    EXPECT_TRUE(playingAtStandEnd);
    // It closed at the first poll that found the voice silent.
    EXPECT_EQ(pad.polls, lastPlaying + 1);
    EXPECT_GT(pad.polls, 202);
}

// Records the lines said instead of opening windows.
class Listener final : public BOYAOBJ {
public:
    Listener() : BOYAOBJ(CONTROL_HUMAN, 0) {}
    void Say(uint32_t lineId, const char* text, int32_t layer, int32_t soundKind, int32_t voiceFlag) override
    {
        lines.push_back(lineId);
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(layer, 60);
        EXPECT_EQ(soundKind, 0);
        EXPECT_EQ(voiceFlag, 0);
    }
    std::vector<uint32_t> lines;
};

TEST_F(SpeechTest, SayReactionTakesTheLineOfItsKind)
{
    struct REACTION {
        int32_t kind;
        uint32_t low, high;  // the line ids it may say
    };
    const REACTION reactions[] = {{1, 1, 1},   {2, 2, 5},   {3, 6, 9},   {4, 10, 12}, {5, 13, 13},
                                  {9, 17, 17}, {13, 21, 21}, {14, 22, 23}, {15, 24, 25}, {16, 26, 26},
                                  {0, 1, 1},   {20, 21, 21}, {25, 26, 26}};
    Listener listener;
    for (const REACTION& r : reactions) {
        SCOPED_TRACE(r.kind);
        std::vector<bool> said(r.high - r.low + 1, false);
        // Enough draws to see every line of a random kind.
        for (int draw = 0; draw < 200; ++draw) {
            listener.lines.clear();
            listener.SayReaction(r.kind, 60);
            ASSERT_EQ(listener.lines.size(), 1u);
            const uint32_t line = listener.lines[0];
            ASSERT_GE(line, r.low);
            ASSERT_LE(line, r.high);
            said[line - r.low] = true;
        }
        for (bool s : said)
            EXPECT_TRUE(s);
    }
}

TEST_F(SpeechTest, AQuitDuringAWindowGivesTheNoOrCancelAnswerAndStays)
{
    backend.GetEvents().PostQuit(0);
    struct QUIT {
        const char* name;
        int32_t want;
    };
    const QUIT quits[] = {{"AskYesNo", 0}, {"AskBuyGoods", 0}, {"ConfirmSale", 1}, {"ConfirmActivityCost", 1},
                          {"AskGiveGift", 0}, {"Say", 0}};
    for (const QUIT& q : quits) {
        SCOPED_TRACE(q.name);
        pad.polls = 0;
        pad.script.clear();
        pad.PressButton1At(1);  // a yes that must not count
        gPlayers[0]->gift = 3;
        EXPECT_EQ(Call(q.name, gPlayers[0]), q.want);
        EXPECT_EQ(pad.polls, 0);
        // The quit is still there for the main loop.
        EXPECT_FALSE(PumpMessages());
    }
}

TEST_F(SpeechTest, TheGoodsInformationStaysOpenForTheShop)
{
    Created();
    MESSAGEWINDOWOBJ* window = gPlayers[0]->ShowGoodsInfo(0, nullptr, kWindowLayer, 4, 1234.9f);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsTextComplete());
    EXPECT_EQ(pad.polls, 5);
    EXPECT_EQ(Created(), (std::vector<int64_t>{Sfx(23), VoiceClipBytes(4, 0, 152)}));
    auto* sprite = static_cast<SPRITEOBJ*>(gScreen->GetSlotObject(kWindowLayer));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetSequenceId(), 62);
    window->Delete(1);
    EXPECT_EQ(gScreen->GetSlotObject(kWindowLayer), nullptr);
}

TEST_F(SpeechTest, TheActivityPlanOpensTheStoreysTheLotHas)
{
    struct PLAN {
        uint32_t level;
        std::vector<int> rights;  // presses of right before button 1
        int32_t want;
    };
    // Right moves only onto an open slot.
    const PLAN plans[] = {{0, {1}, 0}, {1, {1}, 1}, {1, {1, 1}, 1}, {2, {1, 1}, 2}};
    for (const PLAN& plan : plans) {
        SCOPED_TRACE(plan.level);
        MAPCELL cell{};
        cell.type = 12;
        cell.level = plan.level;
        cell.kinds[0] = 1;
        cell.kinds[1] = 4;
        cell.kinds[2] = 6;
        pad.polls = 0;
        pad.script.clear();
        int poll = 2;
        for (size_t r = 0; r < plan.rights.size(); ++r)
            pad.PressAt(poll++, PAD_RIGHT);
        pad.PressButton1At(poll);
        EXPECT_EQ(gPlayers[0]->ChooseActivityPlan(&cell, nullptr, kWindowLayer), plan.want);
    }
}

// The heroine's three answers: the first is marked, and once the selection
// has left it, it reads otherwise than the selected one (and than a row
// never marked): one cursor stands in the window wherever it is.
TEST_F(SpeechTest, TheAnswersShowOneCursorWhereverTheSelectionIs)
{
    constexpr int32_t kCursor = 368;  // the selected row's picture
    const int32_t windowSlot = kWindowLayer == kMessageFrameSlot ? kWindowLayer + 1 : kWindowLayer;
    std::map<int, std::vector<int>> cursorRows;  // by poll
    bool firstStillMarked = false;
    pad.onPoll = [&](int poll) {
        Tick(msPerPoll);
        if (poll != 4 && poll != 7)
            return;
        auto* window = static_cast<IMAGE*>(gScreen->GetSlotObject(windowSlot));
        ASSERT_NE(window, nullptr);
        for (int row = 0; row < 3; ++row)
            if (ShowsPicture(window, gSprite2Pack, kCursor, 33, 31 + 16 * row))
                cursorRows[poll].push_back(row);
        if (poll == 7)
            firstStillMarked = Pixels(window, 33, 31, 10, 16) != Pixels(window, 33, 63, 10, 16);
    };
    pad.PressAt(5, PAD_DOWN);
    pad.PressButton1At(8);
    EXPECT_EQ(gPlayers[0]->TalkWithHeroine(5, nullptr, kWindowLayer), 1);
    EXPECT_EQ(cursorRows[4], std::vector<int>{0});
    EXPECT_EQ(cursorRows[7], std::vector<int>{1});
    EXPECT_TRUE(firstStillMarked);
}

} // namespace

namespace {

// Every window over the town, as PNGs for a person to look at: in the
// folder named by TVO_WINDOW_PNGS when it is set, else in the test's own.
TEST_F(SpeechTest, EveryWindowOverTheTownAsAPicture)
{
    const char* named = std::getenv("TVO_WINDOW_PNGS");
    const std::filesystem::path folder =
        named != nullptr && named[0] != '\0' ? std::filesystem::path(named) : folders.Root() / "windows";
    std::filesystem::create_directories(folder);
    const char* calls[] = {"Say",        "SayDateLine", "SayEventLine",    "ShowMessage", "AskBuyGoods",
                           "ConfirmActivityCost", "ConfirmSale", "AskGiveGift", "TalkWithHeroine",
                           "AskYesNo",   "ChooseActivityOption"};
    std::string name;
    pad.onPoll = [&](int poll) {
        Tick(msPerPoll);
        if (poll != 3)
            return;
        std::string error;
        EXPECT_TRUE(backend.FrameStore().WritePng(folder / (name + ".png"), error)) << error;
    };
    for (const char* call : calls) {
        for (int seat : {0, 1}) {
            name = std::string(call) + "-seat" + std::to_string(seat);
            SCOPED_TRACE(name);
            PLAYEROBJ* p = gPlayers[seat];
            p->controlType = CONTROL_HUMAN;
            p->gift = 7;
            pad.polls = 0;
            pad.script.clear();
            pad.PressButton1At(4);
            Call(call, p);
            EXPECT_GT(std::filesystem::file_size(folder / (name + ".png")), 1000u);
        }
    }
    // The activity plan of a three-storey lot, and the goods information.
    name = "ChooseActivityPlan";
    gPlayers[0]->SetWindowLayout(0);
    MAPCELL cell{};
    cell.level = 2;
    cell.kinds[0] = 2;
    cell.kinds[1] = 5;
    cell.kinds[2] = 3;
    pad.polls = 0;
    pad.script.clear();
    pad.PressButton1At(4);
    gPlayers[0]->ChooseActivityPlan(&cell, nullptr, kWindowLayer);
    MESSAGEWINDOWOBJ* info = gPlayers[0]->ShowGoodsInfo(0, nullptr, kWindowLayer, 9, 480.0f);
    std::string error;
    EXPECT_TRUE(backend.FrameStore().WritePng(folder / "ShowGoodsInfo.png", error)) << error;
    info->Delete(1);
    // The picker with its faces out.
    PLAYEROBJ* chosen = nullptr;
    gPlayers[0]->PickTarget(1, &chosen, [](PLAYEROBJ* c, void*) { return c->GetIndex() != 0 ? 1 : 0; }, nullptr);
    for (int i = 0; i < 12; ++i) {
        gPlayers[0]->PickTarget(0, &chosen, nullptr, nullptr);
        gMap->Animate(0);
        gScreen->Present();
    }
    EXPECT_TRUE(backend.FrameStore().WritePng(folder / "PickTarget.png", error)) << error;
    gPlayers[0]->PickTarget(2, &chosen, nullptr, nullptr);
    for (const char* file : {"ChooseActivityPlan.png", "ShowGoodsInfo.png", "PickTarget.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
}

} // namespace

namespace {

// A string pack 0 whose joined entries together pass a kilobyte.
class LongTextTest : public SpeechTest {
protected:
    void SetUp() override
    {
        SpeechTest::SetUp();
        DeleteAllPacks();
        std::vector<DataBuilder::Bytes> entries(150, DataBuilder::Bytes{0});
        auto text = [](char c) {
            DataBuilder::Bytes b(1000, static_cast<uint8_t>(c));
            b.back() = 0;
            return b;
        };
        entries[146] = text('a');
        entries[103] = text('b');
        entries[147] = text('c');
        std::vector<DataBuilder::Bytes> packs;
        std::string error;
        for (int i = 0; i < kStringPackCount; ++i) {
            DataBuilder::Bytes pack;
            ASSERT_TRUE(DataBuilder::BuildStringPack(i == 0 ? entries : std::vector<DataBuilder::Bytes>{{0}}, pack,
                                                     error))
                << error;
            packs.push_back(std::move(pack));
        }
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / "strings.dat", DataBuilder::BuildPack(packs),
                                            error));
        ASSERT_EQ(OpenDataPacks(), nullptr);
        ASSERT_EQ(OpenStringAndVoicePacks(), nullptr);
        // The town's sprites draw from the packs just replaced: open it anew.
        delete gMap;
        gMap = OpenBoard(0, error);
        ASSERT_NE(gMap, nullptr) << error;
        gMap->Redraw(0);
    }
};

TEST_F(LongTextTest, AJoinedTextLongerThanAKilobyteIsShownWhole)
{
    EXPECT_EQ(PackText(0, 146).size(), 999u);
    pad.PressButton1At(2);
    EXPECT_EQ(gPlayers[0]->AskBuyGoods(1, nullptr, kWindowLayer, 3), 1);
    EXPECT_EQ(pad.polls, 2);
}

} // namespace
