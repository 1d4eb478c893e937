/*
 * Checks a system-wide function key through real key presses and through a rival holder on another
 * thread. Registration is exclusive, so whether the rival can register shows whether the key is
 * taken, and the reverse.
 */
#include "platform/win32/Win32GlobalKey.h"

#include <gtest/gtest.h>

#include <atomic>

#include "tests/win32/ActiveWindow.h"
#include "tests/win32/HotKeyHolder.h"
#include "tests/win32/PumpUntil.h"
#include "tests/win32/SendKey.h"

namespace {

using platform::win32::Win32GlobalKey;
using win32test::ActiveOtherWindow;
using win32test::HotKeyHolder;
using win32test::PumpUntil;
using win32test::TapKey;

// Take counts function keys by number, while SendInput and the rival holder use virtual key codes
// such as VK_F8.
constexpr int kF8 = 8;

TEST(Win32GlobalKey, PressesArriveOnTheTakingThreadWhileAnotherWindowIsActive) {
    const os::win32::OwnedWindow other = ActiveOtherWindow();
    ASSERT_TRUE(other);
    ASSERT_EQ(GetForegroundWindow(), other.get());
    Win32GlobalKey key;
    std::atomic<int> presses{0};
    std::atomic<DWORD> pressThread{0};
    ASSERT_TRUE(key.Take(kF8, [&] {
        pressThread = GetCurrentThreadId();
        ++presses;
    }));
    // Each press is awaited before the next is sent, so the count must read 1 and then 2.
    for (int press = 1; press <= 2; ++press) {
        ASSERT_TRUE(TapKey(VK_F8));
        EXPECT_TRUE(PumpUntil([&] { return presses == press; })) << presses << " presses";
    }
    EXPECT_EQ(pressThread, GetCurrentThreadId());
    EXPECT_EQ(GetForegroundWindow(), other.get());
}

// While taken, the key is nobody else's; once given back, it is free.
TEST(Win32GlobalKey, TheKeyIsHeldUntilReleased) {
    Win32GlobalKey key;
    ASSERT_TRUE(key.Take(kF8, [] {}));
    {
        // The block ends this holder before the next one asks for the same key.
        HotKeyHolder other(VK_F8);
        EXPECT_FALSE(other.Registered());
    }
    key.Release();
    HotKeyHolder other(VK_F8);
    EXPECT_TRUE(other.Registered());
}

TEST(Win32GlobalKey, AKeyAnotherHolderHasIsNotTakenAndAnotherKeyIs) {
    Win32GlobalKey key;
    {
        HotKeyHolder other(VK_F8);
        ASSERT_TRUE(other.Registered());
        EXPECT_FALSE(key.Take(kF8, [] {}));
        // A refused key must not stop the same object from taking another.
        EXPECT_TRUE(key.Take(kF8 + 1, [] {}));
    }
    // The holder's destructor joins its thread after unregistering, so F8 is free by now.
    EXPECT_TRUE(key.Take(kF8, [] {})) << "the key once free again";
}

}  // namespace
