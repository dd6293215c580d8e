// The board's question windows as a player reads them, with the default
// data set's texts: no pixel of the typed text lies under one of the
// window's buttons, for every activity's regular offer and situation (an
// amount standing apart from the words before it), every answer of the
// date questions beside its marker, in both window layouts, and every line
// a boy or the heroine says beside the continue marker of the speech
// window, and of her dated window; the shop's question and the gift's for
// every one of the goods, and the sale question; and every line of the
// boys and the heroine and every date answer stands whole inside the text
// box of its window (none runs past the box, where it would not be seen);
// the speech windows beside the calendar leave its date, days left and
// gauge to be read, every speech window's text has a rim on each side, and
// a seat's speech window leaves his tool points to be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DataBuilder/CharacterContent.h"
#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Screen.h"
#include "Panels/ActivityTable.h"
#include "Panels/CalendarPanel.h"
#include "Panels/MessageWindow.h"
#include "Players/SpeechFixture.h"
#include "Players/SpeechWindow.h"
#include "Shell/GameValues.h"
#include "Tools/GoodsShop.h"

namespace {

// Where a window's typed text and its buttons meet: the text pixels that
// lie on a drawn pixel of a button, and the text pixels in all.
struct TEXTOVERLAP {
    int under = 0;
    int inked = 0;
};

// The answers of the date pictures: line ids 759 to 818 of the heroine's
// pack (three to a picture), shown in her talk window only.
constexpr uint32_t kFirstAnswers = 759, kLastAnswers = 818;
// A window's text lines are 16 pixels high.
constexpr int32_t kLineHeight = 16;

// Every line in the normal build; the sanitizer build, which opens a
// window some fifteen times slower, looks at every fifth (the layout is the
// data's, the same in both builds).
#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t kLineStride = 5;
#else
constexpr uint32_t kLineStride = 1;
#endif

class WindowLayoutTest : public TestSupport::SpeechFixture {
protected:
    // The window picture (the buttons) and the text picture stand in the
    // two slots after the frame sprite's; at the second poll the whole text
    // is typed (the fixture types at once).
    void WatchOverlap()
    {
        pad.onPoll = [this](int poll) {
            Tick(msPerPoll);
            if (poll == 2)
                seen = Overlap(static_cast<IMAGE*>(gScreen->GetSlotObject(kWindowLayer + 1)),
                               static_cast<IMAGE*>(gScreen->GetSlotObject(kWindowLayer + 2)));
        };
    }
    static TEXTOVERLAP Overlap(IMAGE* window, IMAGE* text)
    {
        TEXTOVERLAP out;
        if (window == nullptr || text == nullptr)
            return out;
        const std::vector<uint16_t> buttons = Pixels(window);
        const std::vector<uint16_t> ink = Pixels(text);
        for (int y = 0; y < text->height; ++y)
            for (int x = 0; x < text->width; ++x) {
                if (ink[static_cast<size_t>(y) * text->width + x] == gColorKey)
                    continue;
                ++out.inked;
                const int wx = text->x + x - window->x, wy = text->y + y - window->y;
                if (wx >= 0 && wy >= 0 && wx < window->width && wy < window->height &&
                    buttons[static_cast<size_t>(wy) * window->width + wx] != gColorKey)
                    ++out.under;
            }
        return out;
    }
    // Runs a window call answered with button 1 at the third poll.
    template <typename CALL>
    TEXTOVERLAP Run(CALL call)
    {
        seen = TEXTOVERLAP{};
        pad.polls = 0;
        pad.script.clear();
        pad.PressButton1At(3);
        call();
        return seen;
    }

    // Seat n answers its windows itself, in window layout n.
    static PLAYEROBJ* HumanSeat(int seat)
    {
        PLAYEROBJ* p = gPlayers[seat];
        p->controlType = CONTROL_HUMAN;
        p->SetWindowLayout(static_cast<uint32_t>(seat));
        return p;
    }

    // Types the text at once into a window of the frame, as the board's
    // windows type it; how many of its lines fall outside the text box
    // (0 when the whole text stands inside), -1 when no window opens.
    int LinesPastTheBox(FrameKind kind, uint32_t layout, const std::string& text)
    {
        WINDOWCALL call;
        call.frame = FrameFor(kind, layout);
        call.text = text;
        call.speed = -1;
        MESSAGEWINDOWOBJ* window = OpenWindow(&pad, call);
        if (window == nullptr)
            return -1;
        BUTTONRESULT result{};
        window->Update(&result);
        const IMAGE* box = window->GetTextPicture();
        // The line of the last character typed; a text that stopped short
        // (the box full) counts one line more.
        const int32_t last = window->GetColumn() > 0 ? window->GetLine() : window->GetLine() - 1;
        const int32_t linesInBox = box != nullptr ? box->height / kLineHeight : 0;
        int past = std::max(0, last + 1 - linesInBox);
        if (!window->IsTextComplete())
            past = std::max(past, 1);
        window->Delete(1);
        return past;
    }

    TEXTOVERLAP seen;
};

TEST_F(WindowLayoutTest, EveryActivityOfferAndSituationReadsAboveItsButtons)
{
    WatchOverlap();
    PLAYEROBJ* p = HumanSeat(0);
    for (int kind = 0; kind < kActivityKinds; ++kind)
        for (int option = 0; option < kActivityOptions; ++option) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " option " + std::to_string(option));
            const ACTIVITYOPTION& o = gActivityTable[kind].options[option][0];
            const int32_t entry = static_cast<int32_t>(gActivityMessageBase[kind]) + option;
            const int32_t amount = o.money * 1000;
            const std::string words = PackText(0, entry);
            ASSERT_FALSE(words.empty());
            // An amount follows its words after a blank.
            if (amount != 0) {
                EXPECT_EQ(words.back(), ' ') << words;
            }
            const TEXTOVERLAP got = Run([&] {
                if (option == 0)
                    p->ChooseActivityOption(entry, nullptr, kWindowLayer, amount);
                else
                    p->ConfirmActivityCost(entry, nullptr, kWindowLayer, amount);
            });
            EXPECT_GT(got.inked, 100) << words;
            EXPECT_EQ(got.under, 0) << words;
        }
}

TEST_F(WindowLayoutTest, EveryGoodsQuestionAndTheSaleQuestionReadClearOfTheirButtons)
{
    WatchOverlap();
    for (int seat : {0, 1}) {
        PLAYEROBJ* p = HumanSeat(seat);
        for (int32_t goods = 0; goods < kGoodsCount; ++goods) {
            SCOPED_TRACE("seat " + std::to_string(seat) + " goods " + std::to_string(goods) + ": " +
                         PackText(0, 100 + goods));
            const TEXTOVERLAP buy = Run([&] { p->AskBuyGoods(1, nullptr, kWindowLayer, goods); });
            EXPECT_GT(buy.inked, 100);
            EXPECT_EQ(buy.under, 0) << "buy";
            p->gift = goods;
            const TEXTOVERLAP give = Run([&] { p->AskGiveGift(1, nullptr, kWindowLayer); });
            EXPECT_GT(give.inked, 100);
            EXPECT_EQ(give.under, 0) << "give";
        }
        SCOPED_TRACE("seat " + std::to_string(seat) + " sale");
        const TEXTOVERLAP sale = Run([&] { p->ConfirmSale(258, nullptr, kWindowLayer, 123456); });
        EXPECT_GT(sale.inked, 100);
        EXPECT_EQ(sale.under, 0);
    }
}

TEST_F(WindowLayoutTest, EveryDateQuestionsAnswersStandBesideTheirMarkers)
{
    WatchOverlap();
    for (int seat : {0, 1}) {
        PLAYEROBJ* p = HumanSeat(seat);
        for (uint32_t line = kFirstAnswers; line <= kLastAnswers; ++line) {
            SCOPED_TRACE("seat " + std::to_string(seat) + " line " + std::to_string(line));
            std::string words;
            ASSERT_TRUE(LineText(3 + static_cast<int32_t>(gHeroine->GetCharacterId()), line, words));
            const TEXTOVERLAP got = Run([&] { p->TalkWithHeroine(line, nullptr, kWindowLayer); });
            EXPECT_GT(got.inked, 100) << words;
            EXPECT_EQ(got.under, 0) << words;
        }
    }
}

TEST_F(WindowLayoutTest, EveryLineABoySaysEndsClearOfTheContinueMarker)
{
    WatchOverlap();
    // Seat n says its own lines in layout n (left, right, right, left).
    for (int seat = 0; seat < kPlayerCount; ++seat) {
        PLAYEROBJ* p = HumanSeat(seat);
        const int32_t pack = 3 + static_cast<int32_t>(p->GetCharacterId());
        int said = 0;
        for (uint32_t line = 1; line <= DataBuilder::kCharacterLines; ++line) {
            std::string words;
            if (line % kLineStride != 0 || !LineText(pack, line, words) ||
                words == DataBuilder::FillerLine(p->GetCharacterId(), line))
                continue;
            SCOPED_TRACE("seat " + std::to_string(seat) + " line " + std::to_string(line) + ": " + words);
            const TEXTOVERLAP got = Run([&] { p->Say(line, nullptr, kWindowLayer, 0, 0); });
            EXPECT_GT(got.inked, 0);
            EXPECT_EQ(got.under, 0);
            ++said;
        }
        EXPECT_GT(said, 50 / static_cast<int>(kLineStride));
    }
}

TEST_F(WindowLayoutTest, EveryLineTheHeroineSaysEndsClearOfTheContinueMarker)
{
    WatchOverlap();
    PLAYEROBJ* h = gHeroine;
    h->controlType = CONTROL_HUMAN;  // answered, not timed
    const int32_t pack = 3 + static_cast<int32_t>(h->GetCharacterId());
    int said = 0;
    for (uint32_t layout : {0u, 1u}) {
        h->SetWindowLayout(layout);
        for (uint32_t line = 1; line <= DataBuilder::kCharacterLines; ++line) {
            std::string words;
            if (line % kLineStride != 0 || (line >= kFirstAnswers && line <= kLastAnswers) ||
                !LineText(pack, line, words) || words == DataBuilder::FillerLine(h->GetCharacterId(), line))
                continue;
            SCOPED_TRACE("layout " + std::to_string(layout) + " line " + std::to_string(line) + ": " + words);
            const TEXTOVERLAP spoken = Run([&] { h->Say(line, nullptr, kWindowLayer, 0, 0); });
            EXPECT_EQ(spoken.under, 0) << "spoken";
            const TEXTOVERLAP dated = Run([&] { h->SayDateLine(line, nullptr, kWindowLayer); });
            EXPECT_EQ(dated.under, 0) << "dated";
            ++said;
        }
    }
    EXPECT_GT(said, 100 / static_cast<int>(kLineStride));
}

TEST_F(WindowLayoutTest, EveryLineAndAnswerStandsWholeInsideItsTextBox)
{
    // The measure itself: a text of many words runs past a speech box.
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "words ";
    EXPECT_GT(LinesPastTheBox(FrameKind::Speech, 0, longText), 0);
    EXPECT_EQ(LinesPastTheBox(FrameKind::Speech, 0, "A few words."), 0);
    int looked = 0;
    // The boys, each in his seat's layout; the heroine spoken in both of
    // hers and as her dated lines.
    for (int who = 0; who <= kPlayerCount; ++who) {
        PLAYEROBJ* p = who < kPlayerCount ? gPlayers[who] : gHeroine;
        const int32_t pack = 3 + static_cast<int32_t>(p->GetCharacterId());
        for (uint32_t line = 1; line <= DataBuilder::kCharacterLines; ++line) {
            std::string words;
            if (line % kLineStride != 0 || !LineText(pack, line, words) ||
                words == DataBuilder::FillerLine(p->GetCharacterId(), line))
                continue;
            SCOPED_TRACE("character " + std::to_string(p->GetCharacterId()) + " line " + std::to_string(line) +
                         ": " + words);
            const bool answer = who == kPlayerCount && line >= kFirstAnswers && line <= kLastAnswers;
            const std::vector<uint32_t> layouts =
                who < kPlayerCount ? std::vector<uint32_t>{static_cast<uint32_t>(who)} : std::vector<uint32_t>{0, 1};
            for (uint32_t layout : layouts) {
                if (answer) {
                    EXPECT_EQ(LinesPastTheBox(FrameKind::Talk, layout, words), 0) << "answer, layout " << layout;
                    continue;
                }
                EXPECT_EQ(LinesPastTheBox(FrameKind::Speech, layout, words), 0) << "spoken, layout " << layout;
                if (who == kPlayerCount) {
                    EXPECT_EQ(LinesPastTheBox(FrameKind::Wide, layout, words), 0) << "dated, layout " << layout;
                }
            }
            ++looked;
        }
    }
    EXPECT_GT(looked, 300 / static_cast<int>(kLineStride));
}

} // namespace

namespace {

// The speech windows beside the calendar at home: no speech window of a
// speaker whose place is beside it covers the calendar's day, its weekday,
// the number of days left or the turn's gauge, even with its text box full. (The wide
// windows' text boxes span the calendar's place at their positions.)
class SpeechBesideTheCalendarTest : public WindowLayoutTest {
protected:
    struct AREA {
        const char* what;
        int x, y, w, h;
    };
    // Where a picture of the sprite pack 2 stands on the panel at home.
    static AREA PictureArea(const char* what, uint32_t n, int x, int y)
    {
        auto picture = Load(gSprite2Pack, n);
        return picture->image != nullptr
                   ? AREA{what, kCalendarX + x, kCalendarY + y, picture->image->width, picture->image->height}
                   : AREA{what, 0, 0, 0, 0};
    }
    // The glyphs of the days left as the panel writes them at (49, 67),
    // without their margins (a pixel each side, which the next glyph
    // overlaps).
    static AREA DaysLeftArea(const std::string& days)
    {
        int w = 0;
        for (char c : days) {
            auto glyph = Load(gFontsPack, static_cast<uint32_t>(c) + 128 * 2);
            w += glyph->image != nullptr ? glyph->image->width - 2 : 0;
        }
        return {"days left", kCalendarX + 49 + 1, kCalendarY + 67, w, 16};
    }
};

TEST_F(SpeechBesideTheCalendarTest, TheDateTheDaysLeftAndTheGaugeReadBesideASpeechWindow)
{
    gCalendar.daysLeft = 365;
    CALENDARPANELOBJ calendar(gSprite2Pack);
    calendar.SetDate(28, 11, 3, 0, 0);
    calendar.Update(1);
    char days[8];
    std::snprintf(days, sizeof days, "%3d", gCalendar.daysLeft);
    // The gauge's fifty steps (at x 23 + i, y 85 of the panel, all filled
    // with the time limit off).
    const AREA areas[] = {PictureArea("day", 208 + 28, 9, 30), PictureArea("weekday", 201 + 3, 49, 30),
                          DaysLeftArea(days), AREA{"gauge", kCalendarX + 23, kCalendarY + 85, 50, 6}};
    gScreen->Present();
    std::vector<std::vector<uint16_t>> alone;
    for (const AREA& a : areas) {
        ASSERT_GT(a.w, 0) << a.what;
        alone.push_back(Pixels(gScreen->GetBackBuffer(), a.x, a.y, a.w, a.h));
    }
    // A text that fills the box to its end.
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "Mmmm ";
    // The speakers whose speech stands at (108, 35) or (326, 35).
    const struct {
        int who;  // a seat, or kPlayerCount for the heroine
        uint32_t layout;
    } speakers[] = {{0, 0}, {0, 8}, {1, 1}, {1, 2}, {kPlayerCount, 1}};
    for (const auto& s : speakers) {
        PLAYEROBJ* p = s.who < kPlayerCount ? gPlayers[s.who] : gHeroine;
        p->controlType = CONTROL_HUMAN;
        p->SetWindowLayout(s.layout);
        std::vector<std::vector<uint16_t>> beside;
        pad.onPoll = [&](int poll) {
            Tick(msPerPoll);
            if (poll != 2)
                return;
            gScreen->Present();
            for (const AREA& a : areas)
                beside.push_back(Pixels(gScreen->GetBackBuffer(), a.x, a.y, a.w, a.h));
        };
        pad.polls = 0;
        pad.script.clear();
        pad.PressButton1At(3);
        p->Say(0, words.c_str(), kWindowLayer, 0, 0);
        SCOPED_TRACE("character " + std::to_string(p->GetCharacterId()) + " layout " + std::to_string(s.layout));
        ASSERT_EQ(beside.size(), alone.size());
        for (size_t i = 0; i < alone.size(); ++i)
            EXPECT_EQ(beside[i], alone[i]) << areas[i].what;
    }
}

// Each speech window's text stands inside a rim on every side: in every
// row of the text box, the window's rim left of the box's first column and
// right of its last, with the window's fill between; in every column, the
// rim above and below. Seat 0 speaks on the left (layout 0), seat 1 and the
// heroine on the right (layout 1).
TEST_F(SpeechBesideTheCalendarTest, EverySpeechWindowsTextHasARimOnEachSide)
{
    const uint16_t rim = FileToNative(DataBuilder::FileRgb(26, 22, 31));
    const uint16_t fill = FileToNative(DataBuilder::kWindowNight);
    const uint16_t inner = FileToNative(DataBuilder::FileRgb(12, 9, 20));
    for (int who : {0, 1, kPlayerCount}) {
        PLAYEROBJ* p = who < kPlayerCount ? gPlayers[who] : gHeroine;
        p->controlType = CONTROL_HUMAN;
        p->SetWindowLayout(who == 0 ? 0 : 1);
        SCOPED_TRACE("character " + std::to_string(p->GetCharacterId()));
        std::vector<uint16_t> frame;
        // The text box's place, read while the window stands: the window
        // frees it as it closes.
        bool boxShown = false;
        int left = 0, top = 0, right = 0, bottom = 0;
        pad.onPoll = [&](int poll) {
            Tick(msPerPoll);
            if (poll != 2)
                return;
            gScreen->Present();
            frame = Pixels(gScreen->GetBackBuffer());
            if (const auto* box = static_cast<IMAGE*>(gScreen->GetSlotObject(kWindowLayer + 2)); box != nullptr) {
                boxShown = true;
                left = box->x;
                top = box->y;
                right = box->x + box->width - 1;
                bottom = box->y + box->height - 1;
            }
        };
        pad.polls = 0;
        pad.script.clear();
        pad.PressButton1At(3);
        p->Say(0, "A", kWindowLayer, 0, 0);
        ASSERT_FALSE(frame.empty());
        ASSERT_TRUE(boxShown);
        auto at = [&](int x, int y) { return frame[static_cast<size_t>(y * 640 + x)]; };
        // From a side of the box outwards: the window's fill (and its inner
        // line), then its rim within twenty pixels.
        auto rimmed = [&](int x, int y, int dx, int dy) {
            for (int step = 1; step <= 20; ++step) {
                const uint16_t c = at(x + dx * step, y + dy * step);
                if (c == rim)
                    return true;
                if (c != fill && c != inner)
                    return false;
            }
            return false;
        };
        int open = 0;
        for (int y = top; y <= bottom; ++y)
            open += (rimmed(left, y, -1, 0) ? 0 : 1) + (rimmed(right, y, 1, 0) ? 0 : 1);
        for (int x = left; x <= right; ++x)
            open += (rimmed(x, top, 0, -1) ? 0 : 1) + (rimmed(x, bottom, 0, 1) ? 0 : 1);
        EXPECT_EQ(open, 0) << "text box (" << left << ", " << top << ") - (" << right << ", " << bottom << ")";
    }
}

} // namespace

namespace {

// The speech windows beside the portraits: a seat's speech window (its
// tail pointing at his face) leaves his portrait's tool points to be read:
// the backing of the points (picture 976 at (10, 118) of the face, the face
// shown at (8, 0), (512, 0), (8, 265) or (512, 265)) reads the same with
// the window open as once it has closed.
TEST_F(SpeechBesideTheCalendarTest, TheToolPointsReadBesideTheSpeakersSpeechWindow)
{
    auto backing = Load(gSprite2Pack, 976);
    ASSERT_NE(backing->image, nullptr);
    const int w = backing->image->width, h = backing->image->height;
    const int faceX[] = {8, 512, 8, 512}, faceY[] = {0, 0, 265, 265};
    for (int seat = 0; seat < kPlayerCount; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        PLAYEROBJ* p = gPlayers[seat];
        p->controlType = CONTROL_HUMAN;
        p->SetWindowLayout(4);
        const int x = faceX[seat] + 10, y = faceY[seat] + 118;
        std::vector<uint16_t> beside;
        pad.onPoll = [&](int poll) {
            Tick(msPerPoll);
            if (poll != 2)
                return;
            gScreen->Present();
            beside = Pixels(gScreen->GetBackBuffer(), x, y, w, h);
        };
        pad.polls = 0;
        pad.script.clear();
        pad.PressButton1At(3);
        p->Say(0, "A", kWindowLayer, 0, 0);
        ASSERT_FALSE(beside.empty());
        // Once the window has closed.
        gScreen->Present();
        const std::vector<uint16_t> alone = Pixels(gScreen->GetBackBuffer(), x, y, w, h);
        int changed = 0;
        for (size_t i = 0; i < alone.size(); ++i)
            changed += alone[i] != beside[i] ? 1 : 0;
        EXPECT_EQ(changed, 0) << "points backing at (" << x << ", " << y << "), " << w << " x " << h;
    }
}

} // namespace
