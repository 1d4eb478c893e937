#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "os/FileStamp.h"
#include "pxengine/EngineResult.h"
#include "pxengine/Image.h"
#include "pxengine/PictureDecoder.h"

namespace pxengine {

// Decoded pictures by path. An entry is used again while the file keeps its
// stamp (size, times, identity), so a picture edited or replaced is read
// afresh at its next use. The pictures held take at most `capacityBytes`
// together; the least recently used go first, and a picture bigger than the
// whole capacity is handed out without being held.
class PictureCache {
public:
    // Deliberate: room for two of the largest pictures the decoder accepts
    // and 64 MB of others (or fifteen screenshots of a 4K screen): a picture
    // is decoded once while its file stays as it is, not at every search of
    // a scan.
    static constexpr std::size_t kDefaultCapacityBytes =
        static_cast<std::size_t>(2 * kMaxPictureBytes) + (std::size_t{64} << 20);

    explicit PictureCache(std::size_t capacityBytes = kDefaultCapacityBytes);

    // The picture at `path`. PictureMissing when there is no file there,
    // PictureUnreadable when it cannot be read or decoded, PictureNotAFile
    // when the name is no regular file, PictureTooLarge beyond the limits of
    // PictureDecoder.h; `error` then says why in the system's words.
    EngineResult<std::shared_ptr<const Image>> Get(const std::string& path, std::string& error);

    // What the pictures held take, as counted against the capacity: their
    // pixels, their paths and a fixed amount for the bookkeeping of each.
    std::size_t HeldBytes() const { return m_heldBytes; }
    std::size_t HeldPictures() const { return m_recent.size(); }
    // How many pictures it has decoded from their files.
    std::size_t Decodes() const { return m_decodes; }

private:
    struct Entry {
        std::string path;
        os::FileStamp stamp;
        std::shared_ptr<const Image> picture;
        std::size_t bytes = 0;
    };
    using Recent = std::list<Entry>;

    void Drop(const std::string& path);
    void Hold(Entry entry);

    std::size_t m_capacityBytes;
    std::size_t m_heldBytes = 0;
    std::size_t m_decodes = 0;
    // Most recently used first.
    Recent m_recent;
    std::unordered_map<std::string, Recent::iterator> m_byPath;
};

}  // namespace pxengine
