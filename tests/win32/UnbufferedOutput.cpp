// Linked into every test program of the Windows build. Under Wine a test's
// output goes to a file, which the C run-time buffers whole: a program that
// died would leave an empty log and no clue. Unbuffered, the log holds
// everything printed up to the end.
#include <cstdio>

namespace {

const bool kUnbuffered = [] { return std::setvbuf(stdout, nullptr, _IONBF, 0) == 0; }();

}  // namespace
