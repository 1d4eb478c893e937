#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The messages of a log file's lines, in file order, decoded from GBK and
// with the "[stamp]  " prefix and the CR LF removed.
std::vector<std::string> FileMessages(const std::string& gbkFile);

// The messages of the log box's lines, top first, with "[stamp]：" removed.
std::vector<std::string> BoxMessages(const std::string& boxText);

// The seven debug-log messages of a bind: the window the engine reported,
// the window whose client area was measured, and that area's edges.
std::vector<std::string> BindDebugLines(std::int64_t engineWindow, std::int64_t measuredWindow,
                                        int right, int bottom);
