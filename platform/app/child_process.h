#pragma once
// Other programs, started without a shell: the arguments reach the program exactly as given, so
// nothing in them is ever read as a command.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ChildProgram {
    /// argv[0] is looked up on PATH.
    std::vector<std::string> argv;
    /// Where it runs; empty: our own working folder.
    std::filesystem::path folder;
    /// Its standard output and error both go to this file (made private, 0600); empty: ours.
    std::filesystem::path output;
};

class ChildProcess {
public:
    /// Starts the program; nothing, with the reason in `error`, when it cannot be started.
    static std::optional<pid_t> Start(const ChildProgram& program, std::string& error);
    /// Waits until it ends, across signals: its exit code, or -1 when a signal ended it.
    static int Wait(pid_t pid);
    /// Start and Wait: the exit code, or -1 (with `error`) when it did not start or was killed.
    static int Run(const ChildProgram& program, std::string& error);
    /// Lets it run on, reaped by a thread of its own: the caller never waits and no zombie stays.
    static void Detach(pid_t pid);
};

}  // namespace platform
