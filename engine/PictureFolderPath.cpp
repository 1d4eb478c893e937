#include "engine/PictureFolderPath.h"

std::string PictureFolderPath(std::string_view executablePath, std::string_view folderText) {
    const std::size_t lastSeparator = executablePath.rfind('/');
    std::string path;
    if (lastSeparator != std::string_view::npos) path = executablePath.substr(0, lastSeparator + 1);
    path.append(folderText);
    return path;
}
