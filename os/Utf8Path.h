#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace os {

// Names travel through pixhound as UTF-8 text; a path holds them in the
// system's own form. Both conversions go by UTF-8 whatever the locale says,
// and on POSIX they leave the bytes as they are.
inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// `name` inside `folder`, as std::filesystem::path joins them.
inline std::string JoinUtf8Path(std::string_view folder, std::string_view name) {
    return Utf8FromPath(PathFromUtf8(folder) / PathFromUtf8(name));
}

}  // namespace os
