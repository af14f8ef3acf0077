# add_windows_program(TARGET NAME DIRECTORY [WIN32] SOURCES files... LIBRARIES libs...)
# A program outside the library: NAME.EXE in DIRECTORY, linked statically so
# that it runs on a bare system.
function(add_windows_program target name directory)
  cmake_parse_arguments(P "WIN32" "" "SOURCES;LIBRARIES" ${ARGN})
  if(P_WIN32)
    add_executable(${target} WIN32 ${P_SOURCES})
  else()
    add_executable(${target} ${P_SOURCES})
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name} SUFFIX ".EXE" RUNTIME_OUTPUT_DIRECTORY ${directory})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_compile_definitions(${target} PRIVATE WINVER=0x0501 _WIN32_WINNT=0x0501)
  target_link_options(${target} PRIVATE -static)
  target_link_libraries(${target} PRIVATE ${P_LIBRARIES})
endfunction()
