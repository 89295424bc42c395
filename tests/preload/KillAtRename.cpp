// Loaded into a program under test (LD_PRELOAD) to kill it at the very moment it puts a new
// file in place of an old one: a rename() whose source names one of the program's new files
// (".kvrdesk-") ends the process with SIGKILL instead, when KVR_KILL_AT_RENAME is set.
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

extern "C" int rename(const char* from, const char* to)
{
    if (std::getenv("KVR_KILL_AT_RENAME") && from && std::strstr(from, ".kvrdesk-"))
        ::kill(::getpid(), SIGKILL);
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}
