/*
 * Drives EngineDriver against two kinds of engine: a recording fake, whose journal shows which
 * calls got through and with which text arguments, and a PixEngine over a fake screen. A test
 * hands its engine to CreateDispatch, calls the driver and compares the answer with what the
 * engine was set up to give. The journal is shared, so it can still be read after ReleaseDispatch
 * has destroyed the engine. Refusals, misses and faults must all come back as plain failure
 * values, with the caller's x and y left alone.
 */
#include "engine/EngineDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pxengine/PixEngine.h"
#include "tests/fakes/FakeEngine.h"
#include "tests/fakes/FakeScreenBackend.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/CaseName.h"
#include "tests/pxengine/TestImages.h"

namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

class EngineDriverTest : public testing::Test {
protected:
    // Also runs after tests that released the driver themselves, so a second ReleaseDispatch has
    // to do no harm.
    ~EngineDriverTest() override { driver.ReleaseDispatch(); }
    // A recording engine in the driver; its journal stays readable.
    std::shared_ptr<FakeEngine::Journal> ConnectFake(FakeEngine** fake = nullptr) {
        auto engine = std::make_unique<FakeEngine>();
        // The raw pointer and the journal are taken before the move, since CreateDispatch takes
        // the engine over. The pointer is good only until the driver releases the engine; the
        // journal outlives it.
        if (fake) *fake = engine.get();
        auto journal = engine->journal();
        driver.CreateDispatch(std::move(engine));
        return journal;
    }

    EngineDriver driver;
};

// No CreateDispatch here: a search gives -1, the other int calls 0, the string call an empty
// string and the picture check no value.
TEST_F(EngineDriverTest, EmptyDriverGivesTheCallersDefaults) {
    int x = 7;
    int y = 8;
    EXPECT_EQ(driver.FindImageInRect(0, 0, 10, 10, "图1.bmp", "000000", 0.7, 0, x, y), -1);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(driver.WindowAtPointer(), 0);
    EXPECT_EQ(driver.SetPictureFolder("/p"), 0);
    EXPECT_EQ(driver.MovePointerIntoBox(1, 2, 25, 25), "");
    EXPECT_EQ(driver.AttachWindow(42, "normal", "windows", "windows", 0), 0);
    EXPECT_EQ(driver.MovePointerTo(1, 2), 0);
    EXPECT_EQ(driver.ClickLeft(), 0);
    EXPECT_EQ(driver.ReleaseWindow(), 0);
    EXPECT_FALSE(driver.CheckPicture(0, 0, 10, 10, "图1.bmp"));
}

TEST_F(EngineDriverTest, PictureCheckGivesTheEnginesAnswerOrNothing) {
    FakeEngine* fake = nullptr;
    ConnectFake(&fake);
    fake->SetInspection("图3.bmp", pxengine::EngineFailure::PictureUnreadable);
    fake->SetInspection("图4.bmp", pxengine::DominantColour{0xFFFFFF, 83, 100, 0.83});
    fake->SetPlaces("图4.bmp", {5});
    const auto unreadable = driver.CheckPicture(0, 0, 10, 10, "图3.bmp");
    // The answer has layers: the optional is empty when the engine gave nothing, the result inside
    // tells whether the check itself worked, and its picture part can fail on its own. A picture
    // that cannot be read is thus a check that succeeded with a failed picture part.
    ASSERT_TRUE(unreadable && unreadable->Ok());
    EXPECT_EQ((*unreadable)->picture.Failure(), pxengine::EngineFailure::PictureUnreadable);
    const auto plain = driver.CheckPicture(0, 0, 10, 10, "图4.bmp");
    ASSERT_TRUE(plain && plain->Ok() && (*plain)->picture.Ok());
    EXPECT_EQ((*plain)->picture->colourPx, 83);
    EXPECT_EQ((*plain)->places, pxengine::PlaceCount{5});
    // The same check has just succeeded, so only the fault can explain the empty optional.
    fake->SetFailing(true);
    EXPECT_FALSE(driver.CheckPicture(0, 0, 10, 10, "图4.bmp")) << "an engine fault tells nothing";
}

struct SearchCase {
    std::string name;
    std::string delta;
    // Only 0 is let through to the engine; the rows with 1 and -1 expect a refusal.
    int direction;
    // The delta the engine receives, as "RRGGBB"; empty when the driver
    // refuses the search before the engine.
    std::string engineDelta;
};

// GoogleTest finds this overload by argument type and prints the case with it when a test fails,
// in place of raw bytes.
void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << "FindImageInRect(delta \"" << c.delta << "\", direction " << c.direction << ")";
}

class SearchArguments : public EngineDriverTest, public testing::WithParamInterface<SearchCase> {};

// Each row runs through the int search and, where it can be expressed, the typed one. An empty
// engineDelta selects the refusal branch, which also checks that the journal saw no search.
TEST_P(SearchArguments, OnlyAWellFormedDeltaAndDirectionZeroReachTheEngine) {
    const SearchCase& c = GetParam();
    FakeEngine* fake = nullptr;
    const auto journal = ConnectFake(&fake);
    // The hit is set up for refused rows too: had such a search reached the engine, x and y would
    // turn into 12 and -3 and give it away.
    fake->SetHit("图1.bmp", 12, -3, pxengine::HitScore{80, 96});
    int x = 7;
    int y = 8;
    const int result =
        driver.FindImageInRect(-1, 2, 300, 40, "图1.bmp", c.delta, 0.75, c.direction, x, y);
    const auto searches = journal->CallsOf(DispatchId::FindImageInRect);
    if (c.engineDelta.empty()) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 8);
        EXPECT_TRUE(searches.empty());
        // FindPicture takes no direction, so only the rows with a bad delta can be repeated
        // through it. There \"00000z\" must give BadRequest, again without an engine call.
        if (c.direction == 0) {
            const auto typed = driver.FindPicture(-1, 2, 300, 40, "图1.bmp", c.delta, 0.75);
            ASSERT_TRUE(typed);
            EXPECT_EQ(typed->Failure(), pxengine::EngineFailure::BadRequest);
            EXPECT_TRUE(journal->CallsOf(DispatchId::FindImageInRect).empty());
        }
        return;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, -3);
    // Must stop the test on failure, because the next check reads searches[0].
    ASSERT_EQ(searches.size(), 1u);
    // The journal holds the arguments as text. The delta arrives in upper case, \"0a0B0c\" as
    // \"0A0B0C\", and the direction is not passed on at all.
    EXPECT_EQ(searches[0].args,
              (Strings{"-1", "2", "300", "40", "图1.bmp", c.engineDelta, "0.75"}));
    // The typed search hands the hit over whole.
    const auto typed = driver.FindPicture(-1, 2, 300, 40, "图1.bmp", c.delta, 0.75);
    ASSERT_TRUE(typed && typed->Ok());
    EXPECT_EQ(typed->Value(),
              (pxengine::PictureHit{12, -3, pxengine::HitScore{80, 96}, 40, 30, 0.75}));
}

// \"-00001\" has the right length and \"0000000\" only valid digits, so the driver has to check
// both the length and each character; a lenient number parser would accept either.
INSTANTIATE_TEST_SUITE_P(Cases, SearchArguments,
                         testing::Values(SearchCase{"Exact", "000000", 0, "000000"},
                                         SearchCase{"EitherCase", "0a0B0c", 0, "0A0B0C"},
                                         SearchCase{"NotHex", "00000z", 0, ""},
                                         SearchCase{"SevenDigits", "0000000", 0, ""},
                                         SearchCase{"Empty", "", 0, ""},
                                         SearchCase{"SignedHex", "-00001", 0, ""},
                                         SearchCase{"DirectionOne", "000000", 1, ""},
                                         SearchCase{"DirectionMinusOne", "000000", -1, ""}),
                         pxtest::CaseName());

// The fake has no hit for this picture, so here the -1 comes from a search that an engine did
// answer, unlike the one on an empty driver.
TEST_F(EngineDriverTest, MissLeavesTheCornerUntouched) {
    ConnectFake();
    int x = 7;
    int y = 8;
    EXPECT_EQ(driver.FindImageInRect(0, 0, 10, 10, "图2.bmp", "000000", 0.7, 0, x, y), -1);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

// The result also sets the expected number of engine calls: 1 means attached with one journal
// entry, 0 means refused with none.
struct ModeCase {
    std::string name;
    std::string display;
    std::string mouse;
    std::string keypad;
    int mode;
    int result;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << "AttachWindow(\"" << c.display << "\", \"" << c.mouse << "\", \"" << c.keypad << "\", "
         << c.mode << ")";
}

class AttachModes : public EngineDriverTest, public testing::WithParamInterface<ModeCase> {};

// The modes are checked in the driver and go no further: an accepted call leaves just the window
// id, \"4242\", in the journal.
TEST_P(AttachModes, OnlyTheModesTheToolUsesReachTheEngine) {
    const ModeCase& c = GetParam();
    const auto journal = ConnectFake();
    EXPECT_EQ(driver.AttachWindow(4242, c.display, c.mouse, c.keypad, c.mode), c.result);
    const auto attaches = journal->CallsOf(DispatchId::AttachWindow);
    EXPECT_EQ(attaches.size(), c.result == 1 ? 1u : 0u);
    if (!attaches.empty()) {
        EXPECT_EQ(attaches[0].args, Strings{"4242"});
    }
}

// Each row after the first changes one argument of the accepted set, so a 0 can be put down to
// that argument. The last row shows that the comparison heeds upper and lower case.
INSTANTIATE_TEST_SUITE_P(
    Modes, AttachModes,
    testing::Values(ModeCase{"ToolModes", "normal", "windows", "windows", 0, 1},
                    ModeCase{"OtherDisplay", "gdi", "windows", "windows", 0, 0},
                    ModeCase{"OtherMouse", "normal", "normal", "windows", 0, 0},
                    ModeCase{"OtherKeypad", "normal", "windows", "normal", 0, 0},
                    ModeCase{"OtherMode", "normal", "windows", "windows", 1, 0},
                    ModeCase{"CaseDiffers", "Normal", "windows", "windows", 0, 0}),
    pxtest::CaseName());

// A window id is 32 bits that the tool keeps in an int: one with the top bit
// set reads as negative there and must reach the engine as the same id.
TEST_F(EngineDriverTest, WindowIdsTravelAsTheirThirtyTwoBits) {
    FakeEngine* fake = nullptr;
    const auto journal = ConnectFake(&fake);
    EXPECT_EQ(driver.WindowAtPointer(), 0) << "no window under the pointer";
    // 0x8000002A is 2147483690 unsigned; less 4294967296 that is -2147483606, the int expected
    // below. The journal must then show 2147483690 again.
    fake->SetWindowAtPointer(0x8000002Au);
    const int window = driver.WindowAtPointer();
    EXPECT_EQ(window, -2147483606);
    EXPECT_EQ(driver.AttachWindow(window, "normal", "windows", "windows", 0), 1);
    EXPECT_EQ(journal->CallsOf(DispatchId::AttachWindow).at(0).args, Strings{"2147483690"});
}

// Whatever reason the engine gives, the int surface shows the old failure:
// 0, or -1 for a search.
TEST_F(EngineDriverTest, EveryFailureReasonReadsAsTheOldFailure) {
    auto backend = std::make_unique<pxtest::FakeScreenBackend>(pxtest::Noise(40, 30, 3));
    // Taken before the move so that the test can still steer the screen; it stays valid while the
    // driver holds the engine that owns the backend.
    pxtest::FakeScreenBackend& screen = *backend;
    driver.CreateDispatch(std::make_unique<pxengine::PixEngine>(std::move(backend), 1u));
    int x = 7;
    int y = 8;
    // Setting a folder succeeds even when it does not exist; the lack shows only once a picture is
    // searched for.
    EXPECT_EQ(driver.SetPictureFolder("/nonexistent"), 1);
    EXPECT_EQ(driver.FindImageInRect(0, 0, 40, 30, "a.bmp", "000000", 0.7, 0, x, y), -1)
        << "missing picture";
    EXPECT_EQ(driver.FindImageInRect(0, 0, 40, 30, "a.bmp", "000000", 1.5, 0, x, y), -1)
        << "share outside (0, 1]";
    EXPECT_EQ(x, 7);
    EXPECT_EQ(driver.WindowAtPointer(), 0) << "nothing under the pointer";
    EXPECT_EQ(driver.AttachWindow(99, "normal", "windows", "windows", 0), 0) << "no such window";
    // The same move succeeds first, so the 0 after failInput is set comes from the refused input.
    EXPECT_EQ(driver.MovePointerTo(1, 2), 1);
    screen.failInput = true;
    EXPECT_EQ(driver.MovePointerTo(1, 2), 0) << "input refused";
    EXPECT_EQ(driver.ClickLeft(), 0);
    EXPECT_EQ(driver.MovePointerIntoBox(1, 2, 25, 25), "");
    // Releasing succeeds although the attach above failed and input is still refused.
    EXPECT_EQ(driver.ReleaseWindow(), 1);
}

// Where FindImageInRect gives -1, the typed search says why: the scan tells
// a picture it cannot use from one that is not on screen. With no engine it
// says nothing.
TEST_F(EngineDriverTest, TypedSearchSaysWhyNothingWasFound) {
    pxtest::TempFolder folder;
    // The file exists and starts with the BMP signature, but four bytes cannot hold a header, so
    // it is unreadable rather than missing.
    folder.Write("bad.bmp", {'B', 'M', 0, 0});
    driver.CreateDispatch(std::make_unique<pxengine::PixEngine>(
        std::make_unique<pxtest::FakeScreenBackend>(pxtest::Noise(40, 30, 3)), 1u));
    driver.SetPictureFolder(folder.Path().string());
    const struct {
        const char* file;
        std::optional<pxengine::EngineFailure> failure;
    } cases[] = {
        {"absent.bmp", pxengine::EngineFailure::PictureMissing},
        {"bad.bmp", pxengine::EngineFailure::PictureUnreadable},
    };
    for (const auto& c : cases) {
        const auto search = driver.FindPicture(0, 0, 40, 30, c.file, "000000", 0.7);
        ASSERT_TRUE(search) << c.file;
        EXPECT_EQ(search->Failure(), c.failure) << c.file;
    }
    // A valid picture with other noise than the screen's: it can be read, so the search runs and
    // ends in NotFound.
    folder.Write("elsewhere.bmp", pxtest::WriteBmp(pxtest::Noise(5, 5, 9), {}));
    const auto elsewhere = driver.FindPicture(0, 0, 40, 30, "elsewhere.bmp", "000000", 0.7);
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->Failure(), pxengine::EngineFailure::NotFound);

    // \"bad.bmp\" gave PictureUnreadable a moment ago; without an engine the same search gives an
    // empty optional, not a failure reason.
    driver.ReleaseDispatch();
    EXPECT_FALSE(driver.FindPicture(0, 0, 40, 30, "bad.bmp", "000000", 0.7));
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
    // The one call is the WindowAtPointer before the release; the later query, click and second
    // release add nothing.
    EXPECT_EQ(journal->Calls().size(), 1u);
}

TEST_F(EngineDriverTest, EngineFaultCountsAsNoResult) {
    auto engine = std::make_unique<FakeEngine>();
    // With a hit set up, the -1 below can only come from the fault.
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
    // Runs on the worker's thread inside the engine's search and holds it there until finishSearch
    // is set. It refers to this test's locals, so the threads must be joined before the test
    // returns.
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
    // Starts only after inSearch was seen, so a call is surely in flight when the release begins.
    std::thread releaser([&] {
        driver.ReleaseDispatch();
        released = true;
    });
    // Gives the releaser time to get into ReleaseDispatch. A slow machine cannot make a driver
    // that waits fail here, since the search ends only through finishSearch.
    std::this_thread::sleep_for(50ms);
    // These checks must not return early: destroying a std::thread that is still joinable
    // terminates the program.
    EXPECT_FALSE(released);
    EXPECT_FALSE(journal->destroyed);

    // Has to come before the joins, or the worker would never leave the hook and join would hang.
    finishSearch = true;
    worker.join();
    releaser.join();
    EXPECT_TRUE(released);
    EXPECT_TRUE(journal->destroyed);
}

}  // namespace
