#include "tests/fakes/TempWorkingDir.h"

#include <fstream>
#include <iterator>

TempWorkingDir::TempWorkingDir() : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(m_folder.Path());
}

// The folder itself goes after this, once it is no longer the current one.
TempWorkingDir::~TempWorkingDir() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
}

std::string TempWorkingDir::ReadFile(const std::string& name) const {
    std::ifstream in(Path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
