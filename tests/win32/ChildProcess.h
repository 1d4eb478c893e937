#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "os/win32/OwnedHandle.h"

namespace win32test {

// Another program of the build, running as a process of its own for a test
// to aim at; ended when the holder goes, if it still runs.
class ChildProcess {
public:
    // `program` relative to the folder of the test's own program; the
    // arguments are UTF-8, each passed as one. With `outputFile`, what the
    // program writes on stdout and stderr goes into that file.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& outputFile = {});
    ~ChildProcess() { End(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_process != nullptr; }
    // The exit code once the program has ended within the time-out, serving
    // the test's own windows meanwhile; nullopt while it still runs.
    std::optional<DWORD> WaitForExit(int timeoutMs);
    void End();

private:
    struct ProcessDeleter {
        void operator()(HANDLE process) const { CloseHandle(process); }
    };
    os::win32::OwnedHandle<HANDLE, ProcessDeleter> m_process;
};

}  // namespace win32test
