#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "os/win32/OwnedHandle.h"

namespace win32test {

// Another program of the build, running as a process of its own for a test
// to aim at; ended when the holder goes, if it still runs.
class ChildProcess {
public:
    // `program` relative to the folder of the test's own program; the
    // arguments are UTF-8, each passed as one.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    ~ChildProcess() { End(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_process != nullptr; }
    void End();

private:
    struct ProcessDeleter {
        void operator()(HANDLE process) const { CloseHandle(process); }
    };
    os::win32::OwnedHandle<HANDLE, ProcessDeleter> m_process;
};

}  // namespace win32test
