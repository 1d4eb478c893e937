#pragma once

#include <filesystem>

#include "pxengine/Image.h"

namespace x11test {

// Writes the image as a PNG file; false when it cannot be written.
bool WritePng(const pxengine::Image& image, const std::filesystem::path& path);

// A fresh directory under the system's temporary one, removed with all its
// files when the object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory();

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace x11test
