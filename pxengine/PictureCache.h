#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "pxengine/EngineResult.h"
#include "pxengine/Image.h"

namespace pxengine {

// Decoded pictures by path. An entry is used again while the file keeps its
// size and modification time, so an edited picture is read afresh.
class PictureCache {
public:
    // The picture at `path`. PictureMissing when there is no file there,
    // PictureUnreadable when it cannot be read or decoded; `error` then says
    // why in the system's words.
    EngineResult<std::shared_ptr<const Image>> Get(const std::string& path, std::string& error);

private:
    struct Entry {
        std::uintmax_t sizeBytes = 0;
        std::int64_t modifiedNs = 0;
        std::shared_ptr<const Image> picture;
    };
    std::unordered_map<std::string, Entry> m_entries;
};

}  // namespace pxengine
