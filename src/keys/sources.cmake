# Sources of this subsystem: VELAROLL_PURE_SOURCES build natively too.
list(APPEND VELAROLL_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/binding_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_event_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modifier_repeat_decision.cpp)
list(APPEND VELAROLL_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/key_bindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keystroke_synthesis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modifier_repeat_filter.cpp)
