#pragma once
// Runs a piece of a test in a child process under an alarm, for calls that
// a regression would make block for good (opening a named pipe that nobody
// writes to): the alarm ends the child and the test fails, where the whole
// run would otherwise hang. The alarm only ever fires on such a fault.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace marlune::testing {

// What `fn` returned, or nothing when the child did not finish on its own
// within `seconds` (or ended by a signal).
inline std::optional<std::string> runWithWatchdog(const std::function<std::string()> &fn, unsigned seconds = 30)
{
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(out[0]);
        ::alarm(seconds);
        const std::string result = fn();
        std::size_t done = 0;
        while (done < result.size()) {
            const ssize_t n = ::write(out[1], result.data() + done, result.size() - done);
            if (n <= 0)
                ::_exit(2);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
        if (n < 0)
            break;
        result.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}

} // namespace marlune::testing
