/*
 * Turns system error codes into values to compare and words to show: a switch folds a few codes
 * into std::errc values, and FormatMessageW supplies the wording.
 */
#include "os/win32/Win32Error.h"

#include "os/win32/WideText.h"

namespace os::win32 {

std::error_code ErrorFromSystemCode(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return std::make_error_code(std::errc::no_such_file_or_directory);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return std::make_error_code(std::errc::permission_denied);
        default:
            return std::error_code(static_cast<int>(code), std::system_category());
    }
}

std::string FailureText(std::string_view call, DWORD code) {
    wchar_t text[512];
    // No arguments are passed, so inserts such as %1 in the system's text must be left as they
    // stand.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof text / sizeof text[0], nullptr);
    // Trailing line breaks, spaces and full stops go: "Access is denied.\r\n" becomes "Access is
    // denied". If nothing is left, or the call gave no text, the number stands in, as in "error
    // 5".
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' ||
                          text[length - 1] == L' ' || text[length - 1] == L'.')) {
        --length;
    }
    std::string reason =
        length > 0 ? ToUtf8(std::wstring_view(text, length)) : "error " + std::to_string(code);
    return std::string(call) + " failed: " + reason;
}

}  // namespace os::win32
