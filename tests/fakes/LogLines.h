#pragma once

#include <string>
#include <vector>

// The messages of a log file's lines, in file order, decoded from GBK and
// with the "[stamp]  " prefix and the CR LF removed.
std::vector<std::string> FileMessages(const std::string& gbkFile);

// The messages of the log box's lines, top first, with "[stamp]：" removed.
std::vector<std::string> BoxMessages(const std::string& boxText);
