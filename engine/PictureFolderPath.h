#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The folder texts of the three tasks, appended to the executable's
// directory. Each begins with a separator of its own, the system's: a
// backslash on Windows, a slash elsewhere. So the path has two in a row,
// which both systems read as one.
inline constexpr bool kBackslashPaths = std::filesystem::path::preferred_separator == L'\\';
inline constexpr std::string_view kTask1Folder = kBackslashPaths ? "\\pictures1" : "/pictures1";
inline constexpr std::string_view kTask2Folder = kBackslashPaths ? "\\pictures2" : "/pictures2";
inline constexpr std::string_view kTask3Folder = kBackslashPaths ? "\\pictures3" : "/pictures3";

// The executable's directory with its trailing separator (empty when the
// path has none), followed by the task's folder text.
std::string PictureFolderPath(std::string_view executablePath, std::string_view folderText);
