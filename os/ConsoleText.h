#pragma once

#include <cstdio>
#include <string>

namespace os {

// Writes UTF-8 text for the user to `stream` so that it reads as written: a
// Windows console is given the text as UTF-16, whatever its code page (936
// on a Chinese system, which would show UTF-8 bytes as other characters);
// a pipe, a file or a POSIX terminal is given the UTF-8 bytes.
void WriteText(std::FILE* stream, const std::string& utf8);

}  // namespace os
