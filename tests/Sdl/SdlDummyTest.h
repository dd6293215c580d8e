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

    TestSupport::TempFolders folders;
    std::unique_ptr<Platform::Backend> backend;
};
