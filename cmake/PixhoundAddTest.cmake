# The one way a test is added, in the Linux build and in the Windows build
# (where the programs run under Wine through CMAKE_CROSSCOMPILING_EMULATOR).
#
# pixhound_add_test(<name>
#     [SOURCES <file>...]          build the GoogleTest program <name> from these
#     [LIBS <target>...]           what the program links besides GoogleTest
#     [OWN_MAIN]                   the sources or LIBS bring main(), not gtest_main
#     [LABELS <label>...]
#     [ENVIRONMENT <VAR=value>...]
#     [TIMEOUT <seconds>]
#     [PROPERTIES <property> <value>...]   further CTest properties of each test
#     and how the program becomes CTest tests, one of:
#     (nothing)                    one test per case, found by asking the program
#     X11 <plain|wm>...            the whole program as one test per run, each on
#                                  an X server of its own that the program starts:
#                                  `plain` is the test <name>, `wm` the test
#                                  <name>_wm, run with --window-manager (openbox)
#     CASES <case>... FILTER <gtest filter> PREFIX <test name prefix>
#                                  one test <prefix><case> per case, the program
#                                  run with --gtest_filter=<filter><case>
#     COMMAND <command> <arg>...   the one test <name> runs this command (a
#                                  script, a fuzzer over its corpus)
# )
include(GoogleTest)

function(pixhound_add_test name)
    cmake_parse_arguments(ARG "OWN_MAIN" "TIMEOUT;FILTER;PREFIX"
                          "SOURCES;LIBS;LABELS;ENVIRONMENT;PROPERTIES;X11;CASES;COMMAND" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR
                "pixhound_add_test(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()

    if(ARG_SOURCES)
        add_executable(${name} ${ARG_SOURCES})
        if(ARG_OWN_MAIN)
            set(gtest GTest::gtest)
        else()
            set(gtest GTest::gtest GTest::gtest_main)
        endif()
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${gtest} pixhound_options)
        if(WIN32)
            target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/win32/UnbufferedOutput.cpp)
        endif()
    endif()

    # PIXHOUND_TEST_PROPERTIES: what every test of the build needs (under
    # Wine, the Wine session); a test's own properties come after and win.
    set(properties ${PIXHOUND_TEST_PROPERTIES} ${ARG_PROPERTIES})
    set(labels ${ARG_LABELS})
    if(ARG_X11)
        list(PREPEND labels x11)
    endif()
    if(labels)
        list(JOIN labels "\\;" labels_value)
        list(APPEND properties LABELS "${labels_value}")
    endif()
    if(ARG_ENVIRONMENT)
        list(JOIN ARG_ENVIRONMENT "\\;" environment_value)
        list(APPEND properties ENVIRONMENT "${environment_value}")
    endif()
    if(ARG_TIMEOUT)
        list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
    endif()

    set(tests)
    if(ARG_COMMAND)
        add_test(NAME ${name} COMMAND ${ARG_COMMAND})
        list(APPEND tests ${name})
    elseif(ARG_X11)
        # One process per X server: Qt keeps to the server it started on.
        foreach(run IN LISTS ARG_X11)
            if(run STREQUAL "plain")
                add_test(NAME ${name} COMMAND ${name})
                list(APPEND tests ${name})
            elseif(run STREQUAL "wm")
                add_test(NAME ${name}_wm COMMAND ${name} --window-manager)
                list(APPEND tests ${name}_wm)
            else()
                message(FATAL_ERROR
                        "pixhound_add_test(${name}): X11 runs are plain or wm, not ${run}")
            endif()
        endforeach()
    elseif(ARG_CASES)
        foreach(case IN LISTS ARG_CASES)
            add_test(NAME ${ARG_PREFIX}${case} COMMAND ${name} --gtest_filter=${ARG_FILTER}${case})
            list(APPEND tests ${ARG_PREFIX}${case})
        endforeach()
        # A filter that matched nothing would pass silently.
        list(APPEND properties FAIL_REGULAR_EXPRESSION "Running 0 tests")
    else()
        if(CMAKE_CROSSCOMPILING)
            # Listing the cases runs the program under the emulator: at test
            # time, in the emulator's session, and slowly.
            set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 240)
        else()
            set(discovery DISCOVERY_TIMEOUT 60)
        endif()
        gtest_discover_tests(${name} ${discovery} PROPERTIES ${properties})
        return()
    endif()
    if(properties)
        set_tests_properties(${tests} PROPERTIES ${properties})
    endif()
endfunction()
