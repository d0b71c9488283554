#include "engine/sdl/spawn.h"

#ifdef __EMSCRIPTEN__
// A page starts no programs: the caller says so as for any program that cannot be started.
bool SpawnProgram(const std::vector<std::string>& argv, std::string& error) {
    error = "cannot start " + (argv.empty() ? std::string("a program") : argv.front()) +
            " from the browser";
    return false;
}
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

bool SpawnProgram(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty() || argv.front().empty()) {
        error = "no program to start";
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp reports a program that cannot be run as its own result, and collects that
    // child itself.
    const int failed = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (failed != 0) {
        error = "cannot start " + argv.front() + ": " + std::strerror(failed);
        return false;
    }
    // A handler may run for as long as the picture is open; the game must not wait for it.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#endif
