# gtest_cases(OUT SOURCES...): the GoogleTest cases defined in SOURCES, as
# "Suite.Case", in the order they stand; cases named DISABLED_ are the
# second processes of other cases and are left out. A change of a source
# makes CMake read it again, so that a new case becomes a test at once.
#
# Each case runs as a test of its own (PROGRAM --gtest_filter=Suite.Case), so
# that a failure names the case and ctest -R runs one.
function(gtest_cases out)
  set(cases)
  foreach(source ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(STRINGS ${source} lines REGEX "^TEST(_F)?\\(")
    foreach(line ${lines})
      if(line MATCHES "^TEST(_F)?\\(([A-Za-z0-9_]+), *([A-Za-z0-9_]+)\\)")
        set(case ${CMAKE_MATCH_2}.${CMAKE_MATCH_3})
        if(NOT case MATCHES "\\.DISABLED_")
          list(APPEND cases ${case})
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} ${cases} PARENT_SCOPE)
endfunction()

# A case that ran nothing (its name was misread, or the filter matched no
# case) must not pass.
set(GTEST_CASE_RAN_NOTHING "\\] 0 tests from 0 test suites ran")
