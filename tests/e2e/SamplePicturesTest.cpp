#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pxengine/MatchRule.h"
#include "pxengine/PictureFile.h"
#include "pxengine/PictureFinder.h"

namespace {

// The folder the build lays the sample task folders in: pixhound's own.
const std::filesystem::path kPixhoundFolder = std::filesystem::path(PIXHOUND_PATH).parent_path();

// The scan's own settings: colours equal, seven pixels in ten.
constexpr double kScanSimilarity = 0.7;

struct Sample {
    std::string name;
    pxengine::Image image;
};

std::vector<Sample> LoadSamples() {
    std::vector<Sample> samples;
    for (int task = 1; task <= 3; ++task) {
        for (int slot = 1; slot <= 10; ++slot) {
            const std::string name =
                "pictures" + std::to_string(task) + "/图" + std::to_string(slot) + ".bmp";
            pxengine::PictureResult loaded =
                pxengine::LoadPictureFile((kPixhoundFolder / name).string());
            EXPECT_TRUE(loaded.picture) << name << ": " << loaded.error;
            if (loaded.picture) {
                samples.push_back({name, std::move(*loaded.picture)});
            }
        }
    }
    return samples;
}

// Every slot of every task has its picture beside pixhound, and with the
// scan's settings each picture is found only where it is itself: the demo
// clicks exactly the slots the user ticks, in the task the user chose.
TEST(SamplePicturesTest, EachTaskHasTenPicturesThatTheScanTellsApart) {
    const std::vector<Sample> samples = LoadSamples();
    ASSERT_EQ(samples.size(), 30u);
    const pxengine::ColorDelta equal{};
    pxengine::PictureFinder finder;
    for (const Sample& picture : samples) {
        EXPECT_GE(picture.image.width, 25) << picture.name << " is narrower than the click box";
        EXPECT_GE(picture.image.height, 25) << picture.name << " is lower than the click box";
        for (const Sample& screen : samples) {
            const auto found =
                finder.Find(screen.image, {0, 0, screen.image.width, screen.image.height},
                            picture.image, equal, kScanSimilarity);
            EXPECT_EQ(found.has_value(), &picture == &screen)
                << picture.name << " searched in " << screen.name;
        }
    }
}

}  // namespace
