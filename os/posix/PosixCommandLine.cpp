#include "os/CommandLine.h"

namespace os {

// POSIX hands a program its arguments as bytes, UTF-8 on any current system.
std::vector<std::string> CommandLineArguments(int argc, char* argv[]) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

}  // namespace os
