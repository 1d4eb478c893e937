#include "pxengine/PictureFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <span>

#include "pxengine/LargePages.h"

namespace pxengine {

namespace {

// Room for the largest picture we accept (32 bits a pixel) and its headers;
// a bigger file is refused before it is read.
constexpr std::uintmax_t kMaxFileBytes =
    std::uintmax_t{kMaxPictureSidePx} * kMaxPictureSidePx * 4 + 65536;

}  // namespace

PictureResult LoadPictureFile(const std::string& path) {
    PictureResult result;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        result.error = path + ": " + std::strerror(errno);
        return result;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxFileBytes) {
        result.error =
            path + ": not a readable file of at most " + std::to_string(kMaxFileBytes) + " bytes";
        return result;
    }
    const auto sizeBytes = static_cast<std::size_t>(size);
    const LargeBytes bytes = AllocateLargeBytes(sizeBytes);
    in.seekg(0);
    if (!bytes || !in.read(reinterpret_cast<char*>(bytes.get()), size)) {
        result.error = path + ": read error";
        return result;
    }
    result = DecodePicture(std::span<const std::uint8_t>(bytes.get(), sizeBytes));
    if (!result.picture) {
        result.error = path + ": " + result.error;
    }
    return result;
}

}  // namespace pxengine
