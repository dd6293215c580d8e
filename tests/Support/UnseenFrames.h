// The frames nobody sees: a scripted run that composes only some of its
// frames must show in those the very pixels of a run that composes them
// all, and play the same (the same sounds, the same saves). A run records
// what it did; two records are compared where both composed the frame.
// The runs that compose fewer frames take every k-th with k prime, so that
// the frames left out fall on every phase of the game's short cycles.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace TestSupport {

// Every k-th frame of a run that composes only some.
constexpr uint64_t kUnseenFramesEvery = 7;

struct RUNRECORD {
    std::map<uint64_t, std::string> hashes;  // frame number to its hash
    std::string sounds;
    std::map<std::string, std::vector<uint8_t>> userFiles;  // the saves and the progress file
};

inline std::filesystem::path FrameHashFile(const TempFolders& folders)
{
    return folders.Root() / "frame-hashes.txt";
}

// The hash of every every-th frame; with onlyThose no other frame is
// composed (unless something else asks for it).
inline void RecordFrames(Platform::HeadlessBackend& backend, const TempFolders& folders, uint64_t every,
                         bool onlyThose)
{
    std::string error;
    EXPECT_TRUE(backend.FrameStore().SetFrameHashFile(FrameHashFile(folders), every, error)) << error;
    if (onlyThose)
        backend.FrameStore().KeepEveryFrame(false);
}

// What the run recorded, once it has ended.
inline RUNRECORD ReadRunRecord(Platform::HeadlessBackend& backend, const TempFolders& folders)
{
    RUNRECORD record;
    std::ifstream hashes(FrameHashFile(folders));
    uint64_t frame = 0;
    for (std::string hash; hashes >> frame >> hash;)
        record.hashes[frame] = hash;
    record.sounds = backend.VirtualAudio().LogText();
    for (const auto& entry : std::filesystem::directory_iterator(folders.Root() / "user"))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            record.userFiles[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
        }
    return record;
}

// Every frame the sampled run composed is the one the whole run showed;
// the sounds and the files left are the same.
inline void ExpectSameWhereComposed(const RUNRECORD& whole, const RUNRECORD& sampled)
{
    ASSERT_FALSE(sampled.hashes.empty());
    EXPECT_GT(whole.hashes.size(), sampled.hashes.size());
    size_t differing = 0;
    for (const auto& [frame, hash] : sampled.hashes) {
        const auto shown = whole.hashes.find(frame);
        if (shown == whole.hashes.end() || shown->second != hash) {
            if (++differing <= 5)
                ADD_FAILURE() << "frame " << frame << " differs from the run that composes every frame";
        }
    }
    EXPECT_EQ(differing, 0u) << "of " << sampled.hashes.size() << " frames composed";
    EXPECT_FALSE(whole.sounds.empty());
    EXPECT_TRUE(sampled.sounds == whole.sounds);
    EXPECT_FALSE(whole.userFiles.empty());
    EXPECT_TRUE(sampled.userFiles == whole.userFiles);
}

} // namespace TestSupport
