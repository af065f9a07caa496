// Linked into sanitizer builds only. SDL's video start connects to D-Bus, and
// libdbus keeps a buffer until the process exits; that is not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
// Keep stderr to the game's own lines: tests count them.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
