#include <windows.h>

#include "os/GbkText.h"
#include "os/Utf8Sequence.h"
#include "os/win32/WideText.h"

namespace os {
namespace {

constexpr UINT kGbkCodePage = 936;

// The code page 936 bytes of one whole UTF-8 character, or '?' when it has
// none. Characters go one at a time so that one without a code costs a
// single '?' (a pair of UTF-16 halves would cost two).
void AppendCharacter(const char* utf8, int lengthBytes, std::string& out) {
    wchar_t wide[2];
    const int wideLength =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, lengthBytes, wide, 2);
    char gbk[4];
    BOOL usedDefault = FALSE;
    const int gbkLength = wideLength == 0
                              ? 0
                              : WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, wide,
                                                    wideLength, gbk, sizeof gbk, "?", &usedDefault);
    if (gbkLength == 0 || usedDefault) {
        out += '?';
        return;
    }
    out.append(gbk, static_cast<std::size_t>(gbkLength));
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t whole = WholeUtf8SequenceBytes(utf8.data() + at, utf8.size() - at);
        if (whole == 1) {
            out += utf8[at];  // ASCII is the same in GBK
        } else if (whole == 0) {
            out += '?';
        } else {
            AppendCharacter(utf8.data() + at, static_cast<int>(whole), out);
        }
        at += whole == 0 ? 1 : whole;
    }
    return out;
}

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
    if (gbk.empty()) return std::string();
    const int inputLength = static_cast<int>(gbk.size());
    const int wideLength = MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, gbk.data(),
                                               inputLength, nullptr, 0);
    if (wideLength == 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, gbk.data(), inputLength, wide.data(),
                        wideLength);
    return win32::ToUtf8(wide);
}

}  // namespace os
