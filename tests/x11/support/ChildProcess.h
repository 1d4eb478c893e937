#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace x11test {

// A program started by a test and ended with it: the destructor terminates
// it (SIGTERM, then SIGKILL if it lingers) and reaps it.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> argv;
        // "NAME=value" entries that replace or extend the test's environment.
        std::vector<std::string> environment;
        // A descriptor the child keeps open under the same number.
        int inheritedFd = -1;
        // Collect what the child writes on stdout (see ReadOutput).
        bool captureStdout = false;
    };

    // Nullopt when the program cannot be started.
    static std::optional<ChildProcess> Start(const Options& options);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t Pid() const { return m_pid; }
    // The exit status once the child has ended within the timeout (128 +
    // signal number for a signal), nullopt while it still runs.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // Ends the child at once (SIGKILL) and reaps it.
    void Kill();
    // Everything the child wrote on stdout until it closed it or the timeout
    // passed. Needs captureStdout.
    std::string ReadOutput(std::chrono::milliseconds timeout);

private:
    ChildProcess(pid_t pid, int stdoutFd) : m_pid(pid), m_stdoutFd(stdoutFd) {}

    pid_t m_pid = -1;
    int m_stdoutFd = -1;
    std::optional<int> m_exitStatus;
};

// Whether an executable of that name is on PATH.
bool ProgramInstalled(const std::string& name);

}  // namespace x11test
