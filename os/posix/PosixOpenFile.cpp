#include <cerrno>
#include <string>

#include "os/OpenFile.h"

namespace os {

File OpenFile(std::string_view utf8Name, FileMode mode, std::error_code& error) {
    // POSIX names are bytes, and pixhound's are UTF-8 already.
    const std::string name(utf8Name);
    const char* modeText = mode == FileMode::Read ? "rb" : mode == FileMode::Append ? "ab" : "wb";
    File file(std::fopen(name.c_str(), modeText));
    error = file ? std::error_code() : std::error_code(errno, std::generic_category());
    return file;
}

}  // namespace os
