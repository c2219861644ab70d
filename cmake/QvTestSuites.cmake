# qv_add_test_suites(target [ENVIRONMENT vars...] [WORKING_DIRECTORY dir] [LAUNCHER command...]):
# one CTest test per GoogleTest suite of the test executable, named "<target>.<suite>" and running
# that suite's tests in one process (started by the launcher command, when one is given). A
# process per test would start the program once per test; per suite, CTest still names the suite
# that failed, and its output names the failing tests.
#
# The suites are listed when CTest runs (the executable is asked with --gtest_list_tests), again
# only after the executable or the way it is run changed, as gtest_discover_tests does in its
# PRE_TEST mode.
set(QV_LIST_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QvListTestSuites.cmake)

function(qv_add_test_suites target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "WORKING_DIRECTORY" "ENVIRONMENT;LAUNCHER")
    if(NOT arg_WORKING_DIRECTORY)
        set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
    string(REPLACE ";" "\\;" environment "${arg_ENVIRONMENT}")
    string(REPLACE ";" "\\;" launcher "${arg_LAUNCHER}")
    file(GENERATE OUTPUT ${include_file} CONTENT
"set(executable [==[$<TARGET_FILE:${target}>]==])
set(list_file [==[${list_file}]==])
if(NOT EXISTS \"\${list_file}\" OR \"\${executable}\" IS_NEWER_THAN \"\${list_file}\" OR
   \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${list_file}\")
    set(QV_TARGET [==[${target}]==])
    set(QV_EXECUTABLE \"\${executable}\")
    set(QV_LIST_FILE \"\${list_file}\")
    set(QV_WORKING_DIRECTORY [==[${arg_WORKING_DIRECTORY}]==])
    set(QV_ENVIRONMENT [==[${environment}]==])
    set(QV_LAUNCHER [==[${launcher}]==])
    include([==[${QV_LIST_TEST_SUITES_SCRIPT}]==])
endif()
include(\"\${list_file}\")
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
