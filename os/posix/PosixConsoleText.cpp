#include "os/ConsoleText.h"

namespace os {

// A POSIX terminal takes UTF-8 on any current system.
void WriteText(std::FILE* stream, const std::string& utf8) {
    std::fputs(utf8.c_str(), stream);
}

}  // namespace os
