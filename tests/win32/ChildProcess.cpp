#include "tests/win32/ChildProcess.h"

#include "os/ExecutablePath.h"
#include "os/Utf8Path.h"
#include "os/win32/WideText.h"

namespace win32test {

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments) {
    const std::filesystem::path path =
        os::PathFromUtf8(os::ExecutablePath()).parent_path() / program;
    std::wstring command = L"\"" + path.wstring() + L"\"";
    for (const std::string& argument : arguments) {
        command += L" \"" + os::win32::ToWide(argument) + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return;
    }
    CloseHandle(started.hThread);
    m_process.reset(started.hProcess);
}

void ChildProcess::End() {
    if (!m_process) return;
    TerminateProcess(m_process.get(), 0);
    WaitForSingleObject(m_process.get(), 10000);
    m_process.reset();
}

}  // namespace win32test
