/*
 * Starts a program that lies beside the test's own, waits for it and ends it. The process handle
 * carries the state: it stays null if a start fails, and WaitForExit and End then return at once.
 */
#include "tests/win32/ChildProcess.h"

#include "os/ExecutablePath.h"
#include "os/Utf8Path.h"
#include "os/win32/WideText.h"
#include "tests/win32/PumpUntil.h"

namespace win32test {

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments,
                           const std::filesystem::path& outputFile) {
    const std::filesystem::path path =
        os::PathFromUtf8(os::ExecutablePath()).parent_path() / program;
    std::wstring command = L"\"" + path.wstring() + L"\"";
    for (const std::string& argument : arguments) {
        command += L" \"" + os::win32::ToWide(argument) + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Lives until the constructor returns, so the handle is still open when the child inherits it;
    // the child then keeps its own.
    os::win32::OwnedKernelHandle output;
    if (!outputFile.empty()) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        const HANDLE file = CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                        &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return;
        }
        output.reset(file);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output.get();
        startup.hStdError = output.get();
    }
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer. Handles
    // are inherited just when there is an output file.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, output ? TRUE : FALSE, 0,
                        nullptr, nullptr, &startup, &started)) {
        return;
    }
    CloseHandle(started.hThread);
    m_process.reset(started.hProcess);
}

std::optional<DWORD> ChildProcess::WaitForExit(int timeoutMs) {
    if (!m_process) return std::nullopt;
    // Asks without waiting, so that the pump can serve the test's windows between two looks.
    if (!PumpUntil([this] { return WaitForSingleObject(m_process.get(), 0) == WAIT_OBJECT_0; },
                   timeoutMs)) {
        return std::nullopt;
    }
    DWORD code = 0;
    if (!GetExitCodeProcess(m_process.get(), &code)) return std::nullopt;
    return code;
}

void ChildProcess::End() {
    if (!m_process) return;
    TerminateProcess(m_process.get(), 0);
    // TerminateProcess returns before the process is gone, so this waits for up to ten seconds.
    // The reset then makes a second End, such as the destructor's, do nothing.
    WaitForSingleObject(m_process.get(), 10000);
    m_process.reset();
}

}  // namespace win32test
