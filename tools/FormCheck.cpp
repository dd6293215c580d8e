// formcheck [-w] [-before]: a manual check of the forms. On the back end
// named by TVO_BACKEND it opens the game's window (full screen, or a window
// with -w; with -before no window, as for the start-up form), shows a
// picture of colour bands, and runs a form with a field of every kind over
// it; "More" opens a second form over the first, a double click in the
// list reports the item. Everything the forms were told goes to standard
// output; "OK" or "Cancel" (or Escape) ends the check.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine/CommandLine.h"
#include "Platform/Backend.h"

using namespace Platform;

namespace {

const CommandLine::Spec kCommandLine{
    "formcheck",
    "usage: formcheck [-w] [-before]\n"
    "Shows a form with a field of every kind over a picture of colour bands, in\n"
    "the game's window (full screen, or a window with -w; with -before no window,\n"
    "as for the start-up form), on the back end TVO_BACKEND names; \"More\" opens\n"
    "a second one over it. What the forms were told goes to standard output.\n",
    {{"-w", false}, {"-before", false}},
    0,
    0};

constexpr int32_t kCheck = 10, kChoice = 11, kList = 12, kEdit = 13, kMore = 3;

// Eight vertical bands of colour, RGB565.
std::vector<uint16_t> Bands()
{
    static const uint16_t kColours[] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F, 0x07FF, 0x8410, 0xFFFF};
    std::vector<uint16_t> pixels(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            pixels[static_cast<size_t>(y) * 640 + x] = kColours[x / 80];
    return pixels;
}

Form SampleForm()
{
    Form form;
    form.name = "FORMCHECK";
    form.caption = "Form check";
    form.fields = {GroupField("A group", 2), CheckField(kCheck, "A check box"), ChoiceField(kChoice),
                   TextField("A list (double click an item):"), ListField(kList), TextField("An edit field:"),
                   EditField(kEdit), ButtonField(kFormOk, "OK"), ButtonField(kFormCancel, "Cancel"),
                   ButtonField(kMore, "More")};
    return form;
}

void PrintFields(const Form& form)
{
    for (const std::string& line : DescribeFields(form))
        std::printf("    %s\n", line.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine::Args args;
    if (const int status = CommandLine::Parse(kCommandLine, argc, argv, args); status >= 0)
        return status;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it happens
    const bool windowed = args.Has("-w"), before = args.Has("-before");
    std::string error;
    std::unique_ptr<Backend> platform = CreateBackendFromEnvironment(ExecutablePath(argv[0]), error);
    if (!platform) {
        std::fprintf(stderr, "formcheck: %s\n", error.c_str());
        return 1;
    }
    if (!before) {
        if (!platform->GetVideo().CreateWindow(WindowSettings{"Form check", !windowed, 640, 480}, error)) {
            std::fprintf(stderr, "formcheck: %s\n", error.c_str());
            return 1;
        }
        platform->GetVideo().ShowWindow();
        const std::vector<uint16_t> picture = Bands();
        platform->GetVideo().Present(picture.data(), 640, 480, 640 * 2, PixelFormat::RGB565);
    }

    Dialogs& dialogs = platform->GetDialogs();
    int nested = 0;
    FormHandler handler = [&](Form& form, const FormEvent& e) {
        switch (e.message) {
        case FormMessage::Opened:
            std::printf("%s opened\n", form.name.c_str());
            form.SetItems(kChoice, {"First item", "Second item", "Third item"});
            form.SetSelection(kChoice, 0);
            for (int i = 0; i < 12; ++i)
                form.AddItem(kList, "List item " + std::to_string(i));
            form.SetText(kEdit, "15");
            return FormAnswer::Stay();
        case FormMessage::Activated:
            std::printf("%s: item %d of list %d activated\n", form.name.c_str(), e.index, e.id);
            return FormAnswer::Stay();
        case FormMessage::Closed:
            std::printf("%s closed without an answer\n", form.name.c_str());
            return FormAnswer::Stay();
        case FormMessage::Pressed:
            break;
        }
        std::printf("%s: button %d pressed\n", form.name.c_str(), e.id);
        PrintFields(form);
        if (e.id == kMore) {
            Form more = SampleForm();
            more.name = "FORMCHECK" + std::to_string(++nested);
            more.caption = "Form check, one more";
            std::printf("  it ended with %d\n", dialogs.RunForm(more, handler));
            return FormAnswer::Stay();
        }
        return FormAnswer::End(e.id);
    };
    Form form = SampleForm();
    const int32_t result = dialogs.RunForm(form, handler);
    std::printf("FORMCHECK ended with %d\n", result);
    return 0;
}
