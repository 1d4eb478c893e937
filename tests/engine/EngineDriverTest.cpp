#include "engine/EngineDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/fakes/FakeEngine.h"

namespace {

using pxengine::DispatchId;
using namespace std::chrono_literals;

class EngineDriverTest : public testing::Test {
protected:
    ~EngineDriverTest() override { driver.ReleaseDispatch(); }
    EngineDriver driver;
};

TEST_F(EngineDriverTest, EmptyDriverGivesTheCallersDefaults) {
    int x = 7;
    int y = 8;
    EXPECT_EQ(driver.FindImageInRect(0, 0, 10, 10, "图1.bmp", "000000", 0.7, 0, x, y), -1);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(driver.WindowAtPointer(), 0);
    EXPECT_EQ(driver.SetPictureFolder("/p"), 0);
    EXPECT_EQ(driver.MovePointerIntoBox(1, 2, 25, 25), "");
}

TEST_F(EngineDriverTest, CallsAfterReleaseReachNoEngine) {
    auto engine = std::make_unique<FakeEngine>();
    engine->SetWindowAtPointer(42);
    const auto journal = engine->journal();
    driver.CreateDispatch(std::move(engine));
    EXPECT_EQ(driver.WindowAtPointer(), 42);

    driver.ReleaseDispatch();
    EXPECT_TRUE(journal->destroyed);
    EXPECT_EQ(driver.WindowAtPointer(), 0);
    driver.ClickLeft();
    driver.ReleaseDispatch();
    EXPECT_EQ(journal->Calls().size(), 1u);
}

TEST_F(EngineDriverTest, EngineFaultCountsAsNoResult) {
    auto engine = std::make_unique<FakeEngine>();
    engine->SetHit("图1.bmp", 3, 4);
    engine->SetFailing(true);
    driver.CreateDispatch(std::move(engine));
    int x = 0;
    int y = 0;
    EXPECT_EQ(driver.FindImageInRect(0, 0, 10, 10, "图1.bmp", "000000", 0.7, 0, x, y), -1);
    EXPECT_EQ(driver.ClickLeft(), 0);
}

// A release while a worker is inside a long search must wait for the search
// to finish, and the engine must not be destroyed under it.
TEST_F(EngineDriverTest, ReleaseWaitsForCallInFlight) {
    auto engine = std::make_unique<FakeEngine>();
    std::atomic<bool> inSearch{false};
    std::atomic<bool> finishSearch{false};
    engine->SetSearchHook([&] {
        inSearch = true;
        while (!finishSearch) std::this_thread::sleep_for(1ms);
    });
    const auto journal = engine->journal();
    driver.CreateDispatch(std::move(engine));

    std::thread worker([&] {
        int x = 0;
        int y = 0;
        driver.FindImageInRect(0, 0, 10, 10, "图1.bmp", "000000", 0.7, 0, x, y);
    });
    while (!inSearch) std::this_thread::sleep_for(1ms);

    std::atomic<bool> released{false};
    std::thread releaser([&] {
        driver.ReleaseDispatch();
        released = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(released);
    EXPECT_FALSE(journal->destroyed);

    finishSearch = true;
    worker.join();
    releaser.join();
    EXPECT_TRUE(released);
    EXPECT_TRUE(journal->destroyed);
}

}  // namespace
