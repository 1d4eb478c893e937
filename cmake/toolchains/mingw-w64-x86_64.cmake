# Cross-builds native 64-bit Windows programs with Debian's mingw-w64 (the
# posix thread model, which std::thread needs). Everything is linked
# statically, so the programs need no DLL beyond the system's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_pixhound_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_pixhound_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_pixhound_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_pixhound_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_pixhound_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
