# Sources of this subsystem: VELAROLL_PURE_SOURCES build natively too.
list(APPEND VELAROLL_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/class_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wheel_notch.cpp)
list(APPEND VELAROLL_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/gesture_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thread_wheel_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wheel_action.cpp)
