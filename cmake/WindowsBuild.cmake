# What the Windows build (mingw-w64, tested under Wine) needs before the
# parts: the API's wide-text flavour, GoogleTest built from its sources, and
# Wine to run the tests. Included by the root CMakeLists.txt when
# cross-compiling for Windows.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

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

# The stb headers are the only ones the cross build takes from the build
# machine; offered alone, so that the machine's C headers stay out of reach.
find_path(PIXHOUND_HOST_STB_DIR stb/stb_image.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-include)
file(CREATE_LINK ${PIXHOUND_HOST_STB_DIR}/stb ${CMAKE_BINARY_DIR}/host-include/stb SYMBOLIC)
set(PIXHOUND_STB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/host-include CACHE PATH "stb headers")
