#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/fakes/TempFolder.h"
#include "tests/x11/support/ChildProcess.h"
#include "tests/x11/support/TestDisplay.h"
#include "tools/pixhound-drive/ScriptedSession.h"
#include "tools/pixhound-target/TargetRecord.h"

namespace e2e {

// A picture the target shows: a task folder's file, at a place in the
// target's client area.
struct ShownPicture {
    const char* taskFolder;
    const char* file;
    int x;
    int y;
};

constexpr int kScreenWidthPx = 1920;
constexpr int kScreenHeightPx = 1080;
constexpr int kTargetWidthPx = 480;
constexpr int kTargetHeightPx = 360;

// The real pixhound and pixhound-target beside it on a private X server,
// with openbox when the parameter is true (skipped when a program is
// missing). pixhound runs in a scratch folder, where it writes its logs and
// its stderr.
class DialogBesideTarget : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override;
    // After a failure, prints what the logs and the target's record tell,
    // while they are still there: the folder goes with the fixture.
    void TearDown() override;

    // Starts a pixhound-target showing `pictures` beside the dialog,
    // recording into `recordFile`.
    void StartTarget(const std::vector<ShownPicture>& pictures,
                     const std::filesystem::path& recordFile,
                     std::optional<x11test::ChildProcess>& target);

    std::filesystem::path RecordFile() const { return m_folder.Path() / "record.txt"; }
    drive::SessionFiles Files() const { return {m_folder.Path(), RecordFile()}; }
    pxtarget::TargetRecord Record() const { return pxtarget::ReadTargetRecord(RecordFile()); }
    std::vector<std::string> LogMessages(const char* file) const;
    std::string Stderr() const;
    bool PixhoundRunning() { return !m_pixhound->WaitForExit(std::chrono::milliseconds(0)); }

    static const std::vector<ShownPicture>& SamplePictures();

    pxtest::TempFolder m_folder;
    std::unique_ptr<x11test::TestDisplay> m_display;
    // Ended before the display goes.
    std::optional<x11test::ChildProcess> m_pixhound;
    std::optional<x11test::ChildProcess> m_target;
};

}  // namespace e2e
