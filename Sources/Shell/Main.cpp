// The program's entry: chooses the platform back end and starts the game.
#include <cstdio>
#include <string>
#include <string_view>

#include "Platform/Backend.h"
#include "Shell/Application.h"

int main(int argc, char** argv)
{
    // --resave IN OUT runs headless whatever the environment names.
    const bool resave = argc >= 2 && std::string_view(argv[1]) == "--resave";
    if (resave && argc != 4) {
        std::fprintf(stderr, "usage: tavrin --resave IN OUT\n");
        return kExitStartupFailed;
    }
    std::string error;
    std::unique_ptr<Platform::Backend> platform =
        Platform::CreateBackendFromEnvironment(Platform::ExecutablePath(argv[0]), error, resave ? "headless" : nullptr);
    if (!platform) {
        std::fprintf(stderr, "tavrin: %s\n", error.c_str());
        return kExitStartupFailed;
    }
    if (resave)
        return ResaveMain(*platform, argv[2], argv[3]);

    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(*platform, commandLine);
}
