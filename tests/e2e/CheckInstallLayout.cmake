# Installs the build tree into an empty prefix and checks what the installed
# pixhound relies on: the command on PATH leads to the real executable, and
# the task folders with every slot picture lie beside that executable, where
# the tool looks for them; the desktop entry and its icon are where desktops
# look. Run with -DBUILD_DIR=... -DPREFIX=...
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(missing)
macro(require path)
    if(NOT EXISTS "${path}")
        list(APPEND missing "${path}")
    endif()
endmacro()

file(REAL_PATH "${PREFIX}/bin/pixhound" executable)
if(NOT IS_SYMLINK "${PREFIX}/bin/pixhound" OR IS_DIRECTORY "${executable}")
    message(FATAL_ERROR "bin/pixhound does not lead to the executable")
endif()
get_filename_component(executable_dir "${executable}" DIRECTORY)
foreach(task 1 2 3)
    foreach(slot RANGE 1 10)
        require("${executable_dir}/pictures${task}/图${slot}.bmp")
    endforeach()
endforeach()
require("${PREFIX}/bin/pixhound-find")
require("${PREFIX}/bin/pixhound-grab")
require("${PREFIX}/bin/pixhound-target")
require("${PREFIX}/share/applications/pixhound.desktop")
foreach(size 16 32 48 256)
    require("${PREFIX}/share/icons/hicolor/${size}x${size}/apps/pixhound.png")
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
if(missing)
    list(JOIN missing "\n  " listed)
    message(FATAL_ERROR "missing after install:\n  ${listed}")
endif()
