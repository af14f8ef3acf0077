# add_windows_program(TARGET NAME DIRECTORY [WIN32] SOURCES files... LIBRARIES libs...)
# A program outside the library: NAME.EXE in DIRECTORY, with the flags and
# warnings of cmake/windows_flags.cmake.
function(add_windows_program target name directory)
  cmake_parse_arguments(P "WIN32" "" "SOURCES;LIBRARIES" ${ARGN})
  if(P_WIN32)
    add_executable(${target} WIN32 ${P_SOURCES})
  else()
    add_executable(${target} ${P_SOURCES})
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name} SUFFIX ".EXE" RUNTIME_OUTPUT_DIRECTORY ${directory})
  target_link_libraries(${target} PRIVATE windows_flags windows_warnings ${P_LIBRARIES})
endfunction()
