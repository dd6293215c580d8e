// The debugging forms' tests: a headless back end as the platform, the four
// players (seat 0 human, seats 1-3 computer) and the forms' answers from a
// script, their log on standard error kept out of the test's output.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Players/Player.h"
#include "Shell/SelectPlayer.h"
#include "Support/TempFolders.h"

namespace TestSupport {

class PlayerFormsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPlatform = &backend;
        for (int seat = 0; seat < kPlayerCount; ++seat) {
            gPlayers[seat] = CreatePlayer(static_cast<uint32_t>(seat), seat == 0 ? CONTROL_HUMAN : CONTROL_COMPUTER,
                                          static_cast<uint32_t>(seat));
            ASSERT_NE(gPlayers[seat], nullptr);
        }
        gShownPlayer = 0;
    }
    void TearDown() override
    {
        DeleteCharacters();
        gShownPlayer = 0;
        gPlatform = nullptr;
    }
    void Script(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(backend.LoadScript(text, error)) << error;
    }
    // Runs the form with its procedure, its log kept in log.
    int32_t Run(Platform::Form& form, const Platform::FormHandler& procedure)
    {
        testing::internal::CaptureStderr();
        const int32_t result = backend.GetDialogs().RunForm(form, procedure);
        log = testing::internal::GetCapturedStderr();
        return result;
    }
    const Platform::RecordedForm& Shown(size_t i) const { return backend.Forms().at(i); }

    TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    std::string log;
};

} // namespace TestSupport
