#include "pxengine/PictureCache.h"

#include <system_error>

#include "os/FileStamp.h"
#include "pxengine/PictureFile.h"

namespace pxengine {

EngineResult<std::shared_ptr<const Image>> PictureCache::Get(const std::string& path,
                                                             std::string& error) {
    std::error_code statError;
    const std::optional<os::FileStamp> stamp = os::ReadFileStamp(path, statError);
    if (!stamp) {
        error = path + ": " + statError.message();
        m_entries.erase(path);
        // A folder that is not there hides the file as well as an absent
        // name does; anything else (no right to look) is a file we cannot read.
        return statError == std::errc::no_such_file_or_directory ||
                       statError == std::errc::not_a_directory
                   ? EngineFailure::PictureMissing
                   : EngineFailure::PictureUnreadable;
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
        return EngineFailure::PictureUnreadable;
    }
    auto picture = std::make_shared<const Image>(std::move(*loaded.picture));
    m_entries[path] = Entry{sizeBytes, modifiedNs, picture};
    return picture;
}

}  // namespace pxengine
