// What LeakSanitizer must not report in the monkey: memory that system libraries keep for the
// life of the process, never our own. It lives in code so that running the test program
// directly uses it too, not only under CTest.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    // SDL opens a D-Bus connection when video starts and closes it only in SDL_Quit.
    return "leak:libdbus-1.so\n";
}
