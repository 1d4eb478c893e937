# Fails when a library links `app`, the main dialog's library: libraries
# depend one way, from app down, and only the programs that show the dialog
# link app. Configures the project afresh with its tests and benchmarks left
# out (tests may link anything), writes the link graph with --graphviz and
# looks at every edge into app.
#   cmake -DSOURCE_DIR=<pixhound's sources> -DWORK_DIR=<scratch folder>
#         -DGENERATOR=<CMake generator> -DCXX_COMPILER=<compiler>
#         -DC_COMPILER=<compiler> -P CheckNothingLinksApp.cmake
cmake_minimum_required(VERSION 3.25)

foreach(_required SOURCE_DIR WORK_DIR GENERATOR CXX_COMPILER C_COMPILER)
    if(NOT ${_required})
        message(FATAL_ERROR "CheckNothingLinksApp.cmake needs -D${_required}=...")
    endif()
endforeach()

# The targets that may link app: the programs that show the dialog.
set(_may_link_app pixhound)

set(_graph ${WORK_DIR}/links.dot)
file(REMOVE ${_graph})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
            -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_C_COMPILER=${C_COMPILER}
            -DPIXHOUND_BUILD_TESTS=OFF -DPIXHOUND_BUILD_BENCH=OFF --graphviz=${_graph}
    OUTPUT_VARIABLE _output ERROR_VARIABLE _output RESULT_VARIABLE _result)
if(NOT _result EQUAL 0 OR NOT EXISTS ${_graph})
    message(FATAL_ERROR "configuring for the link graph failed (${_result}):\n${_output}")
endif()

# Nodes:  "node3" [ label = "app", shape = octagon ];
# Edges:  "node7" -> "node3" [ style = dotted ] // runs -> app
file(STRINGS ${_graph} _lines)
set(_app_node)
set(_edges)
foreach(_line IN LISTS _lines)
    if(_line MATCHES "^ *\"(node[0-9]+)\" \\[ label = \"([^\"]+)\"")
        set(_label_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
        if(CMAKE_MATCH_2 STREQUAL "app")
            set(_app_node ${CMAKE_MATCH_1})
        endif()
    elseif(_line MATCHES "^ *\"(node[0-9]+)\" -> \"(node[0-9]+)\"")
        list(APPEND _edges "${CMAKE_MATCH_1}>${CMAKE_MATCH_2}")
    endif()
endforeach()
if(NOT _app_node)
    message(FATAL_ERROR "the link graph has no target app: ${_graph}")
endif()

set(_offenders)
set(_allowed_seen)
foreach(_edge IN LISTS _edges)
    string(REPLACE ">" ";" _ends ${_edge})
    list(GET _ends 0 _from)
    list(GET _ends 1 _to)
    if(NOT _to STREQUAL _app_node)
        continue()
    endif()
    if(${_label_${_from}} IN_LIST _may_link_app)
        list(APPEND _allowed_seen ${_label_${_from}})
    else()
        list(APPEND _offenders ${_label_${_from}})
    endif()
endforeach()
if(_offenders)
    list(JOIN _offenders ", " _offenders)
    message(FATAL_ERROR "these link app, which nothing below it may: ${_offenders}")
endif()
# A graph in which the program itself does not link app was misread.
if(NOT _allowed_seen)
    message(FATAL_ERROR "no edge from pixhound to app in ${_graph}: the graph was misread")
endif()
message(STATUS "only ${_allowed_seen} links app")
