#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pxengine {

// How many of a picture file's first bytes tell its kind and its size.
inline constexpr std::size_t kPictureHeaderBytes = 26;

struct PictureSize {
    std::int64_t widthPx = 0;
    std::int64_t heightPx = 0;
};

// The size the headers of a BMP or PNG file give, from the file's first
// kPictureHeaderBytes bytes, so that a file is judged before it is read
// whole. Nullopt with `error` naming what is wrong when they are no BMP or
// PNG headers. Only the size is read: the rest is checked as the file is
// decoded.
std::optional<PictureSize> ReadPictureSize(std::span<const std::uint8_t> start, std::string& error);

}  // namespace pxengine
