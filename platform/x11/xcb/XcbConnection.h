#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace platform::x11 {

struct FreeDeleter {
    void operator()(void* memory) const noexcept { std::free(memory); }
};

// Replies and errors are malloc'ed by xcb and must be freed by the caller.
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;
using XcbError = XcbReply<xcb_generic_error_t>;

// One connection to the X server and its default screen. Every request made
// through Await or Check is checked: a failure is recorded under the name of
// the call that failed and yields null or false, never an exit.
class XcbConnection {
public:
    // Null when the display cannot be opened. A null name means $DISPLAY.
    static std::unique_ptr<XcbConnection> Open(const char* displayName = nullptr);

    xcb_connection_t* Get() const { return m_connection.get(); }
    const xcb_screen_t& Screen() const { return *m_screen; }
    xcb_window_t Root() const { return m_screen->root; }

    // The reply to a request, or null after recording why there is none.
    template <typename Reply, typename Cookie>
    XcbReply<Reply> Await(Cookie cookie,
                          Reply* (*replyFunction)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                          std::string_view call) {
        xcb_generic_error_t* rawError = nullptr;
        XcbReply<Reply> reply(replyFunction(m_connection.get(), cookie, &rawError));
        XcbError error(rawError);
        if (!reply) {
            RecordXError(call, error.get());
        }
        return reply;
    }

    // Waits for a request sent with its _checked variant; false after
    // recording the failure.
    bool Check(xcb_void_cookie_t cookie, std::string_view call);

    // Records a failure found without the server's help.
    void RecordFailure(std::string_view call, std::string_view reason);

    // The last failure as "<call> failed: <reason>", empty while none.
    std::string LastError() const;

    struct Disconnect {
        void operator()(xcb_connection_t* connection) const noexcept { xcb_disconnect(connection); }
    };
    using ConnectionHandle = std::unique_ptr<xcb_connection_t, Disconnect>;

    // Only Open makes connections; the key keeps the constructor to it.
    class Key {
        friend class XcbConnection;
        Key() = default;
    };
    XcbConnection(Key, ConnectionHandle connection, const xcb_screen_t* screen);

private:
    void RecordXError(std::string_view call, const xcb_generic_error_t* error);
    void Record(std::string_view call, int kind, std::string_view reason);

    ConnectionHandle m_connection;
    const xcb_screen_t* m_screen;
    mutable std::mutex m_errorMutex;
    std::string m_lastError;
    // Each kind of failure but the lost connection reaches stderr once; a
    // window that has gone makes every later request about it fail the same
    // way.
    std::set<std::pair<std::string, int>> m_reported;
};

}  // namespace platform::x11
