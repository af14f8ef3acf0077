# 64-bit Windows: the twins VELARO64.DLL and VELAHO64.EXE.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
