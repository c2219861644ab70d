# Run by CTest (see QvTestSuites.cmake): asks a GoogleTest executable for its tests and writes one
# add_test per suite into QV_LIST_FILE; a disabled suite (DISABLED_...) is left out.
string(REPLACE "\\;" ";" environment "${QV_ENVIRONMENT}")
string(REPLACE "\\;" ";" launcher "${QV_LAUNCHER}")
set(launcher_words "")
foreach(word ${launcher})
    string(APPEND launcher_words "[==[${word}]==] ")
endforeach()
foreach(assignment ${environment})
    string(REGEX MATCH "^([^=]+)=(.*)$" _ "${assignment}")
    set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()
execute_process(COMMAND "${QV_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${QV_WORKING_DIRECTORY}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
    # One test that fails with the reason, so a broken executable does not pass by having no tests.
    file(WRITE "${QV_LIST_FILE}"
        "add_test([==[${QV_TARGET}.ListingTests]==] [==[${QV_EXECUTABLE}]==] --gtest_list_tests)\n")
    message(WARNING "${QV_EXECUTABLE} --gtest_list_tests failed (${result}): ${errors}")
    return()
endif()

# Suites are the lines that do not start with a blank: "Suite." or "Prefix/Suite.  # TypeParam...";
# their tests are the indented lines under them. The text is matched as a whole, not split into a
# list, as a parameter's text may hold brackets or semicolons.
string(REGEX MATCHALL "(^|\n)[^ \n#][^ \n]*\\." heads "${listing}")
set(suites)
foreach(head ${heads})
    string(STRIP "${head}" suite)
    string(REGEX REPLACE "\\.$" "" suite "${suite}")
    if(NOT suite MATCHES "(^|/)DISABLED_")
        list(APPEND suites "${suite}")
    endif()
endforeach()
list(REMOVE_DUPLICATES suites)

set(content "")
foreach(suite ${suites})
    set(name "${QV_TARGET}.${suite}")
    string(APPEND content
        "add_test([==[${name}]==] ${launcher_words}[==[${QV_EXECUTABLE}]==] "
        "[==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY "
        "[==[${QV_WORKING_DIRECTORY}]==] ENVIRONMENT \"${environment}\")\n")
endforeach()
file(WRITE "${QV_LIST_FILE}" "${content}")
