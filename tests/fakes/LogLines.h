#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/LogLines.h"

// The tests read the logs with the product's own reader.
using support::BoxMessages;
using support::FileMessages;

// The seven debug-log messages of a bind: the window the engine reported,
// the window whose client area was measured, and that area's edges.
std::vector<std::string> BindDebugLines(std::int64_t engineWindow, std::int64_t measuredWindow,
                                        int right, int bottom);
