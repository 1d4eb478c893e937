#include "platform/x11/X11GlobalKey.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/x11/KeyGrab.h"
#include "platform/x11/xcb/KeyboardMapping.h"
#include "tests/pxengine/TestImages.h"
#include "tests/x11/support/DisplayFixture.h"
#include "tests/x11/support/XTestInput.h"

namespace {

using platform::x11::KeyGrab;
using platform::x11::X11GlobalKey;
using platform::x11::XcbConnection;

constexpr int kF8 = 8;
constexpr xcb_keysym_t kF8Keysym = platform::x11::kF1Keysym + kF8 - 1;
constexpr xcb_keysym_t kCapsLockKeysym = 0xFFE5;

// Waits for work of another thread to arrive; false after the time-out.
bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class X11GlobalKeyTest : public x11test::DisplayTest<::testing::Test> {
protected:
    void SetUpOnDisplay() override {
        keyboard = x11test::XTestInput::Open(m_display->Name());
        ASSERT_NE(keyboard, nullptr);
        // Another program's window has the focus, as when a run clicks in it.
        window = x11test::TestWindow::Open(m_display->Name(), 100, 80, pxtest::Noise(120, 90, 3));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(keyboard->Focus(window->Id()));
        other = XcbConnection::Open(m_display->Name().c_str());
        ASSERT_NE(other, nullptr);
        keycode = platform::x11::KeycodeOf(*other, kF8Keysym);
        ASSERT_NE(keycode, 0);
        numLock = platform::x11::NumLockMask(*other);
        key = std::make_unique<X11GlobalKey>(XcbConnection::Open(m_display->Name().c_str()));
    }

    bool TakeF8() {
        return key->Take(kF8, [this] { ++presses; });
    }
    // The modifier sets the key is taken with.
    std::vector<std::uint16_t> LockStates() const {
        return {0, numLock, XCB_MOD_MASK_LOCK,
                static_cast<std::uint16_t>(numLock | XCB_MOD_MASK_LOCK)};
    }

    std::unique_ptr<x11test::XTestInput> keyboard;
    std::unique_ptr<x11test::TestWindow> window;
    // A second client, as another program on the display.
    std::unique_ptr<XcbConnection> other;
    xcb_keycode_t keycode = 0;
    std::uint16_t numLock = 0;
    std::unique_ptr<X11GlobalKey> key;
    std::atomic<int> presses{0};
};

TEST_F(X11GlobalKeyTest, PressesArriveWhateverTheLockKeysAndAnotherWindowHasTheFocus) {
    // NumLock's modifier is found in the mapping; Xvfb's default puts it on
    // Mod2, which a wrong guess could not tell from the mapping's answer.
    ASSERT_NE(numLock, 0) << "the keyboard has no NumLock modifier";
    ASSERT_TRUE(TakeF8());
    for (const std::uint16_t locks : LockStates()) {
        SCOPED_TRACE(testing::Message() << "locks 0x" << std::hex << locks);
        if ((keyboard->Modifiers() & numLock) != (locks & numLock)) {
            ASSERT_TRUE(keyboard->TypeKey(platform::x11::kNumLockKeysym));
        }
        if ((keyboard->Modifiers() & XCB_MOD_MASK_LOCK) != (locks & XCB_MOD_MASK_LOCK)) {
            ASSERT_TRUE(keyboard->TypeKey(kCapsLockKeysym));
        }
        ASSERT_EQ(keyboard->Modifiers() & (numLock | XCB_MOD_MASK_LOCK), locks);
        ASSERT_EQ(keyboard->Focused(), window->Id());
        const int before = presses;
        ASSERT_TRUE(keyboard->TypeKey(kF8Keysym));
        EXPECT_TRUE(Eventually([&] { return presses == before + 1; }))
            << presses - before << " presses reported";
    }
    // The locks as the next test expects them: off.
    if (keyboard->Modifiers() & numLock) keyboard->TypeKey(platform::x11::kNumLockKeysym);
    if (keyboard->Modifiers() & XCB_MOD_MASK_LOCK) keyboard->TypeKey(kCapsLockKeysym);
}

// The key is held with every lock state while taken, and by nobody once
// given back: another client can grab none of them, then each.
TEST_F(X11GlobalKeyTest, TheKeyIsHeldWithEveryLockStateUntilReleased) {
    ASSERT_TRUE(TakeF8());
    for (const std::uint16_t locks : LockStates()) {
        EXPECT_FALSE(KeyGrab(*other, keycode, locks).Held()) << "locks " << locks;
    }
    key->Release();
    for (const std::uint16_t locks : LockStates()) {
        EXPECT_TRUE(KeyGrab(*other, keycode, locks).Held()) << "locks " << locks;
    }
}

// Another client holds the key with one lock state: nothing is taken, and
// the grabs made before the refused one are given back.
TEST_F(X11GlobalKeyTest, AKeyAnotherClientHoldsIsNotTakenAndNothingIsKept) {
    for (const std::uint16_t held : LockStates()) {
        SCOPED_TRACE(testing::Message() << "held with locks " << held);
        {
            const KeyGrab grab(*other, keycode, held);
            ASSERT_TRUE(grab.Held());
            EXPECT_FALSE(TakeF8());
        }
        for (const std::uint16_t locks : LockStates()) {
            EXPECT_TRUE(KeyGrab(*other, keycode, locks).Held()) << "locks " << locks << " kept";
        }
    }
    EXPECT_TRUE(TakeF8()) << "the key once free again";
}

TEST(X11GlobalKey, WithoutAConnectionTakesNoKey) {
    X11GlobalKey key(nullptr);
    EXPECT_FALSE(key.Take(kF8, [] {}));
    key.Release();
}

}  // namespace
