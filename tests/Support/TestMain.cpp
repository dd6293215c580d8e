// The main of the test programs: GoogleTest's options, and nothing else.
// -h and --help print the usage and the options on standard output (status
// 0); an argument that is no option of GoogleTest's prints the usage on
// standard error (status 2) instead of running every test.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    const std::string name = std::filesystem::path(argv[0]).filename().string();
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a != "-h" && a != "--help")
            continue;
        std::printf("usage: %s [--gtest_OPTION...]\nRuns the program's tests.\n", name.c_str());
        std::fflush(stdout);
        // GoogleTest prints its options and runs nothing.
        char help[] = "--help";
        char* helpArgv[] = {argv[0], help, nullptr};
        int helpArgc = 2;
        testing::InitGoogleTest(&helpArgc, helpArgv);
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    // GoogleTest leaves in argv what it did not take (and shows its help for
    // an option of its own it does not know).
    if (argc > 1) {
        std::fprintf(stderr, "%s: unknown argument %s\nusage: %s [--gtest_OPTION...] (--help lists the options)\n",
                     name.c_str(), argv[1], name.c_str());
        return 2;
    }
    return RUN_ALL_TESTS();
}
