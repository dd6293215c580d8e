// Forms without a window: each one takes its answers from the script's
// dialog lines, in file order, and says on standard error what it showed
// and what it was answered.
#include "Platform/Headless/HeadlessBackend.h"

#include <cstdio>
#include <limits>

namespace Platform {

namespace {

// The word is parsed in 64 bits and its range checked before the cast, so 4294967296 is refused
// instead of wrapping to 0. On failure out is left as it was.
bool ParseId(const std::string& word, int32_t& out)
{
    int64_t n = 0;
    if (!ParseScriptNumber(word, n) || n < std::numeric_limits<int32_t>::min() ||
        n > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(n);
    return true;
}

void Say(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

// The answer is built in a local and queued only when the whole line has passed, so a bad line
// leaves the queue unchanged. The words "Setup 5=1 press 2" give form Setup, the value (5, "1"), a
// press and id 2. Whether the form has such fields is checked later, by Fill.
bool HeadlessDialogs::AddAnswer(const std::vector<std::string>& words, std::string& why)
{
    if (words.empty()) {
        why = "a dialog line names its form";
        return false;
    }
    ScriptedAnswer a;
    a.form = words[0];
    size_t i = 1;
    for (; i < words.size(); ++i) {
        // The first word without '=' ends the values and is taken as the action. The split is at
        // the first '=', so 7=a=b gives field 7 the text a=b, and 7= gives it an empty text.
        const size_t equals = words[i].find('=');
        if (equals == std::string::npos)
            break;
        int32_t id = 0;
        if (!ParseId(words[i].substr(0, equals), id)) {
            why = "a value is given as ID=VALUE with a number for ID";
            return false;
        }
        a.values.emplace_back(id, words[i].substr(equals + 1));
    }
    if (i == words.size()) {
        why = "a dialog line ends with press ID, activate ID INDEX or close";
        return false;
    }
    const std::string& action = words[i];
    size_t count = 0;
    if (action == "press") {
        a.action = ScriptedAnswer::Action::Press;
        count = 1;
    } else if (action == "activate") {
        a.action = ScriptedAnswer::Action::Activate;
        count = 2;
    } else if (action == "close") {
        a.action = ScriptedAnswer::Action::Close;
    } else {
        why = "unknown answer \"" + action + "\" (press, activate or close)";
        return false;
    }
    // i stands at the action, so this counts the words after it. The exact match refuses trailing
    // words and keeps the reads of words[i + 1] and words[i + 2] in range.
    if (words.size() - i - 1 != count) {
        why = count == 0 ? "close takes no value" : action + (count == 1 ? " takes one id" : " takes an id and an index");
        return false;
    }
    if ((count >= 1 && !ParseId(words[i + 1], a.id)) || (count == 2 && !ParseId(words[i + 2], a.index))) {
        why = action + "'s id and index are numbers";
        return false;
    }
    for (size_t w = 1; w < words.size(); ++w)
        a.written += (w > 1 ? " " : "") + words[w];
    answers_.push_back(std::move(a));
    return true;
}

// Values are written one by one as they are checked, so a failure midway leaves the earlier ones
// in the form. A field named twice keeps the later value.
bool HeadlessDialogs::Fill(Form& form, const ScriptedAnswer& answer, std::string& why)
{
    for (const auto& [id, value] : answer.values) {
        FormField* f = form.Field(id);
        const std::string what = "field " + std::to_string(id);
        if (f == nullptr) {
            why = "the form has no " + what;
            return false;
        }
        int32_t n = 0;
        switch (f->kind) {
        case FieldKind::Check:
            if (value != "0" && value != "1") {
                why = what + " is a check box: 0 or 1";
                return false;
            }
            f->checked = value == "1";
            break;
        case FieldKind::Choice:
        case FieldKind::List:
            // With 3 items the indexes 0 to 2 pass; an empty list refuses every value.
            if (!ParseId(value, n) || n < 0 || n >= static_cast<int32_t>(f->items.size())) {
                why = what + " has " + std::to_string(f->items.size()) + " items: an index from 0";
                return false;
            }
            f->selected = n;
            break;
        case FieldKind::Edit:
            f->text = value;
            break;
        default:
            why = what + " takes no value";
            return false;
        }
    }
    const FormField* target = form.Field(answer.id);
    // kFormCancel can be pressed even when the form has no button with that id; another id must
    // name a field of kind Button.
    if (answer.action == ScriptedAnswer::Action::Press && answer.id != kFormCancel &&
        (target == nullptr || target->kind != FieldKind::Button)) {
        why = "the form has no button " + std::to_string(answer.id);
        return false;
    }
    if (answer.action == ScriptedAnswer::Action::Activate) {
        if (target == nullptr || target->kind != FieldKind::List || answer.index < 0 ||
            answer.index >= static_cast<int32_t>(target->items.size())) {
            why = "the form has no list " + std::to_string(answer.id) + " with an item " + std::to_string(answer.index);
            return false;
        }
        // The item is selected before RunForm tells the handler of the activation.
        form.SetSelection(answer.id, answer.index);
    }
    return true;
}

// The handler gets Opened first and may end the form at once, using no answer. Otherwise each turn
// takes the front answer, fills it in and passes the press or activation on, until the handler
// ends the form or closed holds a reason. A handler that opens another form comes through here
// again and draws on the same queue.
int32_t HeadlessDialogs::RunForm(Form& form, const FormHandler& handler)
{
    ++depth_;
    // An index and not a reference, because a form opened inside the handler also pushes onto
    // forms and may move its elements.
    const size_t record = forms.size();
    forms.push_back(RecordedForm{form.name, form.caption, {}, {}, kFormClosed, {}});
    Say("[form " + form.name + "] \"" + form.caption + "\"");

    FormAnswer answer = handler(form, FormEvent{FormMessage::Opened});
    std::string closed;  // why the form closes without an answer
    while (!answer.end && closed.empty()) {
        // This may have been set by a form opened inside the handler: once that one is closed, the
        // forms around it close here too without taking more answers.
        if (windowClosed_) {
            closed = "the window was closed";
            break;
        }
        if (answers_.empty()) {
            closed = "no answer left";
            break;
        }
        if (answers_.front().form != form.name) {
            // The answer stays for the form it names.
            closed = "the next answer is for " + answers_.front().form;
            break;
        }
        // The answer leaves the queue before the handler runs, so a nested form starts with the
        // one after it.
        const ScriptedAnswer next = std::move(answers_.front());
        answers_.pop_front();
        forms[record].answers.push_back(next.written);
        Say("  answer: " + next.written);
        if (next.action == ScriptedAnswer::Action::Close) {
            windowClosed_ = true;
            // Queued at the present time, so the closing is already due when the program next
            // takes in events.
            owner_.ScheduleAt(owner_.clock_.NowMs(), Event{EventType::WindowClosed, 0, 0});
            closed = "the window was closed";
            break;
        }
        // Fill writes its reason into closed only on failure; on success closed stays empty and
        // the loop can go on.
        if (!Fill(form, next, closed)) {
            closed = "the answer does not fit: " + closed;
            break;
        }
        for (const std::string& line : DescribeFields(form))
            Say("    " + line);
        const bool press = next.action == ScriptedAnswer::Action::Press;
        answer = handler(form, FormEvent{press ? FormMessage::Pressed : FormMessage::Activated, next.id,
                                         press ? -1 : next.index});
        if (!answer.end)
            Say("  stays");
    }
    int32_t result = answer.code;
    if (!answer.end) {
        // The handler's reply is dropped here, as the result is kFormClosed whatever it answers.
        handler(form, FormEvent{FormMessage::Closed});
        result = kFormClosed;
        Say("  closed: " + closed);
        forms[record].closedBecause = closed;
    } else {
        Say("  ends with " + std::to_string(result));
    }
    // Copied after the last call of the handler, so the record holds its final changes as well.
    forms[record].fields = form.fields;
    forms[record].result = result;

    // Keys and buttons held when the form ends count as released, and an acquired mouse has to be
    // acquired again.
    owner_.input_->LetGo();
    // Only the outermost form clears the flag. If a form at depth 2 cleared it, the one at depth 1
    // would go on taking answers after the window was closed.
    if (--depth_ == 0)
        windowClosed_ = false;
    return result;
}

} // namespace Platform
