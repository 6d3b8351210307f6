/*
 * Starts programs through posix_spawnp and collects their exit status. A pid from Start must go to
 * either Wait or Detach, once: until it is reaped, the ended child stays a zombie.
 */
#include "platform/app/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform {

std::optional<pid_t> ChildProcess::Start(const ChildProgram& program, std::string& error) {
    if (program.argv.empty() || program.argv.front().empty()) {
        error = "no program named";
        return std::nullopt;
    }
    // argv needs writable, null-terminated strings; this copy owns them and must outlive the spawn
    // call.
    std::vector<std::string> args = program.argv;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order added, so a relative output path is resolved inside this
    // folder.
    if (!program.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, program.folder.c_str());
    if (!program.output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, program.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns the error number, so rc is read rather than errno.
        error = "could not start " + program.argv.front() + ": " + std::strerror(rc);
        return std::nullopt;
    }
    return pid;
}

int ChildProcess::Wait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ChildProcess::Run(const ChildProgram& program, std::string& error) {
    const std::optional<pid_t> pid = Start(program, error);
    if (!pid) return -1;
    const int code = Wait(*pid);
    if (code < 0) error = program.argv.front() + " was ended by a signal";
    return code;
}

void ChildProcess::Detach(pid_t pid) {
    // The pid is captured by value, as the thread outlives this call.
    std::thread([pid] { Wait(pid); }).detach();
}

}  // namespace platform
