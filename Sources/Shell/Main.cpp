// The program's entry: chooses the platform back end and starts the game.
#include <cstdio>
#include <string>
#include <string_view>

#include "Platform/Backend.h"
#include "Shell/Application.h"
#include "Shell/StartupOptions.h"

namespace {

constexpr int kExitUsage = 2;

void PrintUsage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: tavrin [-SWITCHES]\n"
                 "       tavrin %s\n"
                 "       tavrin --resave IN OUT\n"
                 "Starts the game. The switches are letters after one \"-\" (-iw and -i -w\n"
                 "alike); other letters are ignored:\n"
                 "  w  in a window instead of full screen\n"
                 "  m  the mouse read as a pointer\n"
                 "  s  one controller for all four seats\n"
                 "  i  information boxes about the controllers\n"
                 "The word %s first shows the \"System Setting\" form: the screen mode,\n"
                 "the controller mode and the switches for debugging. --resave loads the\n"
                 "saved game IN and saves it at once into OUT.\n",
                 kHiddenWord, kHiddenWord);
}

} // namespace

int main(int argc, char** argv)
{
    // The whole line "--help" or "-h" asks for the usage; any other line is
    // the game's own (its switches ignore letters they do not know).
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        PrintUsage(stdout);
        return 0;
    }
    // --resave IN OUT runs headless whatever the environment names.
    const bool resave = argc >= 2 && std::string_view(argv[1]) == "--resave";
    if (resave && argc != 4) {
        std::fprintf(stderr, "tavrin: --resave takes IN and OUT\n");
        PrintUsage(stderr);
        return kExitUsage;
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
