// The program's entry: chooses the platform back end and starts the game.
#include <cstdio>
#include <string>

#include "Platform/Backend.h"
#include "Shell/Application.h"

int main(int argc, char** argv)
{
    std::string error;
    std::unique_ptr<Platform::Backend> platform =
        Platform::CreateBackendFromEnvironment(Platform::ExecutablePath(argv[0]), error);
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
