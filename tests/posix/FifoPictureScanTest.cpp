// A FIFO named like a ticked picture: the scan's open once waited for a
// writer for ever, so that 停止 did nothing and closing never ended.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/LogTexts.h"
#include "tests/app/runs/ProblemPictureScan.h"

namespace {

TEST(FifoPictureScan, IsToldOnceAndTheScanGoesOn) {
    ExpectScanGoesOnBesideAProblemPicture(
        [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
        logtext::kPictureNotAFile);
}

}  // namespace
