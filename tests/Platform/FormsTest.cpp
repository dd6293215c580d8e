/*
 * Runs forms against the headless backend, which answers them from script text instead of a user.
 * The form and handler built here are given to RunForm. It reports Opened, then takes the script's
 * dialog lines one after another, putting their values into the fields before it tells the handler
 * of the press or activation. The handler's answer keeps the form open or ends it with a result.
 * The tests then compare the events the handler got, the field values it saw, the backend's record
 * of the form and the text on standard error. The last test needs no backend and checks a form's
 * field access alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Platform/Dialogs.h"
#include "Platform/VirtualKeys.h"
#include "Support/ScriptedBackend.h"

using namespace Platform;

namespace {

// The scripts below write these ids as plain numbers, so a changed value must be changed there
// too. Id 2 is left free because a press of 2 arrives as kFormCancel.
constexpr int32_t kCheck = 10, kChoice = 11, kList = 12, kEdit = 13, kOk = 1, kOther = 3;

// A form with a field of every kind; its procedure fills the lists when
// opened and keeps what it was told.
struct TestForm {
    // The name is what a script's dialog line must carry to answer this form, so tests with two
    // forms give each its own.
    TestForm(std::string name = "TEST")
    {
        form.name = std::move(name);
        form.caption = "A test form";
        form.fields = {GroupField("Values", 2), CheckField(kCheck, "Tick"), ChoiceField(kChoice),
                       TextField("Note"),       ListField(kList),          EditField(kEdit),
                       ButtonField(kOk, "OK"),  ButtonField(kOther, "Other")};
    }
    // The returned handler holds a pointer to this object, so the TestForm must stay alive and in
    // place while the form runs. Handlers from several calls all write to the same two vectors.
    FormHandler Handler()
    {
        return [this](Form& f, const FormEvent& e) {
            events.push_back(e);
            if (e.message == FormMessage::Opened) {
                // Items go in before the selection because SetItems clears it. The list gets no
                // selection, so it reads -1 until an answer sets or activates an item.
                f.SetItems(kChoice, {"zero", "one", "two"});
                f.SetSelection(kChoice, 0);
                f.SetItems(kList, {"a", "b", "c", "d"});
                f.SetText(kEdit, "start");
            }
            // Taken before the ids are looked at, so the press that ends the form is recorded as
            // well. Opened and Closed leave no entry, which lets an empty vector show that no
            // answer reached the handler.
            if (e.message == FormMessage::Pressed || e.message == FormMessage::Activated)
                seen.push_back({f.Checked(kCheck), f.Selection(kChoice), f.Selection(kList), f.Text(kEdit)});
            if (e.message == FormMessage::Pressed && e.id == kOk)
                return FormAnswer::End(7);
            if (e.message == FormMessage::Pressed && e.id == kFormCancel)
                return FormAnswer::End(0);
            // Also the reply to Closed, where it has no effect: RunForm still returns kFormClosed.
            return FormAnswer::Stay();
        };
    }
    struct Seen {
        bool checked;
        int32_t choice, list;
        std::string edit;
        bool operator==(const Seen&) const = default;
    };
    Form form;
    std::vector<FormEvent> events;
    std::vector<Seen> seen;
};

// Reduces events to their kinds, so that a test can compare the whole order at once and check ids
// and indexes separately.
std::vector<FormMessage> Messages(const std::vector<FormEvent>& events)
{
    std::vector<FormMessage> out;
    for (const FormEvent& e : events)
        out.push_back(e.message);
    return out;
}

class FormsTest : public TestSupport::ScriptedBackendTest {
protected:
    // Keeps what the form wrote to standard error in log. GoogleTest allows one capture of
    // standard error at a time, so a form run from within another's handler must call RunForm
    // directly.
    int32_t Run(TestForm& t)
    {
        testing::internal::CaptureStderr();
        const int32_t result = backend.GetDialogs().RunForm(t.form, t.Handler());
        log = testing::internal::GetCapturedStderr();
        return result;
    }
    std::string log;
};

TEST_F(FormsTest, EveryFieldKindIsFilledAndTheHandlerEndsTheForm)
{
    Script("0 dialog TEST 10=1 11=2 12=3 13=5000 press 1\n");
    TestForm t;
    EXPECT_EQ(Run(t), 7);
    EXPECT_EQ(Messages(t.events), (std::vector<FormMessage>{FormMessage::Opened, FormMessage::Pressed}));
    EXPECT_EQ(t.events[1].id, kOk);
    // The values are already in the fields when the press is reported: index 2 of three choices,
    // and index 3, the last of the four list items.
    EXPECT_EQ(t.seen, (std::vector<TestForm::Seen>{{true, 2, 3, "5000"}}));
    ASSERT_EQ(backend.Forms().size(), 1u);
    const RecordedForm& r = backend.Forms()[0];
    EXPECT_EQ(r.name, "TEST");
    EXPECT_EQ(r.caption, "A test form");
    EXPECT_EQ(r.answers, (std::vector<std::string>{"10=1 11=2 12=3 13=5000 press 1"}));
    EXPECT_EQ(r.result, 7);
    EXPECT_TRUE(r.closedBecause.empty());
    // Standard error shows the form, the fields as filled and the answer.
    for (const char* part : {"[form TEST] \"A test form\"", "answer: 10=1 11=2 12=3 13=5000 press 1",
                             "check 10 \"Tick\" = on", "choice 11 = 2 \"two\" of zero | one | two",
                             "list 12 = 3 \"d\" of a | b | c | d", "edit 13 = \"5000\"", "ends with 7"})
        EXPECT_NE(log.find(part), std::string::npos) << part << "\n" << log;
}

TEST_F(FormsTest, AnswersAreTakenInFileOrderWhateverTheirTick)
{
    // The handler stays on "Other" and on the activation; the ticks say
    // nothing, and no time passes.
    Script("900 dialog TEST 13=first press 3\n"
           "5 dialog TEST activate 12 2\n"
           "0 dialog TEST 10=0 press 1\n");
    TestForm t;
    EXPECT_EQ(Run(t), 7);
    EXPECT_EQ(Messages(t.events), (std::vector<FormMessage>{FormMessage::Opened, FormMessage::Pressed,
                                                            FormMessage::Activated, FormMessage::Pressed}));
    // Index 0 is Opened, so the three script lines are events 1 to 3.
    EXPECT_EQ(t.events[1].id, kOther);
    EXPECT_EQ(t.events[2].id, kList);
    EXPECT_EQ(t.events[2].index, 2);
    // The activation selected the item; the values stay as filled.
    EXPECT_EQ(t.seen, (std::vector<TestForm::Seen>{{false, 0, -1, "first"}, {false, 0, 2, "first"},
                                                   {false, 0, 2, "first"}}));
    // The first line's tick of 900 would show here if the form had waited for it.
    EXPECT_EQ(backend.GetClock().NowMs(), 0u);
    EXPECT_NE(log.find("  stays"), std::string::npos);
}

TEST_F(FormsTest, EscapeIsTheCancelCommandOfEveryForm)
{
    Script("0 dialog TEST press 2\n");
    TestForm t;
    EXPECT_EQ(Run(t), 0);
    // The form has no button field with id 2, yet the press is accepted and reaches the handler,
    // which ends the form with 0.
    EXPECT_EQ(t.events.back().id, kFormCancel);
}

TEST_F(FormsTest, WithoutAnAnswerForItTheFormCloses)
{
    // In the second case the line for OTHER comes first and blocks the one for TEST behind it, so
    // both are left. In the third the press of 3 is used up, the handler stays, and the script has
    // nothing more.
    struct Case {
        const char* script;
        const char* because;
        size_t left;
    };
    const Case cases[] = {
        {"", "no answer left", 0},
        {"0 dialog OTHER press 1\n0 dialog TEST press 1\n", "the next answer is for OTHER", 2},
        {"0 dialog TEST press 3\n", "no answer left", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new backend for each case, so that recorded forms and unused answers of the case
        // before don't count.
        Platform::HeadlessBackend fresh{folders.Folders()};
        std::string error;
        ASSERT_TRUE(fresh.LoadScript(c.script, error)) << error;
        TestForm t;
        testing::internal::CaptureStderr();
        EXPECT_EQ(fresh.GetDialogs().RunForm(t.form, t.Handler()), kFormClosed);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(t.events.back().message, FormMessage::Closed);
        ASSERT_EQ(fresh.Forms().size(), 1u);
        EXPECT_EQ(fresh.Forms()[0].closedBecause, c.because);
        EXPECT_EQ(fresh.Forms()[0].result, kFormClosed);
        EXPECT_NE(err.find(std::string("closed: ") + c.because), std::string::npos) << err;
        // An answer for another form stays for it; nothing waits for the
        // main loop.
        EXPECT_EQ(fresh.ScriptedDialogs().AnswersLeft(), c.left);
        // Unlike a closed window, running out of answers puts no event in the queue.
        EXPECT_FALSE(fresh.GetEvents().Peek());
    }
}

TEST_F(FormsTest, AnAnswerThatDoesNotFitTheFormClosesIt)
{
    // The item counts in these messages come from the lists filled at Opened, so an answer is
    // checked after that event. An index must be below the count: 3 is too high for three items.
    // -1 is refused too, although Selection returns it for no selection. Ids 12 and 11 exist, but
    // a list can't be pressed and a choice can't be activated.
    struct Case {
        const char* answer;
        const char* why;
    };
    const Case cases[] = {
        {"99=1 press 1", "the form has no field 99"},
        {"10=2 press 1", "field 10 is a check box: 0 or 1"},
        {"11=3 press 1", "field 11 has 3 items: an index from 0"},
        {"11=x press 1", "field 11 has 3 items: an index from 0"},
        {"12=-1 press 1", "field 12 has 4 items: an index from 0"},
        {"1=1 press 1", "field 1 takes no value"},
        {"press 12", "the form has no button 12"},
        {"press 4", "the form has no button 4"},
        {"activate 11 0", "the form has no list 11 with an item 0"},
        {"activate 12 4", "the form has no list 12 with an item 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Platform::HeadlessBackend fresh{folders.Folders()};
        std::string error;
        ASSERT_TRUE(fresh.LoadScript(std::string("0 dialog TEST ") + c.answer + "\n", error)) << error;
        TestForm t;
        testing::internal::CaptureStderr();
        EXPECT_EQ(fresh.GetDialogs().RunForm(t.form, t.Handler()), kFormClosed);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(fresh.Forms()[0].closedBecause, std::string("the answer does not fit: ") + c.why);
        EXPECT_TRUE(t.seen.empty());  // the handler was not asked
    }
}

TEST_F(FormsTest, BadDialogLinesAreRefusedWithTheirLine)
{
    const char* const bad[] = {
        "dialog",                       // no form
        "dialog TEST",                  // no answer
        "dialog TEST 10=1",             // values but no answer
        "dialog TEST press",            // no id
        "dialog TEST press one",        // not a number
        "dialog TEST press 1 2",        // one id only
        "dialog TEST activate 12",      // no index
        "dialog TEST activate 12 x",    //
        "dialog TEST close 1",          // close takes nothing
        "dialog TEST jump 1",           // no such answer
        "dialog TEST x=1 press 1",      // the id of a value is a number
        "dialog TEST press 1 10=1",     // values come first
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        Platform::HeadlessBackend fresh{folders.Folders()};
        std::string error;
        EXPECT_FALSE(fresh.LoadScript(std::string("0 key 1\n3 ") + line + "\n", error));
        // A result of 0 from rfind with start 0 means that the error begins with this text.
        EXPECT_EQ(error.rfind("script line 2: ", 0), 0u) << error;
    }
    std::string error;
    Platform::HeadlessBackend fresh{folders.Folders()};
    // Accepted forms of a line: an empty value, the same field given twice, an equals sign inside
    // a value, and an id in hexadecimal.
    EXPECT_TRUE(fresh.LoadScript("0 dialog TEST 13= 13=a=b activate 0x0C 1\n0 dialog T close\n", error)) << error;
    EXPECT_EQ(fresh.ScriptedDialogs().AnswersLeft(), 2u);
}

TEST_F(FormsTest, AHandlerRunsAnotherFormOverItsOwn)
{
    Script("0 dialog OUTER press 3\n"
           "0 dialog INNER 13=typed press 1\n"
           "0 dialog OUTER press 1\n");
    TestForm outer("OUTER"), inner("INNER");
    int32_t innerResult = 0;
    // The press of "Other" is handled here and never reaches outer's own handler, so it is missing
    // from outer.events and outer.seen. Everything else is passed on.
    FormHandler outerHandler = [&](Form& f, const FormEvent& e) {
        if (e.message == FormMessage::Pressed && e.id == kOther) {
            innerResult = backend.GetDialogs().RunForm(inner.form, inner.Handler());
            return FormAnswer::Stay();
        }
        return outer.Handler()(f, e);
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(backend.GetDialogs().RunForm(outer.form, outerHandler), 7);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(innerResult, 7);
    // The inner form takes the middle line, and the outer one goes on with the third after its
    // handler returns.
    EXPECT_EQ(inner.seen, (std::vector<TestForm::Seen>{{false, 0, -1, "typed"}}));
    ASSERT_EQ(backend.Forms().size(), 2u);
    EXPECT_EQ(backend.Forms()[0].name, "OUTER");  // in the order they were shown
    EXPECT_EQ(backend.Forms()[1].name, "INNER");
}

TEST_F(FormsTest, TheWindowClosedDuringAFormClosesEveryFormAndReachesTheMainLoop)
{
    Script("0 dialog OUTER press 3\n"
           "0 dialog INNER 10=1 close\n"
           "0 dialog OUTER press 1\n");
    TestForm outer("OUTER"), inner("INNER");
    FormHandler outerHandler = [&](Form& f, const FormEvent& e) {
        if (e.message == FormMessage::Pressed && e.id == kOther) {
            // The close answer ends the inner form, and the outer one closes as well although its
            // handler says Stay.
            EXPECT_EQ(backend.GetDialogs().RunForm(inner.form, inner.Handler()), kFormClosed);
            return FormAnswer::Stay();
        }
        return outer.Handler()(f, e);
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(backend.GetDialogs().RunForm(outer.form, outerHandler), kFormClosed);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(inner.events.back().message, FormMessage::Closed);
    EXPECT_EQ(outer.events.back().message, FormMessage::Closed);
    EXPECT_EQ(backend.Forms()[0].closedBecause, "the window was closed");
    // The last OUTER line is not used by the closing form. It is what the later form is answered
    // with.
    EXPECT_EQ(backend.ScriptedDialogs().AnswersLeft(), 1u);
    ASSERT_TRUE(backend.GetEvents().Peek());
    // Get takes the event out of the queue, so it is gone before the later form is shown.
    EXPECT_EQ(backend.GetEvents().Get().type, EventType::WindowClosed);
    // A later form is shown again as usual.
    TestForm later("OUTER");
    testing::internal::CaptureStderr();
    EXPECT_EQ(backend.GetDialogs().RunForm(later.form, later.Handler()), 7);
    testing::internal::GetCapturedStderr();
}

TEST_F(FormsTest, KeysAndButtonsHeldBeforeAFormCountAsLetGoAfterIt)
{
    Script("0 keydown 0x3C\n0 mousedown left\n1 dialog TEST press 1\n");
    // Brings in the key and the mouse button of tick 0. The dialog line of tick 1 stays for the
    // form.
    RunToTick(0);
    Keyboard& keys = backend.GetKeyboard();
    keys.Acquire();
    Input& input = backend.GetInput();
    ASSERT_TRUE(input.AcquireMouse());
    // Both must read as held first, or the checks after the form would pass without the form
    // having changed anything.
    ASSERT_TRUE(keys.IsDown(0x3C));  // F2, held as the form opens
    ASSERT_TRUE(input.AsyncKeyDown(VirtualKey::LeftButton));
    TestForm t;
    EXPECT_EQ(Run(t), 7);
    // As after a focus loss: nothing is held, the next reads say lost, and
    // the window keeps the focus.
    EXPECT_FALSE(keys.IsDown(0x3C));
    EXPECT_FALSE(input.AsyncKeyDown(VirtualKey::LeftButton));
    std::array<uint8_t, 256> state;
    EXPECT_EQ(keys.ReadState(state), InputResult::Lost);
    MouseMotion motion;
    EXPECT_EQ(input.ReadMouse(motion), InputResult::Lost);
    EXPECT_TRUE(input.Focused());
}

TEST(FormFields, AccessByIdKeepsToTheField)
{
    Form form;
    form.fields = {TextField("label"), ChoiceField(5), CheckField(6, "box"), EditField(7)};
    form.SetItems(5, {"x", "y"});
    // With two items the valid indexes are 0 and 1, so this selects the last one and the next two
    // calls must leave it.
    form.SetSelection(5, 1);
    form.SetSelection(5, 2);   // no such item: kept
    form.SetSelection(5, -2);  //
    EXPECT_EQ(form.Selection(5), 1);
    form.SetItems(5, {"z"});  // new items clear the selection
    EXPECT_EQ(form.Selection(5), -1);
    form.AddItem(5, "w");
    EXPECT_EQ(form.Field(5)->items, (std::vector<std::string>{"z", "w"}));
    // Missing ids read as nothing and are not written; -1 names no field.
    EXPECT_EQ(form.Field(-1), nullptr);
    EXPECT_EQ(form.Selection(9), -1);
    EXPECT_FALSE(form.Checked(9));
    EXPECT_EQ(form.Text(9), "");
    form.SetText(9, "lost");
    form.SetChecked(6, true);
    form.SetText(7, "kept");
    EXPECT_TRUE(form.Checked(6));
    EXPECT_EQ(form.Text(7), "kept");
    // The write to the missing id 9 must not land on the label, which has no id of its own.
    EXPECT_EQ(form.fields[0].text, "label");
}

} // namespace
