#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <memory>

#include "os/CommandLine.h"
#include "os/win32/WideText.h"

namespace os {

namespace {

struct LocalFreeDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};

}  // namespace

std::vector<std::string> CommandLineArguments(int, char*[]) {
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalFreeDeleter> wide(
        CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> arguments;
    for (int index = 1; wide && index < count; ++index) {
        arguments.push_back(win32::ToUtf8(wide.get()[index]));
    }
    return arguments;
}

}  // namespace os
