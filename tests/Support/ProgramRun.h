// A whole headless run of the program on the default town: the data it
// reads, a script file, and the run itself with its output kept from the
// test's.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/MiniGameContent.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/Application.h"
#include "Support/BuiltOnce.h"
#include "Support/StartupData.h"
#include "Support/TempFolders.h"

namespace TestSupport {

// The start-up data, the default boards and the mini-games' packs, in the
// test's data folder.
inline void WriteTownData(const TempFolders& folders)
{
    WriteStartupData(folders);
    std::string error;
    ASSERT_TRUE(WriteBuiltOnce("default-boards", folders.Root() / "data", DataBuilder::WriteDefaultBoards, error))
        << error;
    ASSERT_TRUE(WriteBuiltOnce("minigame-packs", folders.Root() / "data", DataBuilder::WriteMiniGamePacks, error))
        << error;
}

// The text of a script file; empty when it cannot be read.
inline std::string ReadScriptFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads the script and runs the program to its end within the ticks; what
// it wrote to standard error.
inline std::string RunScript(Platform::HeadlessBackend& backend, const std::string& script, uint64_t ticks,
                             std::string_view commandLine = "")
{
    std::string error;
    EXPECT_FALSE(script.empty());
    EXPECT_TRUE(backend.LoadScript(script, error)) << error;
    backend.SetTickLimit(ticks);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(backend, commandLine), 0);
    testing::internal::GetCapturedStdout();
    return testing::internal::GetCapturedStderr();
}

} // namespace TestSupport
