/*
 * Checks how the desktop class judges from two environment variables whether only X11 programs can
 * be reached. Each case sets or removes both variables for its duration, builds a desktop without
 * a connection and compares its answer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "platform/x11/X11Desktop.h"

namespace {

// Sets an environment variable, or removes it, for the object's lifetime.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        // The old value is copied into a string because the pointer from getenv may no longer hold
        // after setenv or unsetenv.
        if (const char* previous = std::getenv(name)) m_previous = previous;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (m_previous) {
            setenv(m_name, m_previous->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* m_name;
    std::optional<std::string> m_previous;
};

struct Session {
    const char* sessionType;     // XDG_SESSION_TYPE; null: unset
    const char* waylandDisplay;  // WAYLAND_DISPLAY; null: unset
    bool onlyX11;
};

void PrintTo(const Session& s, std::ostream* out) {
    *out << "XDG_SESSION_TYPE=" << (s.sessionType ? s.sessionType : "(unset)")
         << " WAYLAND_DISPLAY=" << (s.waylandDisplay ? s.waylandDisplay : "(unset)");
}

class SessionEnvironment : public testing::TestWithParam<Session> {};

// The environment alone decides: no X server is needed, or asked.
TEST_P(SessionEnvironment, WaylandSessionsReachOnlyX11Programs) {
    // Both variables are in place before the desktop is built, and are restored after it is
    // destroyed.
    const ScopedVariable type("XDG_SESSION_TYPE", GetParam().sessionType);
    const ScopedVariable display("WAYLAND_DISPLAY", GetParam().waylandDisplay);
    platform::x11::X11Desktop desktop(nullptr);
    EXPECT_EQ(desktop.OnlyX11ProgramsReachable(), GetParam().onlyX11);
}

// Either variable is enough: x11 with wayland-1 still gives true. An empty display name counts as
// none, and a type that merely resembles wayland doesn't match.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionEnvironment,
    testing::Values(Session{nullptr, nullptr, false}, Session{"x11", nullptr, false},
                    Session{"tty", "", false}, Session{"wayland", nullptr, true},
                    Session{nullptr, "wayland-0", true}, Session{"x11", "wayland-1", true},
                    Session{"wayland", "wayland-0", true}, Session{"Wayland-ish", nullptr, false}));

}  // namespace
