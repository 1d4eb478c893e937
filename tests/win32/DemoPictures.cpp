// Writes the reference pictures of the Windows end-to-end demo into the
// current folder, beside the pixhound.exe there: task one's 图1 and 图2 and
// task two's 图1, three different noise pictures of 48 x 48 (the sample
// pictures are drawn by a Linux tool the Windows build lacks).
// Usage: win32_demo_pictures
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "os/OpenFile.h"
#include "os/Utf8Path.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/TestImages.h"

namespace {

struct DemoPicture {
    const char* folder;
    const char* file;
    std::uint32_t seed;
};
constexpr DemoPicture kPictures[] = {
    {"pictures1", "图1.bmp", 1},
    {"pictures1", "图2.bmp", 2},
    {"pictures2", "图1.bmp", 3},
};
constexpr int kSidePx = 48;

bool Write(const DemoPicture& picture) {
    std::error_code error;
    std::filesystem::create_directories(os::PathFromUtf8(picture.folder), error);
    const std::string name = os::JoinUtf8Path(picture.folder, picture.file);
    const os::File file = os::OpenFile(name, os::FileMode::Truncate, error);
    const auto bytes =
        pxtest::WriteBmp(pxtest::Noise(kSidePx, kSidePx, picture.seed), pxtest::BmpFormat{});
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0) {
        std::fprintf(stderr, "win32_demo_pictures: cannot write %s\n", name.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main() {
    for (const DemoPicture& picture : kPictures) {
        if (!Write(picture)) {
            return 1;
        }
    }
    return 0;
}
