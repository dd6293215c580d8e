// The program's entry: brings the engine up in its fixed order, runs the
// main loop and takes everything down again in its fixed order.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Backend.h"

// Exit codes: the quit message's code after a normal run; non-zero when the
// start-up fails.
constexpr int kExitStartupFailed = 1;

int WinMain(Platform::Backend& platform, std::string_view commandLine);
// --resave IN OUT: the engine started without its lock, the save IN loaded
// as the system menu's load loads it and saved at once into OUT (replaced
// whole). 0 when saved; 1, with the reason on standard error, when the
// load or the save is refused.
int ResaveMain(Platform::Backend& platform, const std::string& in, const std::string& out);
