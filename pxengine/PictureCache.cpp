#include "pxengine/PictureCache.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "pxengine/PictureFile.h"

namespace pxengine {

EngineResult<std::shared_ptr<const Image>> PictureCache::Get(const std::string& path,
                                                             std::string& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        const int reason = errno;
        error = path + ": " + std::strerror(reason);
        m_entries.erase(path);
        // A folder that is not there hides the file as well as an absent
        // name does; anything else (no right to look) is a file we cannot read.
        return reason == ENOENT || reason == ENOTDIR ? EngineFailure::PictureMissing
                                                     : EngineFailure::PictureUnreadable;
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
        return EngineFailure::PictureUnreadable;
    }
    auto picture = std::make_shared<const Image>(std::move(*loaded.picture));
    m_entries[path] = Entry{sizeBytes, modifiedNs, picture};
    return picture;
}

}  // namespace pxengine
