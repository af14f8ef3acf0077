# The compiler and linker flags of everything the cross builds make, in both
# bitnesses: every target links windows_flags; the library and the programs
# windows_warnings too (the test programs and the benchmarks are not held to
# them); the library's own code library_flags on top. Also the file names of
# this build's library and host, read from the header the code takes them
# from.

include(${CMAKE_CURRENT_LIST_DIR}/reproducible.cmake)
add_library(windows_flags INTERFACE)
target_link_libraries(windows_flags INTERFACE reproducible_flags)
target_compile_definitions(windows_flags INTERFACE WINVER=0x0501 _WIN32_WINNT=0x0501)
# Linked statically, so that every program runs on a bare system and imports
# system DLLs only.
target_link_options(windows_flags INTERFACE -static)

add_library(windows_warnings INTERFACE)
target_compile_options(windows_warnings INTERFACE "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra>")

# The library: no exceptions or run-time type information, sources in UTF-8
# whose texts are UTF-16 (wide) literals, its exports named by
# res/velaroll.def without the 32-bit stdcall decorations. 8-bit literals
# are held to ASCII, so that a text in one code page, wrong in every other,
# stops the build.
add_library(library_flags INTERFACE)
target_link_libraries(library_flags INTERFACE windows_flags windows_warnings)
target_compile_options(library_flags INTERFACE
  "$<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions;-fno-rtti;-finput-charset=UTF-8;-fexec-charset=ASCII>")
target_link_options(library_flags INTERFACE -static-libgcc -static-libstdc++)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  target_link_options(library_flags INTERFACE -Wl,--enable-stdcall-fixup)
endif()

# LIBRARY_NAME and HOST_NAME (VELAROLL and VELAHOST, or VELARO64 and
# VELAHO64), without their extensions.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/core/file_names.h file_name_lines
  REGEX "^#define (LIBRARY|HOST)_FILE_(32|64) ")
foreach(line ${file_name_lines})
  string(REGEX MATCH "^#define ([A-Z]+)_FILE_([0-9]+) \"([A-Z0-9]+)\\.[A-Z]+\"" matched "${line}")
  set(${CMAKE_MATCH_1}_NAME_${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
endforeach()
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(WINDOWS_BITS 64)
else()
  set(WINDOWS_BITS 32)
endif()
set(LIBRARY_NAME ${LIBRARY_NAME_${WINDOWS_BITS}})
set(HOST_NAME ${HOST_NAME_${WINDOWS_BITS}})
if(NOT LIBRARY_NAME OR NOT HOST_NAME)
  message(FATAL_ERROR "no library or host file name for ${WINDOWS_BITS} bits in src/core/file_names.h")
endif()
