#pragma once

namespace os {

// While it lives, what the process writes to stderr goes nowhere: for calls
// into a library that reports its failures there, when the caller tells the
// same failure once, in its own words. Not for threads: the whole process's
// stderr is quiet.
class QuietErrors {
public:
    QuietErrors();
    ~QuietErrors();
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    // stderr's own descriptor, put back at the end; -1 when it could not be
    // kept aside, and stderr was left as it was.
    int m_kept;
};

}  // namespace os
