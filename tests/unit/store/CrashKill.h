#pragma once
// Kill-at-a-random-moment rounds: a forked child works on files and reports each write it saw
// acknowledged through a pipe; the parent kills it with SIGKILL after a random delay and reads
// the reports, so it can check what the files must hold.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace orbit::test {

// Where the child reports what it saw acknowledged.
class AckPipe {
public:
    explicit AckPipe(int fd) : fd_(fd) {}
    void Report(int64_t value) const {
        // Small writes to a pipe are atomic: a kill never leaves half a report.
        if (::write(fd_, &value, sizeof value) != sizeof value)
            _exit(3);
    }

private:
    int fd_;
};

// Runs `child` in a forked process, kills it after a delay drawn from `rng` (1 to `maxDelayMs`
// milliseconds) and returns every value it reported, in order.
inline std::vector<int64_t> RunAndKill(const std::function<void(const AckPipe&)>& child,
                                       std::mt19937& rng, int maxDelayMs) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const int delayUs = std::uniform_int_distribution<int>(1000, maxDelayMs * 1000)(rng);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        alarm(20);  // a child the parent failed to kill must not live on
        child(AckPipe(fds[1]));
        _exit(0);
    }
    close(fds[1]);
    usleep(static_cast<useconds_t>(delayUs));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::vector<int64_t> reports;
    int64_t value = 0;
    while (read(fds[0], &value, sizeof value) == sizeof value)
        reports.push_back(value);
    close(fds[0]);
    return reports;
}

}  // namespace orbit::test
