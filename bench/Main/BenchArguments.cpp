/*
 * Looks for -h or --help itself before Google Benchmark parses anything, so a help request wins
 * wherever it stands on the command line. Otherwise the library takes out the options it knows,
 * and what is left after the program name is refused.
 */
#include "Main/BenchArguments.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

int InitializeBench(int* argc, char** argv)
{
    const std::string name = std::filesystem::path(argv[0]).filename().string();
    for (int i = 1; i < *argc; ++i) {
        const std::string_view a = argv[i];
        if (a != "-h" && a != "--help")
            continue;
        std::printf("usage: %s [--benchmark_OPTION=VALUE...]\nRuns the program's benchmarks. The options:\n",
                    name.c_str());
        std::fflush(stdout);
        // Google Benchmark prints its options and ends the program.
        char help[] = "--help";
        // A list made for this one call: -h then works like --help, and the program's other
        // arguments are not parsed.
        char* helpArgv[] = {argv[0], help, nullptr};
        int helpArgc = 2;
        benchmark::Initialize(&helpArgc, helpArgv);
        return 0;
    }
    benchmark::Initialize(argc, argv);
    if (*argc > 1) {
        std::fprintf(stderr,
                     "%s: unknown argument %s\nusage: %s [--benchmark_OPTION=VALUE...] (--help lists the options)\n",
                     name.c_str(), argv[1], name.c_str());
        return 2;
    }
    return -1;
}
