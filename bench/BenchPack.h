// A pack file written into a scratch data folder, with a headless platform
// object in gPlatform for as long as it lives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

class BenchPack {
public:
    BenchPack(const char* name, const std::vector<uint8_t>& pack)
    {
        std::string error;
        DataBuilder::WriteBytes(folders_.Root() / "data" / name, pack, error);
        gPlatform = &backend_;
    }
    ~BenchPack() { gPlatform = nullptr; }
    BenchPack(const BenchPack&) = delete;
    BenchPack& operator=(const BenchPack&) = delete;

private:
    TestSupport::TempFolders folders_;
    Platform::HeadlessBackend backend_{folders_.Folders()};
};
