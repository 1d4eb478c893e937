# Copies pxengine/ (without its backends' subfolders) and the headers of os/
# into WORK_DIR/src beside the empty project of this folder, then configures
# that project and builds the engine's core library.
#   cmake -DSOURCE_DIR=<pixhound's sources> -DWORK_DIR=<scratch folder>
#         -DGENERATOR=<CMake generator> -DCXX_COMPILER=<compiler>
#         [-DCXX_LAUNCHER=<compiler launcher>] -P BuildAlone.cmake
foreach(_required SOURCE_DIR WORK_DIR GENERATOR CXX_COMPILER)
    if(NOT ${_required})
        message(FATAL_ERROR "BuildAlone.cmake needs -D${_required}=...")
    endif()
endforeach()

# A fresh copy each run, so no file removed from the sources lingers; copying
# keeps the files' times, so the build folder kept between runs stays current.
set(_src ${WORK_DIR}/src)
file(REMOVE_RECURSE ${_src})
file(GLOB _engine_files LIST_DIRECTORIES false ${SOURCE_DIR}/pxengine/*)
file(GLOB _os_headers LIST_DIRECTORIES false ${SOURCE_DIR}/os/*.h ${SOURCE_DIR}/os/CMakeLists.txt)
file(COPY ${_engine_files} DESTINATION ${_src}/pxengine)
file(COPY ${_os_headers} DESTINATION ${_src}/os)
file(COPY ${CMAKE_CURRENT_LIST_DIR}/CMakeLists.txt DESTINATION ${_src})

function(run_step what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "pxengine alone: ${what} failed (${_result})")
    endif()
endfunction()

set(_launcher)
if(CXX_LAUNCHER)
    set(_launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CXX_LAUNCHER})
endif()
run_step(configure ${CMAKE_COMMAND} -S ${_src} -B ${WORK_DIR}/build -G ${GENERATOR}
         -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${_launcher})
run_step(build ${CMAKE_COMMAND} --build ${WORK_DIR}/build --target pxengine --parallel 2)
