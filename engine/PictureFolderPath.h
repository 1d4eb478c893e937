#pragma once

#include <string>
#include <string_view>

// The folder texts of the three tasks, appended to the executable's
// directory. Each begins with a separator of its own, so the path has two in
// a row; POSIX reads them as one.
inline constexpr std::string_view kTask1Folder = "/pictures1";
inline constexpr std::string_view kTask2Folder = "/pictures2";
inline constexpr std::string_view kTask3Folder = "/pictures3";

// The executable's directory with its trailing separator (empty when the
// path has none), followed by the task's folder text.
std::string PictureFolderPath(std::string_view executablePath, std::string_view folderText);
