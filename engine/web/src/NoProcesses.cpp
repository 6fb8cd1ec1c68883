// A page cannot start programs, and the browser's C library has no
// posix_spawnp: this one refuses every start, so code that may start a
// program (the desktop's page opener) links and reports the failure.

#include <cerrno>
#include <spawn.h>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[])
{
    return ENOSYS;
}
