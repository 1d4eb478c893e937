#include "pxengine/PictureCache.h"

#include <system_error>

#include "pxengine/PictureFile.h"

namespace pxengine {

namespace {

// The list node, the map node and the entry itself, with room to spare.
constexpr std::size_t kEntryBookkeepingBytes = 256;

std::size_t BytesOf(const std::string& path, const Image& picture) {
    // The path is kept twice: in the entry and as the key.
    return picture.pixels.capacity() * sizeof(picture.pixels[0]) + 2 * path.capacity() +
           kEntryBookkeepingBytes;
}

}  // namespace

PictureCache::PictureCache(std::size_t capacityBytes) : m_capacityBytes(capacityBytes) {}

EngineResult<std::shared_ptr<const Image>> PictureCache::Get(const std::string& path,
                                                             std::string& error) {
    std::error_code statError;
    const std::optional<os::FileStamp> stamp = os::ReadFileStamp(path, statError);
    if (!stamp) {
        error = path + ": " + statError.message();
        Drop(path);
        // A folder that is not there hides the file as well as an absent
        // name does; anything else (no right to look) is a file we cannot read.
        return statError == std::errc::no_such_file_or_directory ||
                       statError == std::errc::not_a_directory
                   ? EngineFailure::PictureMissing
                   : EngineFailure::PictureUnreadable;
    }
    const auto found = m_byPath.find(path);
    if (found != m_byPath.end() && found->second->stamp == *stamp) {
        m_recent.splice(m_recent.begin(), m_recent, found->second);
        return m_recent.front().picture;
    }
    Drop(path);
    PictureResult loaded = LoadPictureFile(path);
    if (!loaded.picture) {
        error = loaded.error;
        switch (loaded.fault) {
            case PictureFault::NotAFile:
                return EngineFailure::PictureNotAFile;
            case PictureFault::TooLarge:
                return EngineFailure::PictureTooLarge;
            case PictureFault::Unreadable:
                break;
        }
        return EngineFailure::PictureUnreadable;
    }
    ++m_decodes;
    auto picture = std::make_shared<const Image>(std::move(*loaded.picture));
    Hold(Entry{path, *stamp, picture, BytesOf(path, *picture)});
    return picture;
}

void PictureCache::Drop(const std::string& path) {
    const auto found = m_byPath.find(path);
    if (found == m_byPath.end()) return;
    m_heldBytes -= found->second->bytes;
    m_recent.erase(found->second);
    m_byPath.erase(found);
}

void PictureCache::Hold(Entry entry) {
    if (entry.bytes > m_capacityBytes) return;
    while (m_heldBytes + entry.bytes > m_capacityBytes) {
        const std::string oldest = m_recent.back().path;
        Drop(oldest);
    }
    m_heldBytes += entry.bytes;
    m_recent.push_front(std::move(entry));
    m_byPath.emplace(m_recent.front().path, m_recent.begin());
}

}  // namespace pxengine
