#include "tests/fakes/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "os/Utf8Path.h"

namespace pxtest {

TempFolder::TempFolder() {
    // A random name that nobody holds yet, made in the standard library's
    // way, since not every system offers mkdtemp.
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path =
            base / ("pixhound-test-" + std::to_string(random()) + std::to_string(random()));
        if (std::filesystem::create_directory(path)) {
            m_path = path;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A test may have taken away the right to write here, to make writes fail.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::Write(const std::string& name,
                              const std::vector<std::uint8_t>& bytes) const {
    // Names and the path given back are UTF-8, whatever the system's narrow
    // encoding.
    const std::filesystem::path path = m_path / os::PathFromUtf8(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + os::Utf8FromPath(path));
    }
    return os::Utf8FromPath(path);
}

}  // namespace pxtest
