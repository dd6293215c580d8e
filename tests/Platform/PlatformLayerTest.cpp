// Game code gets files, the environment, time and randomness only through
// the platform layer: outside Sources/Platform no source calls the
// standard library or the system for them, so a headless run is all the
// platform's and tests can point every file at their own folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(PlatformLayer, GameCodeReachesFilesTimeAndTheEnvironmentThroughThePlatform)
{
    const std::regex forbidden(R"(std::filesystem|#\s*include\s*<(filesystem|fstream|chrono|ctime)>|)"
                               R"(\b(fopen|freopen|opendir|getenv|secure_getenv|time|clock_gettime|s?rand)\s*\(|)"
                               R"(random_device)");
    const std::filesystem::path sources = TVO_SOURCE_DIR;
    const std::filesystem::path platform = sources / "Platform";
    std::string found;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const std::filesystem::path& path = entry.path();
        const std::string extension = path.extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        if (std::mismatch(platform.begin(), platform.end(), path.begin()).first == platform.end())
            continue;
        ++files;
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            line = line.substr(0, line.find("//"));
            if (std::regex_search(line, forbidden))
                found += path.lexically_relative(sources).string() + ":" + std::to_string(number) + ": " + line + "\n";
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_EQ(found, "");
}

} // namespace
