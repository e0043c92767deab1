// What LeakSanitizer must not report in the backend tests: memory that system libraries keep for
// the life of the process. Only libraries of the system are listed, never our own code. The list
// lives in code (LeakSanitizer asks for it at start) so that running the test binary directly
// uses it too, not only under CTest.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    // SDL opens a D-Bus connection when video starts and closes it only in SDL_Quit.
    return "leak:libdbus-1.so\n";
}
