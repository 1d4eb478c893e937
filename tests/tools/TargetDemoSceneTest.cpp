/*
 * Checks the argument list that DemoSceneArguments builds from a folder, then passes it through
 * ParseTargetOptions, so that the demo's default start cannot produce a command line the target
 * refuses. Only names in the folder matter here; no picture is decoded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "os/Utf8Path.h"
#include "tests/fakes/TempFolder.h"
#include "tools/pixhound-target/DemoScene.h"
#include "tools/pixhound-target/TargetOptions.h"

namespace {

using pxtest::TempFolder;
using Strings = std::vector<std::string>;

// Started with no arguments, the target shows task one's sample pictures
// that lie beside it, in slot order, in the demo's window; a directory that
// bears a picture's name is no picture.
TEST(TargetDemoScene, ShowsTheSamplePicturesBesideTheProgramThatAreThere) {
    TempFolder folder;
    const std::filesystem::path pictures = folder.Path() / "pictures1";
    // Also makes pictures1 itself, which the files below go into.
    std::filesystem::create_directories(pictures / os::PathFromUtf8("图3.bmp"));
    const std::vector<std::uint8_t> anything = {'B', 'M'};
    // Written out of order on purpose: sorted as text, 图10 would come before 图2, while the slots'
    // order is 1, 2, 10. The text file must be passed over.
    for (const char* name : {"图10.bmp", "图2.bmp", "图1.bmp", "notes.txt"}) {
        folder.Write(os::Utf8FromPath(std::filesystem::path("pictures1") / os::PathFromUtf8(name)),
                     anything);
    }
    const Strings arguments = DemoSceneArguments(folder.Path());
    const auto picture = [&](const char* name) {
        return os::Utf8FromPath(pictures / os::PathFromUtf8(name));
    };
    EXPECT_EQ(arguments, (Strings{"--size", "480x360", picture("图1.bmp"), picture("图2.bmp"),
                                  picture("图10.bmp")}));
    std::string error;
    const auto options = ParseTargetOptions(arguments, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->pictures.size(), 3u);
}

TEST(TargetDemoScene, WithoutTheSampleFolderTheWindowAlone) {
    TempFolder folder;
    // No pictures1 folder exists here, which must leave just the size and not be an error.
    const Strings arguments = DemoSceneArguments(folder.Path());
    EXPECT_EQ(arguments, (Strings{"--size", "480x360"}));
    std::string error;
    const auto options = ParseTargetOptions(arguments, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->pictures.empty());
}

}  // namespace
