// Message boxes and forms. Usable before any window exists; every box is
// also written to standard error so that a failure is visible in a
// terminal or a log.
//
// A form is described by the game: a name ("MODESEL", ...), a caption and
// its fields in the order they are laid out, each with the id its
// procedure knows it by. RunForm shows it modally and hands each thing that
// happens to the procedure (the handler): the form opened, a button pressed,
// a list item activated (double click), the form closed. The handler reads
// and writes the fields by id and answers stay or end with a code, which
// RunForm returns. A handler may run another form over its own.
//
// Escape in a form is the cancel command: a press of id 2, whether or not
// the form has a button of that id (a handler that does not handle it keeps
// the form open). When the window is closed during a form, the form closes
// with kFormClosed whatever the handler answers, and the window's closing
// waits in the event queue for the main loop. When a form ends, every key
// and mouse button counts as let go, as on a focus loss, so that no key
// released while the form had the keyboard stays held for the game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

enum class MessageIcon { None, Warning, Error, Information };

enum class FieldKind {
    Text,    // static text; may hold "\n"
    Group,   // a frame with a caption around the next `members` fields
    Check,   // check box
    Choice,  // drop-down list: one of its items
    List,    // list box: a selected item, activated by a double click
    Edit,    // one line of text
    Button,  // consecutive buttons stand on one line
};

struct FormField {
    FieldKind kind = FieldKind::Text;
    int32_t id = -1;                 // -1: no procedure reads it
    std::string text;                // label, caption, or the edit's text
    std::vector<std::string> items;  // choice and list
    int32_t selected = -1;           // choice and list: the selected item, -1 none
    bool checked = false;            // check box
    int32_t members = 0;             // group: the following fields it frames
};

// Field makers, for descriptions that read like the form.
FormField TextField(std::string text);
FormField GroupField(std::string caption, int32_t members);
FormField CheckField(int32_t id, std::string label);
FormField ChoiceField(int32_t id);
FormField ListField(int32_t id);
FormField EditField(int32_t id);
FormField ButtonField(int32_t id, std::string label);

struct Form {
    std::string name;
    std::string caption;
    std::vector<FormField> fields;

    // The first field of the id; null when there is none.
    FormField* Field(int32_t id);
    const FormField* Field(int32_t id) const;

    // Field access for procedures; a missing id reads as empty, unchecked
    // or -1, and is not written.
    bool Checked(int32_t id) const;
    void SetChecked(int32_t id, bool checked);
    int32_t Selection(int32_t id) const;
    // -1 or an index of the field's items; anything else is not stored.
    void SetSelection(int32_t id, int32_t index);
    std::string Text(int32_t id) const;
    void SetText(int32_t id, std::string text);
    // Replaces the items and clears the selection.
    void SetItems(int32_t id, std::vector<std::string> items);
    void AddItem(int32_t id, std::string item);
};

enum class FormMessage {
    Opened,     // before the form is first shown
    Pressed,    // a button; id the button (2 also for Escape)
    Activated,  // a list item double-clicked; id the list, index the item
    Closed,     // closed without an answer; the handler's answer is ignored
};

struct FormEvent {
    FormMessage message = FormMessage::Opened;
    int32_t id = -1;
    int32_t index = -1;
};

struct FormAnswer {
    bool end = false;
    int32_t code = 0;
    static FormAnswer Stay() { return {}; }
    static FormAnswer End(int32_t code) { return {true, code}; }
};

using FormHandler = std::function<FormAnswer(Form& form, const FormEvent& event)>;

// The usual button ids and what a form closed without an answer returns.
constexpr int32_t kFormOk = 1;
constexpr int32_t kFormCancel = 2;
constexpr int32_t kFormClosed = -1;

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a box with one OK button and returns when it is closed.
    virtual void MessageBox(const std::string& caption, const std::string& text,
                            MessageIcon icon = MessageIcon::None) = 0;
    // Runs the form until its handler ends it (the code) or it is closed
    // (kFormClosed).
    virtual int32_t RunForm(Form& form, const FormHandler& handler) = 0;
};

// The form's fields as lines of text, for logs: kind, id, label and value.
std::vector<std::string> DescribeFields(const Form& form);

} // namespace Platform
