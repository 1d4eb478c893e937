#include "engine/PictureFolderPath.h"

#include <filesystem>

#include "os/Utf8Path.h"

std::string PictureFolderPath(std::string_view executablePath, std::string_view folderText) {
    // The directory keeps its trailing separator, and the folder text is
    // appended as written (concatenated, not joined), separator and all.
    std::filesystem::path folder = os::PathFromUtf8(executablePath).remove_filename();
    folder += os::PathFromUtf8(folderText);
    return os::Utf8FromPath(folder);
}
