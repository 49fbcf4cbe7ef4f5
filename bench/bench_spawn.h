// SPDX-License-Identifier: MIT
#pragma once
// Starting a program and waiting for its end, for the start-up benchmarks.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

inline long long steadyNanoseconds()
{
    return static_cast<long long>(
        std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count());
}

[[noreturn]] inline void fail(const char* what, const char* program)
{
    std::fprintf(stderr, "%s: %s (%s)\n", program, what, std::strerror(errno));
    std::exit(1);
}

struct Finished {
    std::string output;
    long long started = 0;
    rusage usage{};
};

// Starts a program and waits for its end; fails unless it ends well.
inline Finished spawnAndWait(const char* name, const std::vector<const char*>& command)
{
    int out[2];
    if (pipe(out) != 0)
        fail("pipe", name);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    std::vector<char*> argv;
    for (const char* arg : command)
        argv.push_back(const_cast<char*>(arg));
    argv.push_back(nullptr);
    Finished finished;
    finished.started = steadyNanoseconds();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        errno = spawned;
        fail("cannot start", name);
    }

    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail("read", name);
        finished.output.append(buffer, std::size_t(n));
    }
    close(out[0]);

    int status = 0;
    if (wait4(pid, &status, 0, &finished.usage) != pid)
        fail("wait", name);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s never showed its window (status %d)\n", name, status);
        std::exit(1);
    }
    return finished;
}

// Makes a fresh folder from `pattern` (mkdtemp's), enters it and sets what
// the programs started from there need: the offscreen platform and a runtime
// folder. Answers the folder.
inline std::string startInFolderOfItsOwn(const char* pattern)
{
    std::string folder = pattern;
    if (!mkdtemp(folder.data()) || chdir(folder.c_str()) != 0)
        fail("cannot make a folder", folder.c_str());
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string runtime = folder + "/runtime";
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    return folder;
}

} // namespace bench
