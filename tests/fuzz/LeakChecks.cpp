// What LeakSanitizer must not report in the fuzz tests: memory that system libraries keep for
// the life of the process, never our own. The simulator's scene runs with screenshots start
// SDL's video, which opens a D-Bus connection and closes it only in SDL_Quit.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
