/*
 * Builds two debugging forms and answers their events: one shows a player's tools, events, money
 * and control, the other edits a single tool count. HumanInfoDialogProc looks up the shown player
 * on every event and passes it to that player's HumanInfoDialog, which fills the fields on Opened
 * and reads money and control back only on OK. Activating a row of the tool counts runs the
 * quantity form from inside that handler, with gInputQuantity carrying the count in and the result
 * out. The parsing helpers leave their target untouched when a text is refused.
 */
#include "Players/HumanInfo.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "Events/Event.h"
#include "GameSupport/PlatformAccess.h"
#include "Players/Player.h"
#include "Shell/SelectPlayer.h"
#include "Tools/Tool.h"

using Platform::Form;
using Platform::FormAnswer;
using Platform::FormEvent;
using Platform::FormMessage;

uint32_t gInputQuantity = 0;

namespace {

constexpr int32_t kOk = Platform::kFormOk;
constexpr int32_t kCancel = Platform::kFormCancel;

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The number the whole text holds (blanks around it allowed), when it is
// finite as the float it is stored in; false for anything else.
bool ReadFiniteNumber(std::string_view text, bool whole, float& out)
{
    // Trimming comes first because from_chars skips no leading blanks and stops at trailing ones,
    // which the end check would then refuse.
    text = Trimmed(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text that is only partly a number: "12abc" stops at the a and is
    // rejected as a whole.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return false;
    // Whole amounts lose their fraction toward zero, so "12.9" gives 12 and "-3.7" gives -3. The
    // finite test follows the narrowing because 1e39 fits a double but not a float; it also
    // refuses "inf" and "nan", which from_chars accepts.
    const float stored = static_cast<float>(whole ? std::trunc(value) : value);
    if (!std::isfinite(stored))
        return false;
    out = stored;
    return true;
}

// A whole number from 0 that "%d" shows back as it was typed.
bool ReadCount(std::string_view text, uint32_t& out)
{
    // The cut comes before the trimming, so leading blanks count toward the 100 characters.
    text = Trimmed(text.substr(0, kInputQtyChars));
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing as unsigned refuses a minus sign, and the upper bound refuses 2147483648, which
    // would no longer fit the int that "%d" prints.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        return false;
    out = value;
    return true;
}

// Money as "%d" shows it: truncated, and kept to what an int holds.
int ShownWhole(float value)
{
    // Converting a value outside the range of int is undefined, so NaN and infinity become 0 and
    // 3e9 becomes 2147483647. The limit is a double because a float cannot hold 2147483647
    // exactly.
    if (!std::isfinite(value))
        return 0;
    const double limit = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(std::fmax(-limit, std::fmin(limit, static_cast<double>(value))));
}

std::string Formatted(const char* format, auto... values)
{
    // snprintf cuts a text after 95 characters. The values pass as C varargs, so their types must
    // match the format, hence the casts to int in the callers.
    char text[96];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

} // namespace

std::string CharacterName(uint32_t id)
{
    static const char* const kNames[] = {"BoyA", "BoyB", "BoyC", "BoyD", "GirlA", "GirlB", "GirlC", "GirlD"};
    return id < std::size(kNames) ? kNames[id] : std::to_string(id);
}

std::string ActiveToolLine(const TOOLOBJ& tool)
{
    const int kind = static_cast<int>(tool.GetKind());
    const int turns = static_cast<int>(tool.GetTurnsLeft());
    // A tool without a user has no index to print, so this test must come before GetUser() is
    // dereferenced.
    if (tool.GetUser() == nullptr)
        return Formatted("Tool %d, RR = %d Owner ID = <Unknow>", kind, turns);
    return Formatted("Tool %d, RR = %d Owner ID = %d", kind, turns, static_cast<int>(tool.GetUser()->GetIndex()));
}

std::string ActiveEventLine(uint32_t type, uint32_t roundsLeft)
{
    return Formatted("Event %d, RR = %d", static_cast<int>(type), static_cast<int>(roundsLeft));
}

std::string ToolCountLine(uint32_t kind, uint32_t count)
{
    return Formatted("Tool %d, Qty %d", static_cast<int>(kind), static_cast<int>(count));
}

Form MakeHumanInfoForm()
{
    using namespace Platform;
    // The name field gets an id so that the Opened event can fill it in; the caption texts stay
    // fixed.
    FormField name = TextField("");
    name.id = kHumanInfoName;
    Form form;
    form.name = "HUMANINFO";
    form.caption = "Character information";
    form.fields = {
        name,
        GroupField("Tool and Event list", 6),
        TextField("Active Tool list"),
        ListField(kHumanInfoActiveTools),
        TextField("Active Event list"),
        ListField(kHumanInfoActiveEvents),
        TextField("Tool list"),
        ListField(kHumanInfoToolCounts),
        TextField("Money"),
        EditField(kHumanInfoCash),
        TextField("Bank"),
        EditField(kHumanInfoBank),
        TextField("Interest"),
        EditField(kHumanInfoInterest),
        CheckField(kHumanInfoComputer, "Computer AI"),
        ButtonField(kOk, "OK"),
        ButtonField(kCancel, "Cancel"),
    };
    return form;
}

Form MakeInputQtyForm()
{
    using namespace Platform;
    Form form;
    form.name = "INPUTQTY";
    form.caption = "Input Qty.";
    form.fields = {
        TextField("Qty. :"),
        EditField(kInputQtyField),
        ButtonField(kOk, "OK"),
        ButtonField(kCancel, "Cancel"),
    };
    return form;
}

FormAnswer HumanInfoDialogProc(Form& dialog, const FormEvent& event)
{
    // The range test comes first so that gPlayers is not indexed outside its seats.
    PLAYEROBJ* shown = gShownPlayer >= 0 && gShownPlayer < kPlayerCount ? gPlayers[gShownPlayer] : nullptr;
    if (shown == nullptr)
        return FormAnswer::End(0);  // nobody to show: as Cancel
    return shown->HumanInfoDialog(dialog, event);
}

FormAnswer PLAYEROBJ::HumanInfoDialog(Form& dialog, const FormEvent& event)
{
    auto fillToolCounts = [&] {
        std::vector<std::string> lines;
        // Kinds with a count of 0 get a row too, which keeps the row number equal to the tool
        // kind; the Activated case indexes toolCounts by row on that basis.
        for (int k = 0; k < kToolKinds; ++k)
            lines.push_back(ToolCountLine(static_cast<uint32_t>(k), toolCounts[k]));
        dialog.SetItems(kHumanInfoToolCounts, std::move(lines));
    };
    switch (event.message) {
    case FormMessage::Opened: {
        std::vector<std::string> tools, events;
        // The casts in these two loops are unchecked: activeTools must hold only TOOLOBJ nodes and
        // activeEvents only EVENTOBJ nodes.
        for (const LISTNODE* node = activeTools.head; node != nullptr; node = node->next)
            tools.push_back(ActiveToolLine(*static_cast<const TOOLOBJ*>(node)));
        for (const LISTNODE* node = activeEvents.head; node != nullptr; node = node->next) {
            const auto* active = static_cast<const EVENTOBJ*>(node);
            events.push_back(ActiveEventLine(active->GetType(), active->GetRoundsLeft()));
        }
        dialog.SetItems(kHumanInfoActiveTools, std::move(tools));
        dialog.SetItems(kHumanInfoActiveEvents, std::move(events));
        fillToolCounts();
        dialog.SetText(kHumanInfoName, CharacterName(GetCharacterId()));
        // OK reads these texts back even when nobody edited them, so a cash of 10.75 shows as 10
        // and is read back as 10.
        dialog.SetText(kHumanInfoCash, Formatted("%d", ShownWhole(cash)));
        dialog.SetText(kHumanInfoBank, Formatted("%d", ShownWhole(bank)));
        dialog.SetText(kHumanInfoInterest, Formatted("%f", static_cast<double>(accruedInterest)));
        dialog.SetChecked(kHumanInfoComputer, controlType == CONTROL_COMPUTER);
        return FormAnswer::Stay();
    }
    case FormMessage::Pressed:
        // Cancel leaves before any field is read, so money and control stay as they were. Tool
        // counts changed through the quantity form are already stored and stay changed.
        if (event.id == kCancel)
            return FormAnswer::End(0);
        if (event.id != kOk)
            return FormAnswer::Stay();
        // A text that is no finite number leaves its value as it was; cash
        // and bank are read as whole numbers.
        ReadFiniteNumber(dialog.Text(kHumanInfoCash), true, cash);
        ReadFiniteNumber(dialog.Text(kHumanInfoBank), true, bank);
        ReadFiniteNumber(dialog.Text(kHumanInfoInterest), false, accruedInterest);
        // Has to follow the reads above, so that the typed amounts go through it too.
        ClampMoney();
        controlType = dialog.Checked(kHumanInfoComputer) ? CONTROL_COMPUTER : CONTROL_HUMAN;
        return FormAnswer::End(kOk);
    case FormMessage::Activated:
        if (event.id == kHumanInfoToolCounts && event.index >= 0 && event.index < kToolKinds) {
            // Must be set before the form runs, since its Opened event shows this value. Cancel
            // there answers 0, which skips the store below.
            gInputQuantity = toolCounts[event.index];
            Form quantity = MakeInputQtyForm();
            if (gPlatform->GetDialogs().RunForm(quantity, InputQtyDialogProc) == kOk) {
                toolCounts[event.index] = gInputQuantity;  // no cap: 15 stays 15
                fillToolCounts();
            }
        }
        return FormAnswer::Stay();
    case FormMessage::Closed:
        break;
    }
    return FormAnswer::Stay();
}

FormAnswer InputQtyDialogProc(Form& dialog, const FormEvent& event)
{
    if (event.message == FormMessage::Opened) {
        dialog.SetText(kInputQtyField, Formatted("%d", static_cast<int>(gInputQuantity)));
        return FormAnswer::Stay();
    }
    if (event.message != FormMessage::Pressed)
        return FormAnswer::Stay();
    if (event.id == kCancel)
        return FormAnswer::End(0);
    if (event.id != kOk)
        return FormAnswer::Stay();
    ReadCount(dialog.Text(kInputQtyField), gInputQuantity);  // no whole number from 0: kept
    // Ends as OK even when the text was refused; the caller then stores the same count it passed
    // in.
    return FormAnswer::End(kOk);
}
