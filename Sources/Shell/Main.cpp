// The program's entry: chooses the platform back end and starts the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Platform/Backend.h"
#include "Shell/Application.h"

int main(int argc, char** argv)
{
    std::error_code ec;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        executable = std::filesystem::absolute(argv[0], ec);

    std::string error;
    std::unique_ptr<Platform::Backend> platform = Platform::CreateBackendFromEnvironment(executable, error);
    if (!platform) {
        std::fprintf(stderr, "tavrin: %s\n", error.c_str());
        return kExitStartupFailed;
    }

    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(*platform, commandLine);
}
