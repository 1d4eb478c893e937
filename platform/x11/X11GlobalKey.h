// The stop key on an X server: passive grabs of one function key on the root
// window, for the key alone with each state of NumLock and CapsLock, so that
// with Shift, Ctrl or Alt it stays the focused program's. Taking fails when
// another client grabs the key or the keyboard lacks it. In a Wayland session
// the key reaches pixhound only while an X11 program has the focus.
#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/GlobalKey.h"
#include "platform/x11/KeyGrab.h"
#include "platform/x11/WakeSignal.h"
#include "platform/x11/xcb/XcbConnection.h"

namespace platform::x11 {

// The grabs live on a connection of their own, watched by a thread of its
// own: onPress is called on that thread. Without a connection no key can be
// taken.
class X11GlobalKey : public GlobalKey {
public:
    explicit X11GlobalKey(std::unique_ptr<XcbConnection> connection);
    ~X11GlobalKey() override;
    X11GlobalKey(const X11GlobalKey&) = delete;
    X11GlobalKey& operator=(const X11GlobalKey&) = delete;

    bool Take(int number, std::function<void()> onPress) override;
    void Release() override;

private:
    void Watch(xcb_keycode_t keycode, const std::function<void()>& onPress);

    std::unique_ptr<XcbConnection> m_connection;
    std::vector<KeyGrab> m_grabs;
    // Told to the watcher when it is to end.
    WakeSignal m_stop;
    std::thread m_watcher;
};

}  // namespace platform::x11
