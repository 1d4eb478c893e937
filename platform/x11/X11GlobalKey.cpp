#include "platform/x11/X11GlobalKey.h"

#include <poll.h>

#include <array>
#include <cerrno>
#include <set>

#include "platform/x11/xcb/KeyboardMapping.h"

namespace platform::x11 {

X11GlobalKey::X11GlobalKey(std::unique_ptr<XcbConnection> connection)
    : m_connection(std::move(connection)) {}

X11GlobalKey::~X11GlobalKey() {
    Release();
}

bool X11GlobalKey::Take(int number, std::function<void()> onPress) {
    Release();
    if (!m_connection || m_stop.Descriptor() < 0) return false;
    const xcb_keycode_t keycode =
        KeycodeOf(*m_connection, kF1Keysym + static_cast<xcb_keysym_t>(number - 1));
    if (keycode == 0) return false;
    // Deliberate: the key works whatever the lock keys' state (each
    // combination of NumLock and CapsLock is a grab of its own) and only
    // alone: with Shift, Ctrl or Alt it stays the focused program's, as on
    // Windows.
    const std::uint16_t numLock = NumLockMask(*m_connection);
    const std::set<std::uint16_t> modifierSets = {
        0, numLock, XCB_MOD_MASK_LOCK, static_cast<std::uint16_t>(numLock | XCB_MOD_MASK_LOCK)};
    for (const std::uint16_t modifiers : modifierSets) {
        KeyGrab grab(*m_connection, keycode, modifiers);
        if (!grab.Held()) {
            m_grabs.clear();
            return false;
        }
        m_grabs.push_back(std::move(grab));
    }
    m_watcher =
        std::thread([this, keycode, onPress = std::move(onPress)] { Watch(keycode, onPress); });
    return true;
}

void X11GlobalKey::Release() {
    if (m_watcher.joinable()) {
        m_stop.Raise();
        m_watcher.join();
        m_stop.Clear();
    }
    m_grabs.clear();
}

// Only this thread reads the connection while the key is taken; Take and
// Release use it before the thread starts and after it has ended.
void X11GlobalKey::Watch(xcb_keycode_t keycode, const std::function<void()>& onPress) {
    xcb_connection_t* connection = m_connection->Get();
    std::array<pollfd, 2> waits = {pollfd{xcb_get_file_descriptor(connection), POLLIN, 0},
                                   pollfd{m_stop.Descriptor(), POLLIN, 0}};
    for (;;) {
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            if ((event->response_type & 0x7F) != XCB_KEY_PRESS) continue;
            if (reinterpret_cast<const xcb_key_press_event_t*>(event.get())->detail == keycode) {
                onPress();
            }
        }
        // A lost server leaves nothing to watch; the program hears of it
        // through its own connection.
        if (xcb_connection_has_error(connection) != 0) return;
        if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) return;
        if (waits[1].revents != 0) return;
    }
}

}  // namespace platform::x11
