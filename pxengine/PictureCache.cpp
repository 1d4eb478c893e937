#include "pxengine/PictureCache.h"

#include <system_error>

#include "os/FileStamp.h"
#include "pxengine/PictureFile.h"

namespace pxengine {

std::shared_ptr<const Image> PictureCache::Get(const std::string& path, std::string& error) {
    std::error_code statError;
    const std::optional<os::FileStamp> stamp = os::ReadFileStamp(path, statError);
    if (!stamp) {
        error = path + ": " + statError.message();
        m_entries.erase(path);
        return nullptr;
    }
    const std::uintmax_t sizeBytes = stamp->sizeBytes;
    const std::int64_t modifiedNs = stamp->modifiedNs;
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
