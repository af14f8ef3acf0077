# Sources of this subsystem: VELAROLL_PURE_SOURCES build natively too.
list(APPEND VELAROLL_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/help_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_tables.cpp)
list(APPEND VELAROLL_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer.cpp)
