// The leak check of the sanitizer build passes over what D-Bus keeps of the
// bus connection SDL's X11 video opens at its start (for the screen saver
// and the input methods): SDL never shuts D-Bus down, so those buffers
// outlive the program. Only the leak check calls this.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
