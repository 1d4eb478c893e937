// The X server dies under a running pixhound, as when the session ends or
// the server crashes: pixhound ends within two seconds, with one line on
// stderr and a failure status, and every line it had logged is whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/LogLines.h"
#include "support/LogText.h"
#include "tests/e2e/DialogBesideTarget.h"
#include "tests/x11/support/DisplayFixture.h"
#include "tools/pixhound-drive/DriveError.h"

namespace {

using namespace std::chrono_literals;

class ServerLossTest : public e2e::DialogBesideTarget {
protected:
    // For a run's `whileRunning`: the server goes, and pixhound is given two
    // seconds to end.
    std::function<void()> KillServer() {
        return [this] {
            m_display->KillServer();
            m_status = m_pixhound->WaitForExit(2s);
        };
    }

    void ExpectEndedWithOneLineAndWholeLogs() {
        ASSERT_TRUE(m_status.has_value()) << "pixhound still ran 2 s after the X server died";
        EXPECT_NE(*m_status, 0);
        const std::string err = Stderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(err.ends_with("\n")) << err;
        for (const char* file : {support::kRunLogFile, support::kDebugLogFile}) {
            ExpectWholeLines(file);
        }
    }

    // Every byte of the file belongs to a whole line of the writers' form:
    // GBK text ending in CR LF.
    void ExpectWholeLines(const char* file) {
        std::ifstream in(m_folder.Path() / std::filesystem::u8path(file), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty()) << file;
        EXPECT_TRUE(bytes.ends_with("\r\n")) << file << " ends inside a line";
        EXPECT_NO_THROW(support::FileMessages(bytes)) << file;
    }

    std::optional<int> m_status;
};

TEST_P(ServerLossTest, DuringAScanRun) {
    drive::ScriptedSession session(Files());
    session.BindTarget();
    // The driver's own connection breaks with the server, so the Stop after
    // the loss cannot be clicked.
    EXPECT_THROW(session.ScanRun(1, 2, KillServer()), drive::DriveError);
    ExpectEndedWithOneLineAndWholeLogs();
}

TEST_P(ServerLossTest, DuringAClickRun) {
    drive::ScriptedSession session(Files());
    session.BindTarget();
    EXPECT_THROW(session.CalibratedClickRun(2, KillServer()), drive::DriveError);
    ExpectEndedWithOneLineAndWholeLogs();
}

INSTANTIATE_TEST_SUITE_P(X11, ServerLossTest, ::testing::Bool(), x11test::WindowManagerCaseName);

}  // namespace
