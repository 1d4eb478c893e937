#pragma once

#include <optional>
#include <string>

// Sets the time zone the C library's local time follows (a TZ rule such as
// "CST-8", which both the POSIX and the Windows C library read without zone
// files) and puts the earlier one back when it goes.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* rule);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};
