#include "pxengine/PictureCache.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "pxengine/PictureFile.h"

namespace pxengine {

std::shared_ptr<const Image> PictureCache::Get(const std::string& path, std::string& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error = path + ": " + std::strerror(errno);
        m_entries.erase(path);
        return nullptr;
    }
    const auto sizeBytes = static_cast<std::uintmax_t>(status.st_size);
    const std::int64_t modifiedNs =
        std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
    const auto found = m_entries.find(path);
    if (found != m_entries.end() && found->second.sizeBytes == sizeBytes &&
        found->second.modifiedNs == modifiedNs) {
        return found->second.picture;
    }
    PictureResult loaded = LoadPictureFile(path);
    if (!loaded.picture) {
        error = loaded.error;
        m_entries.erase(path);
        return nullptr;
    }
    auto picture = std::make_shared<const Image>(std::move(*loaded.picture));
    m_entries[path] = Entry{sizeBytes, modifiedNs, picture};
    return picture;
}

}  // namespace pxengine
