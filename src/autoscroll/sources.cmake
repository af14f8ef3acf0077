# Sources of this subsystem: VELAROLL_PURE_SOURCES build natively too.
list(APPEND VELAROLL_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/autoscroll_speed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/middle_press.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_hold.cpp)
list(APPEND VELAROLL_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/autoscroll_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/origin_marker.cpp)
