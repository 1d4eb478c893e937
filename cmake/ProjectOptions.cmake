# Warnings and sanitizers shared by every target of the project.
add_library(pixhound_options INTERFACE)
target_compile_options(pixhound_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                  -Wno-sign-conversion)
if(PIXHOUND_WARNINGS_AS_ERRORS)
    target_compile_options(pixhound_options INTERFACE -Werror)
endif()

if(PIXHOUND_SANITIZE)
    string(REPLACE ";" "," _pixhound_sanitizers "${PIXHOUND_SANITIZE}")
    add_compile_options(-fsanitize=${_pixhound_sanitizers} -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${_pixhound_sanitizers})
    if("undefined" IN_LIST PIXHOUND_SANITIZE)
        add_compile_options(-fno-sanitize-recover=undefined)
    endif()
endif()
