/*
 * Runs rounds in forked children and gathers their results over one pipe per child. Run forks
 * until the job limit is reached, waits for any child to end, and has Collect read that child's
 * pipe; PlayInChild is the other end and never returns. Both ends share the Wire layout, followed
 * by the error's characters.
 */
#include "game/bot/round_jobs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <thread>
#include <type_traits>

#include "platform/io/descriptor_io.h"

namespace Sources {
namespace {

// What a child writes back: the fixed part, then the error's characters.
struct Wire {
    RoundResult round;
    long long frames;
    double gameSeconds;
    std::size_t errorLength;
};
// The struct crosses the pipe as raw bytes, so a RoundResult that gained a string or vector would
// hand the parent pointers into the child's memory.
static_assert(std::is_trivially_copyable_v<Wire>);

[[noreturn]] void PlayInChild(int fd, int index, const std::function<RoundJobs::Result(int)>& play) {
    const RoundJobs::Result r = play(index);
    const Wire wire{r.round, r.frames, r.gameSeconds, r.error.size()};
    const bool sent = platform::DescriptorIo::WriteAll(fd, &wire, sizeof wire) && platform::DescriptorIo::WriteAll(fd, r.error.data(), r.error.size());
    close(fd);
    // _exit skips the usual flushing of streams, so anything the round printed would be lost
    // without these calls.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // The parent's static objects are the parent's to destroy.
    _exit(sent ? 0 : 1);
}

// Called once the child has been reaped. A child that was killed or exited with a non-zero status
// counts as failed even if its bytes arrived.
RoundJobs::Result Collect(int fd, int status, int index) {
    RoundJobs::Result r;
    Wire wire{};
    if (!platform::DescriptorIo::ReadExactly(fd, &wire, sizeof wire) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.error = "round " + std::to_string(index + 1) + "'s process ended without its result" +
                  (WIFSIGNALED(status) ? " (signal " + std::to_string(WTERMSIG(status)) + ")" : std::string());
        return r;
    }
    r.round = wire.round;
    r.frames = wire.frames;
    r.gameSeconds = wire.gameSeconds;
    r.error.resize(wire.errorLength);
    if (wire.errorLength > 0 && !platform::DescriptorIo::ReadExactly(fd, r.error.data(), wire.errorLength)) r.error = "round " + std::to_string(index + 1) + "'s error was cut off";
    return r;
}

}  // namespace

// hardware_concurrency may return 0 when the number of cores is unknown; one job is used then.
int RoundJobs::DefaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

// `done` hears the rounds in the order they finish, while the returned vector is ordered by index.
// A round that cannot be started gets an error and the others go on.
std::vector<RoundJobs::Result> RoundJobs::Run(int count, int jobs, const std::function<Result(int)>& play,
                                              const std::function<void(int, const Result&)>& done) {
    std::vector<Result> results(static_cast<std::size_t>(count > 0 ? count : 0));
    struct Running {
        int index;
        int fd;
    };
    std::map<pid_t, Running> running;
    int next = 0;
    if (jobs < 1) jobs = 1;
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) {
                results[static_cast<std::size_t>(next)].error = std::string("no pipe for a round: ") + std::strerror(errno);
                if (done) done(next, results[static_cast<std::size_t>(next)]);
                ++next;
                continue;
            }
            // Text still buffered at the fork would be copied into the child and printed twice.
            std::cout.flush();
            std::cerr.flush();
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                PlayInChild(fds[1], next, play);
            }
            // Closed before the next fork, so no later child inherits this write end. Were it
            // still open, reading from a child that died early would wait forever instead of
            // meeting the end of the pipe.
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                results[static_cast<std::size_t>(next)].error = std::string("no process for a round: ") + std::strerror(errno);
                if (done) done(next, results[static_cast<std::size_t>(next)]);
                ++next;
                continue;
            }
            running[pid] = {next, fds[0]};
            ++next;
        }
        // Reached with nothing running only when the last rounds failed to start; waiting would
        // then find no child.
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            // A signal interrupted the wait; the children are still there.
            if (errno == EINTR) continue;
            // No child left to wait for: what is still listed never reported.
            for (const auto& [_, job] : running) {
                results[static_cast<std::size_t>(job.index)].error = "round " + std::to_string(job.index + 1) + "'s process was lost";
                close(job.fd);
            }
            running.clear();
            continue;
        }
        const auto it = running.find(pid);
        // waitpid(-1) also reaps children of this process that were not started here.
        if (it == running.end()) continue;
        const Running job = it->second;
        running.erase(it);
        results[static_cast<std::size_t>(job.index)] = Collect(job.fd, status, job.index);
        close(job.fd);
        if (done) done(job.index, results[static_cast<std::size_t>(job.index)]);
    }
    return results;
}

}  // namespace Sources
