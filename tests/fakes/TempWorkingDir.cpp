#include "tests/fakes/TempWorkingDir.h"

#include <fstream>
#include <iterator>

#include "os/Utf8Path.h"

TempWorkingDir::TempWorkingDir() : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(m_folder.Path());
}

// The folder itself goes after this, once it is no longer the current one.
TempWorkingDir::~TempWorkingDir() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
}

std::string TempWorkingDir::ReadFile(const std::string& name) const {
    // The name is UTF-8, whatever the system's narrow encoding.
    std::ifstream in(Path() / os::PathFromUtf8(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
