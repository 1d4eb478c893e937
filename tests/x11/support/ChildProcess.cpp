/*
 * Starts a program with fork and exec, with its stdout on a pipe if asked, and follows it until it
 * is reaped. Start hands back an object that owns the pid and the pipe's read end. WaitForExit and
 * Kill store the decoded status in m_exitStatus; once that is set, the pid is neither signalled
 * nor waited for again, since the system may give it to another process. ProgramInstalled stands
 * apart and only searches PATH.
 */
#include "tests/x11/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <utility>

extern char** environ;

namespace x11test {
namespace {

// An override removes the inherited entry of the same name: with "DISPLAY=:5" given, an inherited
// "DISPLAY=:0" is left out, so the child does not find two values for one name.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        const bool replaced = std::ranges::any_of(
            overrides, [&](const std::string& o) { return o.substr(0, o.find('=')) == name; });
        if (!replaced) {
            merged.push_back(text);
        }
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

// The pointers lead into the strings themselves, so the vector must outlive the result and stay
// unchanged. The closing null is how exec finds the end of the list.
std::vector<char*> PointerArray(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Follows the shell's convention: a child ended by SIGKILL (9) gives 137.
int ExitStatus(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

}  // namespace

std::optional<ChildProcess> ChildProcess::Start(const Options& options) {
    std::vector<std::string> argv = options.argv;
    std::vector<std::string> environment = MergedEnvironment(options.environment);
    // Everything the child needs is built before fork: between fork and
    // exec only async-signal-safe calls are allowed.
    std::vector<char*> argvPointers = PointerArray(argv);
    std::vector<char*> environmentPointers = PointerArray(environment);

    int outputPipe[2] = {-1, -1};
    if (options.captureStdout && pipe2(outputPipe, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (options.inheritedFd >= 0) {
            // Clears close-on-exec in the child's own descriptor table, so the parent's descriptor
            // keeps its flag.
            fcntl(options.inheritedFd, F_SETFD, 0);
        }
        if (options.captureStdout) {
            dup2(outputPipe[1], STDOUT_FILENO);
        }
        execvpe(argvPointers[0], argvPointers.data(), environmentPointers.data());
        // Reached only when exec failed. The caller still gets a ChildProcess and sees the failure
        // as exit status 127. _exit skips the exit handlers and the buffered output copied from
        // the parent.
        _exit(127);
    }
    if (options.captureStdout) {
        // While the parent held a write end, ReadOutput would never see the end of the output.
        close(outputPipe[1]);
    }
    if (pid < 0) {
        if (options.captureStdout) {
            close(outputPipe[0]);
        }
        return std::nullopt;
    }
    return ChildProcess(pid, options.captureStdout ? outputPipe[0] : -1);
}

// The source is left with -1 in both fields, so its destructor closes nothing and signals nobody.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : m_pid(std::exchange(other.m_pid, -1)),
      m_stdoutFd(std::exchange(other.m_stdoutFd, -1)),
      m_exitStatus(other.m_exitStatus) {}

ChildProcess::~ChildProcess() {
    if (m_stdoutFd >= 0) {
        close(m_stdoutFd);
    }
    // The pid check matters because kill gives 0 and negative pids a wider meaning: -1 would
    // signal every process the test may signal.
    if (m_pid <= 0 || m_exitStatus) {
        return;
    }
    kill(m_pid, SIGTERM);
    if (!WaitForExit(std::chrono::seconds(3))) {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

// Asks at least once before looking at the deadline, so a zero timeout is a plain "has it ended?".
// The status is kept, and later calls return it at once.
std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!m_exitStatus) {
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_exitStatus = ExitStatus(status);
        } else if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return m_exitStatus;
}

void ChildProcess::Kill() {
    if (m_pid <= 0 || m_exitStatus) {
        return;
    }
    kill(m_pid, SIGKILL);
    int status = 0;
    if (waitpid(m_pid, &status, 0) == m_pid) {
        m_exitStatus = ExitStatus(status);
    }
}

// The timeout covers the whole call, not each read. End of output, an error and the deadline all
// return what has arrived so far; those bytes are consumed, so a further call continues after
// them.
std::string ChildProcess::ReadOutput(std::chrono::milliseconds timeout) {
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_stdoutFd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd descriptor{m_stdoutFd, POLLIN, 0};
        if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t count = read(m_stdoutFd, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(count));
    }
    return output;
}

bool ProgramInstalled(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path != nullptr ? path : "");
    std::string directory;
    while (std::getline(directories, directory, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(directory) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace x11test
