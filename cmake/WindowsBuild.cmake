# The Windows build: native Win32 programs from the same sources, no Qt.
# Included by the root CMakeLists.txt when cross-compiling for Windows; it
# builds the parts that have a Windows side so far.
set(PIXHOUND_PLATFORM win32)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
find_package(Threads REQUIRED)

add_subdirectory(ui)
add_subdirectory(app)
