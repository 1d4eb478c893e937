# The Windows build: native Win32 programs from the same sources, no Qt.
# Included by the root CMakeLists.txt when cross-compiling for Windows; it
# builds the parts that have a Windows side so far.
set(PIXHOUND_PLATFORM win32)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
find_package(Threads REQUIRED)

if(PIXHOUND_BUILD_TESTS)
    enable_testing()
    # Debian's googletest package ships the sources; the cross build
    # compiles them with its own compiler.
    set(PIXHOUND_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${PIXHOUND_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

    # Tests run under Wine, in a Wine session of this build's own (prefix,
    # fonts, X server): the script prepares it on first use.
    set(PIXHOUND_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh
                                      ${PIXHOUND_WINE_DIR})
endif()

add_subdirectory(ui)
add_subdirectory(app)

if(PIXHOUND_BUILD_TESTS)
    add_subdirectory(tests/win32)
endif()
