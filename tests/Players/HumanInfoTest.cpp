// The player information form of debugging mode and its quantity form: the
// lines shown, OK with the money read and bounded, Cancel, the tool counts
// edited through the quantity form, and the seat that cannot be shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Panels/DigitCounter.h"
#include "Panels/PanelFixture.h"
#include "Panels/Portrait.h"
#include "Players/HumanInfo.h"
#include "Players/PlayerFormsFixture.h"
#include "Players/TurnStates.h"
#include "Tools/Tool.h"

namespace {

using Platform::Form;
using Platform::FormEvent;
using Platform::FormMessage;

// Each test goes through a scripted backend: the script supplies the presses and edits, the dialog
// procedure handles them, and the test then reads the player, the returned code or the form left
// behind.
class HumanInfoTest : public TestSupport::PlayerFormsFixture {
protected:
    // Runs the information form of seat with the script's answers.
    int32_t Show(int32_t seat, const std::string& script)
    {
        // The dialog procedure receives a form and an event but no seat, so the seat travels
        // through the global gShownPlayer, which has to be set before the form runs.
        Script(script);
        gShownPlayer = seat;
        Form form = MakeHumanInfoForm();
        const int32_t result = Run(form, HumanInfoDialogProc);
        // The form is local to this call; the copy taken after the run lets a test read the texts,
        // ticks and lists as they stood when the form ended.
        shown = form;
        return result;
    }
    // Holds the latest form only: a second Show in the same test overwrites it.
    Form shown;
};

TEST(HumanInfoLines, TheListsFormats)
{
    EXPECT_EQ(ToolCountLine(0, 1), "Tool 0, Qty 1");
    EXPECT_EQ(ToolCountLine(28, 15), "Tool 28, Qty 15");
    EXPECT_EQ(ActiveEventLine(16, 3), "Event 16, RR = 3");
    // A minimal tool that fills in just the two values the line prints, the kind and the turns
    // left.
    struct Tool final : TOOLOBJ {
        Tool(uint32_t k, uint32_t turns)
        {
            kind = k;
            turnsLeft = turns;
        }
    };
    PLAYEROBJ* user = CreatePlayer(CHAR_BOYC, CONTROL_COMPUTER, 2);
    auto* owned = new Tool(11, 4);
    owned->SetUser(user);
    auto* unowned = new Tool(3, 10);
    EXPECT_EQ(ActiveToolLine(*owned), "Tool 11, RR = 4 Owner ID = 2");
    // A tool with no user still gets a line. The comparison is exact, so the spelling of the
    // placeholder is part of what is held fixed.
    EXPECT_EQ(ActiveToolLine(*unowned), "Tool 3, RR = 10 Owner ID = <Unknow>");
    // The owned tool goes before its user, so it is not left pointing at a deleted player.
    owned->Delete(1);
    unowned->Delete(1);
    delete user;
}

TEST(HumanInfoLines, NamesByCharacterIdAndOthersByNumber)
{
    // The position in this array is the character id, so the order matters.
    const char* const names[] = {"BoyA", "BoyB", "BoyC", "BoyD", "GirlA", "GirlB", "GirlC", "GirlD"};
    for (uint32_t id = 0; id < 8; ++id)
        EXPECT_EQ(CharacterName(id), names[id]);
    // Ids outside 0 to 7 are printed as plain numbers; 8 is the first one past the names.
    EXPECT_EQ(CharacterName(CHAR_NONE), "15");
    EXPECT_EQ(CharacterName(8), "8");
}

TEST_F(HumanInfoTest, OpenedItShowsTheCharactersValues)
{
    PLAYEROBJ* p = gPlayers[1];
    // The fractions show how each value is formatted: cash and bank are cut toward zero, so -500.5
    // gives -500 and not -501, while the interest keeps six decimals.
    p->cash = 12345.75f;
    p->bank = -500.5f;
    p->accruedInterest = 1.5f;
    p->GetToolCounts()[3] = 7;
    EXPECT_EQ(Show(1, "0 dialog HUMANINFO press 2\n"), 0);
    EXPECT_EQ(shown.caption, "Character information");
    EXPECT_EQ(shown.Text(kHumanInfoName), "BoyB");
    EXPECT_EQ(shown.Text(kHumanInfoCash), "12345");
    EXPECT_EQ(shown.Text(kHumanInfoBank), "-500");
    EXPECT_EQ(shown.Text(kHumanInfoInterest), "1.500000");
    EXPECT_TRUE(shown.Checked(kHumanInfoComputer));
    EXPECT_TRUE(shown.Field(kHumanInfoActiveTools)->items.empty());
    EXPECT_TRUE(shown.Field(kHumanInfoActiveEvents)->items.empty());
    // This refers into shown, so it must not be used after the next Show replaces that form.
    const std::vector<std::string>& counts = shown.Field(kHumanInfoToolCounts)->items;
    ASSERT_EQ(counts.size(), static_cast<size_t>(kToolKinds));
    EXPECT_EQ(counts[0], "Tool 0, Qty 1");
    EXPECT_EQ(counts[3], "Tool 3, Qty 7");
    EXPECT_EQ(counts[28], "Tool 28, Qty 1");
    // The human seat's box is clear, and its labels are there.
    EXPECT_EQ(Show(0, "0 dialog HUMANINFO press 2\n"), 0);
    EXPECT_FALSE(shown.Checked(kHumanInfoComputer));
    EXPECT_EQ(shown.Text(kHumanInfoName), "BoyA");
    // The opening quote is part of the search, so "Tool list" is not satisfied by the tail of
    // "Active Tool list".
    EXPECT_NE(log.find("group \"Tool and Event list\""), std::string::npos) << log;
    for (const char* label : {"Active Tool list", "Active Event list", "Tool list", "Money", "Bank", "Interest"})
        EXPECT_NE(log.find(std::string("\"") + label + "\""), std::string::npos) << label;
}

TEST_F(HumanInfoTest, OkReadsTheMoneyKeepsWhatIsNoNumberAndBoundsTheRest)
{
    // Cash and bank are cut to whole numbers and held within plus or minus 1e9: 12.9 becomes 12
    // and 2000000000 becomes 1e9. Interest keeps its fraction and has no such bound, so 1e30
    // stays. Blanks around a number are accepted, but a text refused as a whole, such as 12x or
    // +5, leaves the old value. A float cannot hold 999999999 exactly; the literal rounds to 1e9.
    struct Case {
        const char* cash;
        const char* bank;
        const char* interest;
        float wantCash, wantBank, wantInterest;
    };
    // Before each case: cash 10000, bank 20000, interest 2.5.
    const Case cases[] = {
        {"5000", "0", "0.25", 5000.0f, 0.0f, 0.25f},
        {"2000000000", "-2000000000", "1e30", 1.0e9f, -1.0e9f, 1.0e30f},
        {"999999999", "-999999999", "-3", 999999999.0f, -999999999.0f, -3.0f},
        {"12.9", "-7.9", "7.75", 12.0f, -7.0f, 7.75f},
        {"_42_", "_-42_", "_1_", 42.0f, -42.0f, 1.0f},  // '_' stands for a blank
        {"abc", "12x", "x", 10000.0f, 20000.0f, 2.5f},
        {"inf", "nan", "1e999", 10000.0f, 20000.0f, 2.5f},
        {"-inf", "1e40", "1e40", 10000.0f, 20000.0f, 2.5f},  // beyond a float: kept
        {"", "+5", "0x10", 10000.0f, 20000.0f, 2.5f},
    };
    auto blanks = [](std::string s) {
        for (char& c : s)
            c = c == '_' ? ' ' : c;
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cash) + " / " + c.bank + " / " + c.interest);
        PLAYEROBJ* p = gPlayers[2];
        // Every case starts from the same three values, since a refused text is recognised by the
        // old value still being there.
        p->cash = 10000.0f;
        p->bank = 20000.0f;
        p->accruedInterest = 2.5f;
        // The script's words have no blanks: the texts go in from the procedure.
        Script("0 dialog HUMANINFO press 1\n");
        gShownPlayer = 2;
        Form form = MakeHumanInfoForm();
        // The wrapper puts the texts in before passing the press on, because the procedure reads
        // the fields while handling that press.
        const int32_t result = Run(form, [&](Form& f, const FormEvent& e) {
            if (e.message == FormMessage::Pressed) {
                f.SetText(kHumanInfoCash, blanks(c.cash));
                f.SetText(kHumanInfoBank, blanks(c.bank));
                f.SetText(kHumanInfoInterest, blanks(c.interest));
            }
            return HumanInfoDialogProc(f, e);
        });
        // OK ends the form with 1 even when all three texts were refused.
        EXPECT_EQ(result, 1);
        EXPECT_EQ(p->cash, c.wantCash);
        EXPECT_EQ(p->bank, c.wantBank);
        EXPECT_EQ(p->accruedInterest, c.wantInterest);
        EXPECT_EQ(p->GetControlType(), CONTROL_COMPUTER);  // the box was left ticked
    }
}

TEST_F(HumanInfoTest, CancelAndAClosedWindowChangeNothing)
{
    for (const char* ending : {"press 2", "close"}) {
        SCOPED_TRACE(ending);
        PLAYEROBJ* p = gPlayers[1];
        p->cash = 100.0f;
        // The script edits the fields and unticks the box before ending, so there is something to
        // discard. Cancel returns 0, while a closed window returns its own code.
        EXPECT_EQ(Show(1, std::string("0 dialog HUMANINFO 1004=5000 1005=1 1006=9 1009=0 ") + ending + "\n"),
                  std::string(ending) == "close" ? Platform::kFormClosed : 0);
        EXPECT_EQ(p->cash, 100.0f);
        // The test sets only the cash; the bank and interest expected here are the fixture's
        // starting values.
        EXPECT_EQ(p->bank, 20000.0f);
        EXPECT_EQ(p->accruedInterest, 0.0f);
        EXPECT_EQ(p->GetControlType(), CONTROL_COMPUTER);
    }
}

TEST_F(HumanInfoTest, UntickingComputerAiMakesTheSeatHumanFromItsNextTurn)
{
    PLAYEROBJ* p = gPlayers[3];
    p->SetFlags(PSF_GREETED);
    EXPECT_EQ(Show(3, "0 dialog HUMANINFO 1004=5000 1009=0 press 1\n"), 1);
    EXPECT_EQ(p->GetControlType(), CONTROL_HUMAN);
    EXPECT_EQ(p->cash, 5000.0f);
    // OK changes the control type at once, but the turn machine is looked at only after a new turn
    // has started.
    p->StartTurn();
    EXPECT_EQ(p->turnMachine, gHumanTurnMachine);
    p->StopTurn();
    // And ticked, a human seat becomes a computer one.
    EXPECT_EQ(Show(0, "0 dialog HUMANINFO 1009=1 press 1\n"), 1);
    EXPECT_EQ(gPlayers[0]->GetControlType(), CONTROL_COMPUTER);
}

TEST_F(HumanInfoTest, ADoubleClickedToolCountIsEditedInTheQuantityForm)
{
    // Whole numbers from 0 to 2147483647 are stored. A negative number, trailing letters or one
    // more than that maximum leave the count at 1, as do Cancel and closing the window.
    struct Case {
        const char* answer;  // to the quantity form
        uint32_t want;       // tool 4's count after it, from 1
    };
    const Case cases[] = {
        {"1004=15 press 1", 15},  // no cap of 10
        {"1004=0 press 1", 0},
        {"1004=2147483647 press 1", 2147483647},
        {"1004=-1 press 1", 1},
        {"1004=abc press 1", 1},
        {"1004=7x press 1", 1},
        {"1004=2147483648 press 1", 1},
        {"1004=4294967297 press 1", 1},
        {"press 1", 1},
        {"1004=9 press 2", 1},
        {"1004=9 close", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        PLAYEROBJ* p = gPlayers[1];
        p->GetToolCounts()[4] = 1;
        // Recorded forms pile up over the cases, so this count gives the index of the coming
        // information form; the quantity form opened from it is the next one.
        const size_t first = backend.Forms().size();
        // The answers follow the nesting: activating row 4 of the list opens the quantity form,
        // the second line answers that, and the third returns to the information form and ends it.
        Show(1, std::string("0 dialog HUMANINFO activate 1007 4\n0 dialog INPUTQTY ") + c.answer +
                    "\n0 dialog HUMANINFO press 1\n");
        EXPECT_EQ(p->GetToolCounts()[4], c.want);
        const Platform::RecordedForm& quantity = Shown(first + 1);
        EXPECT_EQ(quantity.name, "INPUTQTY");
        EXPECT_EQ(quantity.caption, "Input Qty.");
        // The list shows the count stored.
        EXPECT_EQ(shown.Field(kHumanInfoToolCounts)->items[4], "Tool 4, Qty " + std::to_string(c.want));
    }
}

TEST_F(HumanInfoTest, TheQuantityFormShowsTheQuantityAndReadsAHundredCharacters)
{
    // The global carries the quantity both ways: it fills the field on opening and receives the
    // number on OK.
    gInputQuantity = 15;
    Form form = MakeInputQtyForm();
    // The procedure is called directly, without a script; an answer whose end is false keeps the
    // form open.
    EXPECT_FALSE(InputQtyDialogProc(form, FormEvent{FormMessage::Opened}).end);
    EXPECT_EQ(form.Text(kInputQtyField), "15");
    EXPECT_EQ(form.fields[0].text, "Qty. :");
    // 98 zeros and two digits make exactly 100 characters, so the whole text counts and gives 42.
    form.SetText(kInputQtyField, std::string(98, '0') + "42");
    EXPECT_EQ(InputQtyDialogProc(form, FormEvent{FormMessage::Pressed, Platform::kFormOk}).code, 1);
    EXPECT_EQ(gInputQuantity, 42u);
    form.SetText(kInputQtyField, std::string(99, '0') + "42");  // the 101st character is not read
    InputQtyDialogProc(form, FormEvent{FormMessage::Pressed, Platform::kFormOk});
    // Of 101 characters the final 2 is dropped, leaving 99 zeros and a 4.
    EXPECT_EQ(gInputQuantity, 4u);
    const Platform::FormAnswer cancel = InputQtyDialogProc(form, FormEvent{FormMessage::Pressed, Platform::kFormCancel});
    EXPECT_TRUE(cancel.end);
    EXPECT_EQ(cancel.code, 0);
}

TEST_F(HumanInfoTest, NoPlayerToShowIsACancel)
{
    // Seats run from 0 to 3, so these lie just below, just above and far outside. The script is
    // empty because the form must end without needing an answer.
    for (int32_t seat : {-1, 4, 1000}) {
        SCOPED_TRACE(seat);
        EXPECT_EQ(Show(seat, ""), 0);
    }
    // The seat number is in range here, but its player is gone. Clearing the entry turns it into
    // an empty seat instead of a dangling pointer.
    delete gPlayers[2];
    gPlayers[2] = nullptr;
    // This answer would press OK if it were taken; the form has to end first and leave it in the
    // script.
    Script("0 dialog HUMANINFO 1004=1 press 1\n");
    gShownPlayer = 2;
    Form form = MakeHumanInfoForm();
    EXPECT_EQ(Run(form, HumanInfoDialogProc), 0);
    EXPECT_EQ(backend.ScriptedDialogs().AnswersLeft(), 1u);  // it took no answer
}

} // namespace

namespace {

// On the board the cash edited shows at once beside the seat's portrait.
class HumanInfoPortraitTest : public TestSupport::PanelFixture {
protected:
    // What the test created is released before the base fixture goes down, and the shown seat is
    // reset so that the global does not carry over into another test.
    void TearDown() override
    {
        DeletePortraits();
        DeleteCharacters();
        gShownPlayer = 0;
        PanelFixture::TearDown();
    }
};

TEST_F(HumanInfoPortraitTest, TheCashEditedShowsOnTheSeatsCounter)
{
    // The four seats and the heroine are in place before the portraits are created.
    for (uint32_t s = 0; s < 4; ++s)
        gPlayers[s] = CreatePlayer(s, CONTROL_COMPUTER, s);
    gHeroine = CreatePlayer(CHAR_GIRLA, CONTROL_HEROINE, kHeroineIndex);
    CreatePortraits();
    std::string error;
    ASSERT_TRUE(backend.LoadScript("0 dialog HUMANINFO 1004=5000 press 1\n", error)) << error;
    gShownPlayer = 1;
    Form form = MakeHumanInfoForm();
    // Anything the form run writes to stderr is swallowed; the capture must be ended by the
    // matching call after the run.
    testing::internal::CaptureStderr();
    EXPECT_EQ(backend.GetDialogs().RunForm(form, HumanInfoDialogProc), 1);
    testing::internal::GetCapturedStderr();
    IMAGE* cash = gCashCounters[1]->GetNumberPicture();
    // The width of the digit 0 serves as the step from one place to the next.
    const int32_t w = Load(gSprite2Pack, kCounterDigitFirst)->image->width;
    // 5000 in the counter's places: a 5 four places from the end, zeros after.
    const int32_t places = static_cast<int32_t>(gCashCounters[1]->GetDigitCount());
    // Digit pictures follow one another from kCounterDigitFirst, so adding 5 selects the 5. With
    // eight places, for example, it stands at place 4 and the zeros at 5 to 7.
    EXPECT_TRUE(ShowsPicture(cash, gSprite2Pack, kCounterDigitFirst + 5, kCounterMargin + (places - 4) * w, 0));
    for (int32_t place = places - 3; place < places; ++place)
        EXPECT_TRUE(ShowsPicture(cash, gSprite2Pack, kCounterDigitFirst, kCounterMargin + place * w, 0)) << place;
    // A 1 just left of the 5 would make the counter read 15000, as could happen if a digit of an
    // older five-digit amount were not wiped.
    EXPECT_FALSE(ShowsPicture(cash, gSprite2Pack, kCounterDigitFirst + 1, kCounterMargin + (places - 5) * w, 0));
}

} // namespace
