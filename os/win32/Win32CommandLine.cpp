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

// Deliberate: main()'s own arguments are ignored. They come in the ANSI code
// page, where a Chinese file name turns into question marks on most systems;
// the wide command line holds it as typed.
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
