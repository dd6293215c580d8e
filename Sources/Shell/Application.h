// The program's entry: brings the engine up in its fixed order, runs the
// main loop and takes everything down again in its fixed order.
#pragma once

#include <string_view>

#include "Platform/Backend.h"

// Exit codes: the quit message's code after a normal run; non-zero when the
// start-up fails.
constexpr int kExitStartupFailed = 1;

int WinMain(Platform::Backend& platform, std::string_view commandLine);
