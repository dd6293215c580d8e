/*
 * Puts the heroine's yes/no question on the screen and sends an album picture to the platform's
 * printer. The dialogue loops over three steps: a prompt, one print, and the two follow-up prompts
 * that decide whether to print again. A print asks the printer for its page geometry, loads the
 * print version, composes the page in memory and hands over the finished rows. A failed step
 * leaves its message in a string, which the dialogue shows before it ends. A quit of the program
 * makes each prompt answer no, so the dialogue unwinds by itself.
 */
#include "Shell/AlbumPrint.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "GameSupport/DataPacks.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/WaitSteps.h"
#include "Panels/HelpLine.h"
#include "Panels/ModalStep.h"
#include "Players/Player.h"
#include "Players/SpeechWindow.h"
#include "Shell/Bmp.h"
#include "Shell/ControllerSetup.h"
#include "Shell/FrontFrame.h"
#include "Shell/GameValues.h"
#include "Shell/MainLoop.h"

namespace {

constexpr int32_t kPromptChooseSound = 122;
constexpr int32_t kPromptOpeningFirst = 45;  // sequence 45 + h of "VynEvents.dat"
constexpr int32_t kPromptX = 149;
constexpr int32_t kPromptY = 172;
constexpr uint8_t kTickedSprite = SLOT_SPRITE | SLOT_TICK_FIRST;

bool QuitPosted()
{
    // Without a platform the answer is true, so the prompts return at once instead of waiting for
    // messages that cannot come.
    return gPlatform == nullptr || gPlatform->GetEvents().QuitPosted();
}

// Modal steps with the window messages handled, until done() answers true
// or kModalWaitSteps have passed; a quit of the program ends them at once.
template <typename Done>
void WaitHandlingMessages(Done done)
{
    // The condition is tested after the step, so at least one frame runs even when done() holds
    // from the start.
    for (int step = 0; step < kModalWaitSteps; ++step) {
        if (!PumpMessages())
            return;
        ModalStep();
        if (done())
            return;
    }
    // Reached only when the bound ran out; a quit or a finished wait has returned before.
    NoteWaitPastBound();
}

// The message for a printer's reason not to print.
std::string NotPrintedMessage(const std::string& reason)
{
    if (reason == Platform::kNoPrinterReason)
        return kNoPrinterMessage;
    if (reason == Platform::kNoServiceReason)
        return kNoPrintServiceMessage;
    if (reason == Platform::kSlowServiceReason)
        return kSlowPrintServiceMessage;
    // A reason with no message of its own is appended to the general one, so the printer's wording
    // reaches the player.
    return kPrintFailedMessage + reason;
}

CONTROLLEROBJ* PromptController(int32_t index)
{
    if (index >= 0 && index < static_cast<int32_t>(gControllers.size()))
        return gControllers[static_cast<size_t>(index)].get();
    // kPromptAnyController (4), a negative index and one past the list all end here. The pointer
    // is borrowed; the global keeps ownership.
    return gControllerMgr.get();
}

} // namespace

// At 203 dpi the width is 3 * 203 = 609 and the height 203 * 24 / 10 = 487 pixels.
void PrintPictureSize(const Platform::PageGeometry& page, int32_t* width, int32_t* height)
{
    // 2.4 inches as tenths, so that the truncation is exact.
    *width = 3 * page.dpiX;
    *height = page.dpiY * 24 / 10;
}

std::vector<uint8_t> ComposePrintPage(const Platform::PageGeometry& page, const BMPOBJ& bmp)
{
    // Rows are packed at three bytes a pixel without padding. A negative size counts as 0, since
    // the cast to size_t would turn it into a huge one.
    const size_t stride = static_cast<size_t>(std::max(page.width, 0)) * 3;
    std::vector<uint8_t> rgb(stride * static_cast<size_t>(std::max(page.height, 0)), 0xFF);
    int32_t width = 0, height = 0;
    PrintPictureSize(page, &width, &height);
    const int32_t sourceWidth = bmp.GetWidth(), sourceHeight = std::abs(bmp.GetHeight());
    // The zero checks also protect the divisions by width and height below; the page then stays
    // white.
    if (bmp.IsEmpty() || width <= 0 || height <= 0)
        return rgb;
    // Cut to the printable area, which lies within the page.
    const int32_t left = std::clamp(page.printableLeft, 0, page.width);
    const int32_t top = std::clamp(page.printableTop, 0, page.height);
    // The picture is cut, not shrunk: the scaling below still uses the full width. At 600 dpi with
    // left 100 and a printable width of 1000, right is min(1900, 1100, page width), so only the
    // first 1000 of 1800 columns are drawn.
    const int32_t right = std::min({left + width, left + std::max(page.printableWidth, 0), page.width});
    const int32_t bottom = std::min({top + height, top + std::max(page.printableHeight, 0), page.height});
    std::vector<int32_t> columns(static_cast<size_t>(std::max(right - left, 0)));
    // The source column of each target column is worked out once for all rows. With a 640-pixel
    // source and width 1800, column 1799 gives 1799 * 640 / 1800 = 639, the last valid one. The
    // 64-bit product cannot overflow.
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i] = static_cast<int32_t>(static_cast<int64_t>(i) * sourceWidth / width);
    for (int32_t y = top; y < bottom; ++y) {
        const auto sy = static_cast<int32_t>(static_cast<int64_t>(y - top) * sourceHeight / height);
        uint8_t* row = rgb.data() + stride * static_cast<size_t>(y) + 3 * static_cast<size_t>(left);
        for (size_t i = 0; i < columns.size(); ++i)
            bmp.GetPixel(columns[i], sy, row + 3 * i);
    }
    return rgb;
}

// The checks run from cheap to costly, and each false return has set why first, so the caller can
// show it as it is.
bool PrintAlbumPhoto(int32_t entry, std::string& why)
{
    why.clear();
    if (gPlatform == nullptr) {
        why = kNoPrinterMessage;
        return false;
    }
    Platform::Printer& printer = gPlatform->GetPrinter();
    Platform::PageGeometry page;
    std::string reason;
    if (!printer.GetPage(page, reason)) {
        why = NotPrintedMessage(reason);
        return false;
    }
    // Tested before the bitmap is loaded and the page buffer allocated, so an oversized page costs
    // nothing.
    if (Platform::PageBytes(page) > Platform::kMaxPageBytes) {
        char size[96];
        std::snprintf(size, sizeof size, "the printer's page is too large to compose (%d x %d pixels)", page.width,
                      page.height);
        why = kPrintFailedMessage + std::string(size);
        return false;
    }
    const BMPOBJ bmp(gInterjPack, entry);
    // This has to stop here: ComposePrintPage answers an empty bitmap with a white page, which
    // would be printed as a success.
    if (bmp.IsEmpty()) {
        char where[64];
        std::snprintf(where, sizeof where, "print picture %d of interj.dat: ", entry);
        why = kPrintFailedMessage + (where + bmp.GetFault());
        return false;
    }
    std::vector<uint8_t> rgb;
    try {
        rgb = ComposePrintPage(page, bmp);
    } catch (const std::bad_alloc&) {
        why = kPrintFailedMessage + std::string("there is not enough memory to compose the page");
        return false;
    }
    if (!printer.PrintPage(kPrintDocumentName, page, rgb, reason)) {
        why = NotPrintedMessage(reason);
        return false;
    }
    return true;
}

int32_t RunPrintPrompt(uint32_t question, int32_t heroine, int32_t controller)
{
    if (heroine < 0 || heroine > 3 || gScreen == nullptr || QuitPosted())
        return 0;
    SPRITEOBJ* opening = MakeFrontSprite(kPromptOpeningFirst + heroine, nullptr, 0, 0, SPRITE_ONCE | SPRITE_HOLDLAST,
                                         gEventsPack, gSprite1Pack, SPRITE_LAZYIMAGES);
    gScreen->AddObject(-1, opening, kTickedSprite);
    // A sequence that is missing has nothing to wait for.
    const bool empty = opening->GetFrameCount() == 0;
    // A missing sequence would never report its end, so empty ends the wait after one step.
    WaitHandlingMessages([&] { return empty || opening->TakeEvent() == SPRITE_EVENT_END; });

    int32_t yes = 0;
    // A quit during the opening skips the window but still runs the clean-up below.
    if (!QuitPosted()) {
        WINDOWCALL call;
        call.frame = FrameFor(FrameKind::Wide, 0);
        call.choices = YesNoChoices();
        LineText(3 + static_cast<int32_t>(CHAR_GIRLA) + heroine, question, call.text);
        call.x = kPromptX;
        call.y = kPromptY;
        call.speed = gTextSpeed;
        call.chooseSound = kPromptChooseSound;
        // Index 1 is the no button, so a quit from inside the window becomes 0 below.
        call.quitResult = 1;
        yes = RunWindow(PromptController(controller), std::move(call)) == 0 ? 1 : 0;
    }

    opening->SetDirection(0);
    // The result is dropped: an event left over from the opening should not be taken for one of
    // the closing run.
    opening->TakeEvent();
    WaitHandlingMessages([&] { return empty || BackAtFirstFrame(opening); });
    // The screen has to let go of the sprite before it is destroyed.
    gScreen->RemoveObject(opening);
    DestroyFrontSprite(opening);
    // The picture without the card, behind a message that may follow.
    gScreen->Present();
    return yes;
}

int32_t RunPrintDialogue(int32_t heroine, int32_t picture)
{
    if (RunPrintPrompt(kPrintQuestion, heroine, kPromptAnyController) == 0)
        return 0;
    // For heroine 2 and picture 7 this is 516 + 40 + 7 = 563.
    const auto entry = static_cast<int32_t>(kPrintVersionFirst) + 20 * heroine + picture;
    int32_t printed = 0;
    for (;;) {
        std::string why;
        // The print waits on the printer without a frame: the line is on
        // the screen before it starts.
        HELPLINE printing;
        printing.Show(kPrintingLine, HelpPlace::TopRight);
        if (gScreen != nullptr)
            gScreen->Present();
        const bool wentOut = PrintAlbumPhoto(entry, why);
        printing.Hide();
        if (gScreen != nullptr)
            gScreen->Present();
        if (!wentOut) {
            // The window closed while the print waited: the program ends
            // without a word about the print.
            if (gPlatform != nullptr && PumpMessages())
                gPlatform->GetDialogs().MessageBox(kPrintMessageCaption, why, Platform::MessageIcon::Warning);
            // Pages printed in earlier rounds still count when a later one fails.
            return printed;
        }
        ++printed;
        // After a quit both prompts return 0: the first lets the second be asked, and the second
        // ends the loop.
        if (RunPrintPrompt(kPrintWellQuestion, heroine, kPromptAnyController) != 0 ||
            RunPrintPrompt(kPrintAgainQuestion, heroine, kPromptAnyController) == 0)
            return printed;
    }
}
