#include "tests/support/ScopedTimeZone.h"

#include <cstdlib>
#include <ctime>

namespace {

// The test helpers' one seam: the Windows C library names its environment
// calls differently, and setting a variable empty there removes it.
void SetTz(const char* rule) {
#if defined(_WIN32)
    _putenv_s("TZ", rule ? rule : "");
    _tzset();
#else
    if (rule) {
        setenv("TZ", rule, 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
#endif
}

}  // namespace

ScopedTimeZone::ScopedTimeZone(const char* rule) {
    if (const char* previous = std::getenv("TZ")) m_previous = previous;
    SetTz(rule);
}

ScopedTimeZone::~ScopedTimeZone() {
    SetTz(m_previous ? m_previous->c_str() : nullptr);
}
