# What makes two builds of one commit byte-identical, whatever folder they
# build in and whenever: every target of the cross builds links
# reproducible_flags through windows_flags. Paths that the compiler writes
# into the code (__FILE__ in assertions, debug line tables) name the source
# tree as "." and the build tree (inside it) as "build": the compiler tries
# the map given last first. The linker writes no time stamp
# into the PE header (TimeDateStamp 0).
add_library(reproducible_flags INTERFACE)
target_compile_options(reproducible_flags INTERFACE
  "$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.;-ffile-prefix-map=${CMAKE_BINARY_DIR}=build>")
target_link_options(reproducible_flags INTERFACE -Wl,--no-insert-timestamp)
