// Text for the user on a Windows console reads as written, whatever the
// console's code page: on a Chinese system it is 936, in which UTF-8 bytes
// show as other characters.
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "os/ConsoleText.h"
#include "os/win32/WideText.h"

namespace {

// The characters of the console's row `row`, without the blanks after them.
std::wstring ConsoleRow(HANDLE console, SHORT row, DWORD widthPx) {
    std::wstring text(widthPx, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, text.data(), widthPx, COORD{0, row}, &read);
    text.resize(read);
    return text.substr(0, text.find_last_not_of(L' ') + 1);
}

TEST(ConsoleText, AConsoleShowsTheTextAsWrittenInCodePage936) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    ASSERT_TRUE(SetConsoleOutputCP(936));
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(console), 0);
    ASSERT_NE(descriptor, -1);
    std::FILE* const stream = _fdopen(descriptor, "w");
    ASSERT_NE(stream, nullptr);

    CONSOLE_SCREEN_BUFFER_INFO before{};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &before));
    std::fputs("a ", stream);
    os::WriteText(stream, "cannot write 图1.bmp\nmatches 2 places \u2014 cut\n");
    std::fflush(stream);
    EXPECT_EQ(os::win32::ToUtf8(ConsoleRow(console, before.dwCursorPosition.Y, before.dwSize.X)),
              "a cannot write 图1.bmp");
    EXPECT_EQ(
        os::win32::ToUtf8(ConsoleRow(console, before.dwCursorPosition.Y + 1, before.dwSize.X)),
        "matches 2 places \u2014 cut");
    std::fclose(stream);
    FreeConsole();
}

}  // namespace
