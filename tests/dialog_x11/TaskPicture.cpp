#include "tests/dialog_x11/TaskPicture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "os/ExecutablePath.h"
#include "os/Utf8Path.h"
#include "tests/pxengine/BmpWriter.h"

namespace dialogx11 {

void WriteBmpFile(const std::filesystem::path& file, const pxengine::Image& picture) {
    std::filesystem::path partial = file;
    partial += "." + std::to_string(getpid()) + ".partial";
    const std::vector<std::uint8_t> bytes = pxtest::WriteBmp(picture, pxtest::BmpFormat{});
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, file);
}

std::string WriteTaskPicture(const std::string& taskFolder, const std::string& name,
                             const pxengine::Image& picture) {
    const std::filesystem::path folder =
        os::PathFromUtf8(os::ExecutablePath()).parent_path() / taskFolder;
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / name;
    WriteBmpFile(file, picture);
    return file.string();
}

}  // namespace dialogx11
