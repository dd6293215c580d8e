/*
 * Makes the fields of a dialog form, reads and changes them by id, and describes a form as text,
 * one line a field. Static text and groups get the id -1, which the lookup refuses, so only the
 * other kinds can be reached by number. The readers and setters all go through Field: an unknown
 * id reads as unchecked, as selection -1 or as empty text, and a write to it is dropped without an
 * error.
 */
#include "Platform/Dialogs.h"

#include <utility>

namespace Platform {

namespace {

FormField MakeField(FieldKind kind, int32_t id, std::string text)
{
    FormField f;
    f.kind = kind;
    f.id = id;
    f.text = std::move(text);
    return f;
}

// "text" with the line breaks shown as \n, so that a field stays on one line.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

} // namespace

FormField TextField(std::string text) { return MakeField(FieldKind::Text, -1, std::move(text)); }
FormField CheckField(int32_t id, std::string label) { return MakeField(FieldKind::Check, id, std::move(label)); }
FormField ChoiceField(int32_t id) { return MakeField(FieldKind::Choice, id, {}); }
FormField ListField(int32_t id) { return MakeField(FieldKind::List, id, {}); }
FormField EditField(int32_t id) { return MakeField(FieldKind::Edit, id, {}); }
FormField ButtonField(int32_t id, std::string label) { return MakeField(FieldKind::Button, id, std::move(label)); }

FormField GroupField(std::string caption, int32_t members)
{
    FormField f = MakeField(FieldKind::Group, -1, std::move(caption));
    f.members = members;
    return f;
}

// The first field with the id wins if two share it. The result points at the form's own field, so
// a write through it changes the form.
FormField* Form::Field(int32_t id)
{
    for (FormField& f : fields)
        if (f.id == id && id != -1)
            return &f;
    return nullptr;
}

const FormField* Form::Field(int32_t id) const
{
    // Casting const away is sound because the lookup itself changes nothing, and the result is
    // const again.
    return const_cast<Form*>(this)->Field(id);
}

bool Form::Checked(int32_t id) const
{
    const FormField* f = Field(id);
    return f != nullptr && f->checked;
}

void Form::SetChecked(int32_t id, bool checked)
{
    if (FormField* f = Field(id))
        f->checked = checked;
}

int32_t Form::Selection(int32_t id) const
{
    const FormField* f = Field(id);
    return f != nullptr ? f->selected : -1;
}

void Form::SetSelection(int32_t id, int32_t index)
{
    FormField* f = Field(id);
    // -1 clears the selection. With three items -1 to 2 are taken; 3 leaves the old selection
    // standing.
    if (f != nullptr && index >= -1 && index < static_cast<int32_t>(f->items.size()))
        f->selected = index;
}

std::string Form::Text(int32_t id) const
{
    const FormField* f = Field(id);
    return f != nullptr ? f->text : std::string();
}

void Form::SetText(int32_t id, std::string text)
{
    if (FormField* f = Field(id))
        f->text = std::move(text);
}

void Form::SetItems(int32_t id, std::vector<std::string> items)
{
    if (FormField* f = Field(id)) {
        f->items = std::move(items);
        // The old index would now name another item, so a selection has to be set after the items.
        f->selected = -1;
    }
}

void Form::AddItem(int32_t id, std::string item)
{
    // Appending moves no earlier item, so the selection stays valid.
    if (FormField* f = Field(id))
        f->items.push_back(std::move(item));
}

std::vector<std::string> DescribeFields(const Form& form)
{
    // Indexed by the value of FieldKind: the words must stand in the order of the enum.
    static const char* const kKinds[] = {"text", "group", "check", "choice", "list", "edit", "button"};
    std::vector<std::string> lines;
    for (const FormField& f : form.fields) {
        std::string line = kKinds[static_cast<int>(f.kind)];
        if (f.id != -1)
            line += " " + std::to_string(f.id);
        switch (f.kind) {
        case FieldKind::Check:
            line += " " + Quoted(f.text) + (f.checked ? " = on" : " = off");
            break;
        case FieldKind::Choice:
        case FieldKind::List: {
            // A choice 5 with the items A and B and selection 1 gives: choice 5 = 1 "B" of A | B.
            // Without items and selection it ends in: = -1 of nothing.
            line += " = " + std::to_string(f.selected);
            if (f.selected >= 0 && f.selected < static_cast<int32_t>(f.items.size()))
                line += " " + Quoted(f.items[static_cast<size_t>(f.selected)]);
            line += " of";
            for (size_t i = 0; i < f.items.size(); ++i)
                line += (i == 0 ? " " : " | ") + f.items[i];
            if (f.items.empty())
                line += " nothing";
            break;
        }
        case FieldKind::Edit:
            line += " = " + Quoted(f.text);
            break;
        default:
            line += " " + Quoted(f.text);
            break;
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace Platform
