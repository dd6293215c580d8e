// The album's tests: the front-end screens' fixture with the keyboard read
// (P prints), the program active (the print questions handle window
// messages), texts typed at once, a printer of the tests in the platform
// object, a progress file written as a test needs it, and a second seat
// that answers the print questions from a script.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "GameSupport/InputDevices.h"
#include "Platform/Printer.h"
#include "Players/SpeechFixture.h"
#include "Shell/AlbumPrint.h"
#include "Shell/AlbumScreen.h"
#include "Shell/AppGlobals.h"
#include "Shell/FrontFixture.h"
#include "Shell/ProgressFile.h"

namespace TestSupport {

// A printer that reports the page it is given (or none) and keeps the
// pages it is handed, or refuses them with a reason.
class FakePrinter final : public Platform::Printer {
public:
    struct Printed {
        std::string title;
        Platform::PageGeometry page;
        std::vector<uint8_t> rgb;
    };
    bool GetPage(Platform::PageGeometry& out, std::string& error) override
    {
        ++asked;
        if (whileAsked)
            whileAsked();
        if (!present) {
            error = absence;
            return false;
        }
        out = page;
        return true;
    }
    bool PrintPage(const std::string& title, const Platform::PageGeometry& geometry, std::span<const uint8_t> rgb,
                   std::string& error) override
    {
        if (!refusal.empty()) {
            error = refusal;
            return false;
        }
        printed.push_back({title, geometry, std::vector<uint8_t>(rgb.begin(), rgb.end())});
        return true;
    }

    bool present = true;
    // What GetPage answers without a printer.
    std::string absence = Platform::kNoPrinterReason;
    std::string refusal;
    // A small page: 100 pixels an inch, the printable area 10 in and 20 down.
    Platform::PageGeometry page{100, 100, 400, 500, 10, 20, 380, 460};
    int asked = 0;
    // What happens while the printer is asked for its page.
    std::function<void()> whileAsked;
    std::vector<Printed> printed;
};

class AlbumFixture : public FrontFixture {
protected:
    void SetUp() override
    {
        FrontFixture::SetUp();
        gControllerMgr->Attach({&pad, &answers, nullptr, nullptr});
        gAppActive = 1;
        savedTextSpeed_ = gTextSpeed;
        gTextSpeed = -1;
        gDirectInput = &backend.GetInput();
        InitKeyboard();
        auto owned = std::make_unique<FakePrinter>();
        printer = owned.get();
        backend.SetPrinter(std::move(owned));
        answers.onPoll = [this](int poll) {
            if (poll == quitAtPoll_ || poll == lastAnswerPoll_ + kSparePolls) {
                unanswered_ = poll != quitAtPoll_;
                backend.GetEvents().PostQuit(0);
            }
        };
    }
    void TearDown() override
    {
        // A test may end in the viewer, over the album, which then gets no
        // leave phase.
        machine.Stop();
        ReleaseAlbum();
        ShutdownKeyboard();
        gDirectInput = nullptr;
        gAppActive = 0;
        gTextSpeed = savedTextSpeed_;
        FrontFixture::TearDown();
    }

    // The progress file with the pictures (20 h + n) seen and the unlock.
    void WriteProgress(std::initializer_list<int> seen, bool unlocked = false)
    {
        std::vector<uint8_t> bytes(kProgressBytes, 0);
        for (int i : seen)
            bytes[static_cast<size_t>(i)] = 1;
        bytes[kProgressUnlocked] = unlocked ? 1 : 0;
        std::string error;
        ASSERT_TRUE(backend.GetFiles().ReplaceUser(kProgressFileName, bytes, error)) << error;
    }

    // The next questions' answers, yes or no, each from the third poll of
    // its window. With quitAt (an index of them, or their count) the
    // program quits while that question waits instead. A question asked
    // past them makes the program quit too, and counts as unanswered.
    void Answer(std::initializer_list<bool> yes, int quitAt = -1)
    {
        int poll = answers.polls + 3;
        int index = 0;
        for (bool y : yes) {
            if (index == quitAt)
                break;
            if (y) {
                answers.PressButton1At(poll);
            } else {
                answers.PressAt(poll, PAD_RIGHT);
                answers.PressButton1At(poll + 2);
            }
            lastAnswerPoll_ = poll + 2;
            poll += 6;
            ++index;
        }
        if (quitAt == index)
            quitAtPoll_ = poll - 1;
    }
    // No question was left without an answer.
    bool AllAnswered() const { return !unanswered_; }
    bool QuitPosted() { return backend.GetEvents().QuitPosted(); }
    // The answers the dialogue has not taken yet.
    int AnswersLeft() const
    {
        int left = 0;
        for (const auto& [poll, input] : answers.script)
            left += poll > answers.polls && input.newButtons != 0 ? 1 : 0;
        return left;
    }
    void HoldKey(uint8_t code, bool down) { backend.GetKeyboard().SetKey(code, down); }

    // Polls after the last answer (or the test's start) at which a question
    // still waiting counts as unanswered, and the program quits to end it.
    static constexpr int kSparePolls = 200;
    ScriptedController answers;
    FakePrinter* printer = nullptr;

private:
    int32_t savedTextSpeed_ = 0;
    int quitAtPoll_ = -1;
    int lastAnswerPoll_ = 0;
    bool unanswered_ = false;
};

} // namespace TestSupport
