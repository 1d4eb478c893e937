/*
 * Builds PNG files in memory for tests, in two ways. An ordinary image goes through stb's writer
 * after its pixels are split into bytes. For data laid out by hand, the signature and chunks are
 * assembled here, and the size, the interlace flag and the data are taken as given without being
 * checked against each other. The rows made for an interlaced picture are meant to be passed on as
 * that data, with the flag set.
 */
#include "tests/pxengine/PngWriter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace pxtest {

std::vector<std::uint8_t> WritePng(const pxengine::Image& image, bool withAlpha) {
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> samples;
    for (std::uint32_t pixel : image.pixels) {
        // PNG wants red first, so the bytes are taken from the packed value by shifting:
        // 0xFFD4D0C8 gives D4, D0, C8, then FF if alpha is kept.
        samples.push_back(static_cast<std::uint8_t>(pixel >> 16));
        samples.push_back(static_cast<std::uint8_t>(pixel >> 8));
        samples.push_back(static_cast<std::uint8_t>(pixel));
        if (withAlpha) {
            samples.push_back(static_cast<std::uint8_t>(pixel >> 24));
        }
    }
    std::vector<std::uint8_t> file;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // stb may deliver the file in pieces, so each call appends to the vector passed as
            // context.
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &file, image.width, image.height, channels, samples.data(), image.width * channels);
    return file;
}

namespace {

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The length counts the data alone, while the CRC covers type and data, which is why typeAt is
// taken after the length is written. Empty data, as in IEND, gives length 0 and a CRC over the
// four type bytes.
void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

}  // namespace

std::vector<std::uint8_t> WriteRgbPngData(int widthPx, int heightPx, bool interlaced,
                                          const std::vector<std::uint8_t>& inflated) {
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBe32(header, static_cast<std::uint32_t>(widthPx));
    PutBe32(header, static_cast<std::uint32_t>(heightPx));
    // 8 bits, RGB, deflate, adaptive filters, interlacing.
    header.insert(header.end(), {8, 2, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    PutChunk(file, "IHDR", header);
    int compressedBytes = 0;
    // stb allocates this buffer, so it is copied into the chunk first and then released with stb's
    // own macro.
    unsigned char* compressed =
        stbi_zlib_compress(const_cast<std::uint8_t*>(inflated.data()),
                           static_cast<int>(inflated.size()), &compressedBytes, 8);
    PutChunk(file, "IDAT", std::vector<std::uint8_t>(compressed, compressed + compressedBytes));
    STBIW_FREE(compressed);
    PutChunk(file, "IEND", {});
    return file;
}

std::vector<std::uint8_t> InterlacedRgbRows(const pxengine::Image& image) {
    struct Pass {
        int x, y, stepX, stepY;
    };
    constexpr Pass kPasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::vector<std::uint8_t> rows;
    for (const Pass& pass : kPasses) {
        // A pass without columns must leave no filter bytes behind: a picture 1 px wide skips the
        // passes starting at x = 4, 2 and 1. A pass without rows needs no check, as its loop never
        // runs.
        if (pass.x >= image.width) {
            continue;
        }
        for (int y = pass.y; y < image.height; y += pass.stepY) {
            rows.push_back(0);
            for (int x = pass.x; x < image.width; x += pass.stepX) {
                const std::uint32_t pixel = image.At(x, y);
                rows.insert(rows.end(), {static_cast<std::uint8_t>(pixel >> 16),
                                         static_cast<std::uint8_t>(pixel >> 8),
                                         static_cast<std::uint8_t>(pixel)});
            }
        }
    }
    return rows;
}

}  // namespace pxtest
