// A test of the SDL back end on SDL's dummy video and audio drivers, with
// folders of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Sdl/SdlBackend.h"
#include "Support/TempFolders.h"

class SdlDummyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = Platform::CreateSdlBackend(folders.Folders(), error);
        ASSERT_TRUE(backend) << error;
    }
    void TearDown() override { backend.reset(); }
    // A 640 x 480 window of the title, shown.
    void OpenWindow(const char* title)
    {
        ASSERT_TRUE(backend);
        std::string error;
        ASSERT_TRUE(backend->GetVideo().CreateWindow(Platform::WindowSettings{title, false, 640, 480}, error))
            << error;
        backend->GetVideo().ShowWindow();
    }

    TestSupport::TempFolders folders;
    std::unique_ptr<Platform::Backend> backend;
};
