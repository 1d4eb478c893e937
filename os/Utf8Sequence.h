#pragma once

#include <cstddef>

namespace os {

// The length of the UTF-8 sequence that starts `text` when it is whole (its
// lead byte announces that many bytes and the continuation bytes follow), 0
// when it is not. Encoders that meet a character they cannot carry pass over
// the whole sequence, and over a single byte of a broken one, so that a
// malformed sequence cannot swallow the text after it.
inline std::size_t WholeUtf8SequenceBytes(const char* text, std::size_t left) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (lead < 0x80) length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (length == 0 || length > left) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace os
