// A test with its own data folder and a headless platform object in
// gPlatform. Write the data files a test reads before it opens the first
// one: the data folder's index is built at the first look-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace TestSupport {

using Bytes = std::vector<uint8_t>;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { gPlatform = &backend; }
    void TearDown() override { gPlatform = nullptr; }

    std::filesystem::path DataPath(const std::string& name) const { return folders.Root() / "data" / name; }
    void WriteData(const std::string& name, std::span<const uint8_t> bytes)
    {
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(DataPath(name), bytes, error)) << error;
    }

    TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
};

// size bytes counting up from first.
inline Bytes Counting(size_t size, uint8_t first = 0)
{
    Bytes b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = static_cast<uint8_t>(first + i);
    return b;
}

} // namespace TestSupport
