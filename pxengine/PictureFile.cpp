#include "pxengine/PictureFile.h"

#include <cstdio>
#include <span>
#include <system_error>

#include "os/OpenFile.h"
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
    std::error_code openError;
    const os::File file = os::OpenFile(path, os::FileMode::Read, openError);
    if (!file) {
        result.error = path + ": " + openError.message();
        return result;
    }
    const long size = std::fseek(file.get(), 0, SEEK_END) == 0 ? std::ftell(file.get()) : -1;
    if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxFileBytes) {
        result.error =
            path + ": not a readable file of at most " + std::to_string(kMaxFileBytes) + " bytes";
        return result;
    }
    const auto sizeBytes = static_cast<std::size_t>(size);
    const LargeBytes bytes = AllocateLargeBytes(sizeBytes);
    std::rewind(file.get());
    if (!bytes || std::fread(bytes.get(), 1, sizeBytes, file.get()) != sizeBytes) {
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
