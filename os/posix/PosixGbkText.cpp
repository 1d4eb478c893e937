/*
 * Converts between UTF-8 and code page 936 with iconv, opening a converter for each call and
 * writing into a buffer sized for the worst case. Encoding replaces what it cannot carry, while
 * decoding is all or nothing.
 */
#include <iconv.h>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "os/GbkText.h"
#include "os/Utf8Sequence.h"

namespace os {
namespace {

struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using IconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

IconvHandle OpenConverter(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as -1, not null, so the handle's own null test would miss it.
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv_open(") + to + ", " + from + ") failed");
    return IconvHandle(cd);
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
    const IconvHandle converter = OpenConverter("CP936", "UTF-8");
    std::string out(utf8.size() * 2 + 4, '\0');  // GBK never needs more than 2 bytes a character

    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        // On an error iconv leaves `in` at the sequence it could not take, so the loop resumes
        // from there. For "a😀b" it stops at the emoji, four bytes are skipped and "a?b" results.
        if (iconv(converter.get(), &in, &inLeft, &outPtr, &outLeft) !=
            static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno != EILSEQ && errno != EINVAL) throw std::runtime_error("iconv to CP936 failed");
        const std::size_t whole = WholeUtf8SequenceBytes(in, inLeft);
        const std::size_t skip = whole == 0 ? 1 : whole;
        in += skip;
        inLeft -= skip;
        *outPtr++ = '?';
        // The '?' is written past iconv's back, so the space left must be kept in step for the
        // final resize.
        --outLeft;
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
    const IconvHandle converter = OpenConverter("UTF-8", "CP936");
    std::string out(gbk.size() * 3 + 4, '\0');  // a GBK byte never takes more than 3 in UTF-8
    char* in = const_cast<char*>(gbk.data());
    std::size_t inLeft = gbk.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    // A character cut off at the end fails here too.
    if (iconv(converter.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace os
