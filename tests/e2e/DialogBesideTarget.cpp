#include "tests/e2e/DialogBesideTarget.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "app/MainDialogTemplate.h"
#include "os/Utf8Path.h"
#include "support/LogLines.h"
#include "tools/pixhound-drive/DesktopWindows.h"
#include "tools/pixhound-drive/DriveError.h"
#include "tools/pixhound-drive/Summary.h"
#include "tools/pixhound-drive/TargetPlacement.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path kPixhound = PIXHOUND_PATH;
const char kStderrFile[] = "stderr.txt";

void Launch(const std::vector<std::string>& argv, std::optional<x11test::ChildProcess>& slot) {
    // The private X server comes without a session bus. Saying there is
    // none keeps Qt from having libdbus try to start one, which leaks and
    // would fail a leak-checked build for what is no fault of ours.
    auto started = x11test::ChildProcess::Start(
        {.argv = argv,
         .environment = {"QT_QPA_PLATFORM=xcb", "DBUS_SESSION_BUS_ADDRESS=disabled:"}});
    ASSERT_TRUE(started) << argv.front() << " did not start";
    slot.emplace(std::move(*started));
}

}  // namespace

void DialogBesideTarget::TearDown() {
    if (!HasFailure()) return;
    try {
        std::cout << drive::Summarise(Files(), nullptr);
    } catch (const drive::DriveError& error) {
        std::cout << "no summary: " << error.what() << "\n";
    }
}

void DialogBesideTarget::SetUp() {
    if (!x11test::ProgramInstalled("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    if (GetParam() && !x11test::ProgramInstalled("openbox")) {
        GTEST_SKIP() << "openbox is not installed";
    }
    std::string failure;
    m_display = x11test::TestDisplay::Start({kScreenWidthPx, kScreenHeightPx, GetParam()}, failure);
    ASSERT_NE(m_display, nullptr) << failure;
    // pixhound writes its logs to its current directory; its runtime folder
    // is there too, so that the toolkit has nothing to say about a missing one,
    // and so are its settings, so that no test starts from another's.
    const std::string folder = m_folder.Path().string();
    ASSERT_NO_FATAL_FAILURE(Launch({"sh", "-c",
                                    "cd \"$1\" && mkdir -m 700 runtime && "
                                    "XDG_RUNTIME_DIR=\"$1/runtime\" XDG_CONFIG_HOME=\"$1/config\" "
                                    "exec \"$2\" 2>\"$3\"",
                                    "sh", folder, kPixhound.string(), kStderrFile},
                                   m_pixhound));
    ASSERT_NO_FATAL_FAILURE(StartTarget(SamplePictures(), RecordFile(), m_target));
}

void DialogBesideTarget::StartTarget(const std::vector<ShownPicture>& pictures,
                                     const std::filesystem::path& recordFile,
                                     std::optional<x11test::ChildProcess>& target) {
    drive::DesktopWindows windows;
    const drive::WindowId dialog = windows.WaitForTitle(MainDialogTemplate().caption, 20s);
    const auto frame = windows.Frame(dialog);
    const auto client = windows.ClientArea(dialog);
    ASSERT_TRUE(frame && client);
    const auto place = drive::PlaceBeside(*frame, *client, kTargetWidthPx, kTargetHeightPx,
                                          {0, 0, kScreenWidthPx, kScreenHeightPx});
    ASSERT_TRUE(place);
    std::vector<std::string> argv = {
        PIXHOUND_TARGET_PATH,
        "--size",
        std::to_string(kTargetWidthPx) + "x" + std::to_string(kTargetHeightPx),
        "--position",
        std::to_string(place->x) + "," + std::to_string(place->y),
        "--record",
        recordFile.string()};
    for (const ShownPicture& shown : pictures) {
        argv.push_back((kPixhound.parent_path() / shown.taskFolder / shown.file).string() + "@" +
                       std::to_string(shown.x) + "," + std::to_string(shown.y));
    }
    Launch(argv, target);
}

std::vector<std::string> DialogBesideTarget::LogMessages(const char* file) const {
    return support::ReadFileMessages(os::Utf8FromPath(m_folder.Path() / file));
}

std::string DialogBesideTarget::Stderr() const {
    std::ifstream in(m_folder.Path() / kStderrFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<ShownPicture>& DialogBesideTarget::SamplePictures() {
    // Slots 1 and 2 of task one, and slot 1 of task two, which has the same
    // file name in another folder.
    static const std::vector<ShownPicture> pictures = {
        {"pictures1", "图1.bmp", 64, 48},
        {"pictures1", "图2.bmp", 300, 200},
        {"pictures2", "图1.bmp", 180, 240},
    };
    return pictures;
}

}  // namespace e2e
