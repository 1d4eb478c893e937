// Feeds arbitrary bytes to the picture decoder: it must give a picture or an
// error, never crash, read out of bounds or allocate past the size cap, and
// a picture it gives must be whole and settled on its transparency. A plain
// 24-bit BMP, read by a path of its own, must give what the general decoder
// gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "pxengine/BmpLayout.h"
#include "pxengine/PictureDecoder.h"
#include "pxengine/PlainBmp.h"
#include "pxengine/StbDecoder.h"

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "picture_loader_fuzzer: %s\n", what);
        std::abort();
    }
}

void CheckPlainBmp(std::span<const std::uint8_t> file, const pxengine::PictureResult& result) {
    std::string error;
    const std::optional<pxengine::BmpLayout> layout =
        pxengine::ReadBmpLayout(file, pxengine::kMaxPictureSidePx, error);
    if (!layout || !pxengine::IsPlainBmp(file, *layout)) {
        return;
    }
    pxengine::Image general;
    bool hasAlphaChannel = false;
    Require(pxengine::DecodeWithStb(file, SIZE_MAX, general, hasAlphaChannel, error),
            "a plain BMP the general decoder refuses");
    Require(result.picture && general.width == result.picture->width &&
                general.height == result.picture->height &&
                general.pixels == result.picture->pixels,
            "a plain BMP read otherwise than by the general decoder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pxengine::PictureResult result = pxengine::DecodePicture(std::span(data, size));
    CheckPlainBmp(std::span(data, size), result);
    if (!result.picture) {
        Require(!result.error.empty(), "no picture and no reason");
        return 0;
    }
    const pxengine::Image& picture = *result.picture;
    Require(picture.width > 0 && picture.height > 0 &&
                picture.width <= pxengine::kMaxPictureSidePx &&
                picture.height <= pxengine::kMaxPictureSidePx,
            "a picture size out of range");
    Require(picture.pixels.size() ==
                static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height),
            "pixels do not fill the picture");
    const auto alphaIs = [&picture](std::uint32_t alpha) {
        return std::any_of(picture.pixels.begin(), picture.pixels.end(),
                           [alpha](std::uint32_t pixel) { return pixel >> 24 == alpha; });
    };
    if (picture.hasAlpha) {
        Require(alphaIs(0), "transparency claimed without a transparent pixel");
    } else {
        Require(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                            [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; }),
                "an opaque picture with a pixel that is not opaque");
    }
    return 0;
}
