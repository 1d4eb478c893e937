// pixhound-target: a window to aim at. It shows pictures at known places and
// records the clicks it receives, for the demo and the end-to-end tests.
#include <cstdio>

#include "os/CommandLine.h"
#include "os/ExecutablePath.h"
#include "os/Utf8Path.h"
#include "pxengine/PictureFile.h"
#include "tools/pixhound-target/ClickRecord.h"
#include "tools/pixhound-target/DemoScene.h"
#include "tools/pixhound-target/TargetOptions.h"
#include "tools/pixhound-target/TargetScene.h"
#include "tools/pixhound-target/TargetWindow.h"

namespace {

int BadInput(const std::string& problem) {
    std::fprintf(stderr, "pixhound-target: %s\n", problem.c_str());
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments = os::CommandLineArguments(argc, argv);
    // Deliberate: with no arguments at all, as a double click starts it from
    // the Windows package, the target shows the demo scene, the sample
    // pictures beside it, instead of an empty window.
    if (arguments.empty()) {
        arguments = DemoSceneArguments(os::PathFromUtf8(os::ExecutablePath()).parent_path());
    }
    std::string error;
    const auto options = ParseTargetOptions(arguments, error);
    if (!options) {
        return BadInput(error);
    }
    if (options->help) {
        std::fputs(kTargetUsage, stdout);
        return 0;
    }
    std::vector<pxengine::Image> pictures;
    std::vector<TargetScene::Size> sizes;
    for (const TargetOptions::Picture& picture : options->pictures) {
        pxengine::PictureResult loaded = pxengine::LoadPictureFile(picture.file);
        if (!loaded.picture) {
            return BadInput("cannot read picture " + loaded.error);
        }
        sizes.push_back({loaded.picture->width, loaded.picture->height});
        pictures.push_back(std::move(*loaded.picture));
    }
    const auto record = ClickRecord::Open(options->recordFile);
    if (!record) {
        return BadInput("cannot write " + options->recordFile);
    }
    TargetScene scene(*options, sizes, *record);
    return RunTargetWindow(argc, argv, *options, pictures, scene);
}
