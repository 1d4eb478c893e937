#include <filesystem>
#include <system_error>

#include "os/ExecutablePath.h"
#include "os/Utf8Path.h"

namespace os {

// Reads the kernel's link to the running program, so neither argv[0] nor the working directory
// matters.
std::string ExecutablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : Utf8FromPath(path);
}

}  // namespace os
