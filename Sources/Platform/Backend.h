// One platform object with a few narrow services. main makes it once, by
// name, and hands it to the engine; game code reaches the services only
// through it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Audio.h"
#include "Platform/Clock.h"
#include "Platform/Dialogs.h"
#include "Platform/Events.h"
#include "Platform/Files.h"
#include "Platform/Input.h"
#include "Platform/Keyboard.h"
#include "Platform/Printer.h"
#include "Platform/SoakSettings.h"
#include "Platform/Surfaces.h"
#include "Platform/Video.h"

namespace Platform {

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    virtual Clock& GetClock() = 0;
    virtual Events& GetEvents() = 0;
    virtual Video& GetVideo() = 0;
    virtual Dialogs& GetDialogs() = 0;
    virtual Audio& GetAudio() = 0;
    virtual Surfaces& GetSurfaces() = 0;
    virtual Input& GetInput() = 0;
    Keyboard& GetKeyboard() { return keyboard_; }
    Files& GetFiles() { return files_; }
    // No printer until one is set (the start-up's choice, or a test's).
    Printer& GetPrinter() { return *printer_; }
    void SetPrinter(std::unique_ptr<Printer> printer) { printer_ = std::move(printer); }
    // While the game waits on something other than its frames (a print):
    // takes in the window's events and shows the window's picture again
    // where it needs it; false once the window was closed.
    virtual bool KeepAnswering() { return !GetEvents().TakeInSeeingClose(); }
    // What an unattended run asks of the game (the factory reads it).
    SoakSettings& Soak() { return soak_; }

protected:
    explicit Backend(FolderSettings folders) : files_(std::move(folders)) {}

    Keyboard keyboard_;

private:
    Files files_;
    std::unique_ptr<Printer> printer_ = CreateNoPrinter();
    SoakSettings soak_;
};

// The back end named by the environment variable TVO_BACKEND ("sdl", the
// default, or "headless"); an unknown name or a failed start is an error,
// never a silent fall-back to another back end. Its printer is the file
// printer TVO_PRINT_FILE names, else CUPS's default destination for "sdl"
// and none for "headless". A name given overrides TVO_BACKEND.
std::unique_ptr<Backend> CreateBackendFromEnvironment(const std::filesystem::path& executable,
                                                      std::string& error, const char* name = nullptr);

// The value of one of the program's environment settings (TVO_CHECK, ...);
// empty when it is not set.
std::string EnvironmentSetting(const char* name);

// The running program's own file, for the data folder beside it.
std::filesystem::path ExecutablePath(const char* argv0);

} // namespace Platform
