/*
 * Builds a command line for the demo: the size option first, then one positional argument for each
 * sample picture found on disk.
 */
#include "tools/pixhound-target/DemoScene.h"

#include <system_error>

#include "os/Utf8Path.h"

namespace {

constexpr int kSamplePictures = 10;
constexpr char kDemoSize[] = "480x360";

}  // namespace

std::vector<std::string> DemoSceneArguments(const std::filesystem::path& programFolder) {
    std::vector<std::string> arguments = {"--size", kDemoSize};
    const std::filesystem::path folder = programFolder / "pictures1";
    for (int number = 1; number <= kSamplePictures; ++number) {
        const std::filesystem::path picture =
            folder / os::PathFromUtf8("图" + std::to_string(number) + ".bmp");
        std::error_code error;
        // With an error_code, a missing folder or an unreadable entry gives false instead of an
        // exception, so that number is simply skipped.
        if (std::filesystem::is_regular_file(picture, error)) {
            arguments.push_back(os::Utf8FromPath(picture));
        }
    }
    return arguments;
}
