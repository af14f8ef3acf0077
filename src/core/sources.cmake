list(APPEND VELAROLL_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ascii_case.cpp
  ${CMAKE_CURRENT_LIST_DIR}/binding_event.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cross_bitness_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hook_routing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/path_split.cpp
  ${CMAKE_CURRENT_LIST_DIR}/whole_text.cpp)
list(APPEND VELAROLL_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ansi_code_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cross_bitness_mapping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_hook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_file_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shared_settings.cpp)
