list(APPEND VELAROLL_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ansi_upper_case.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_name_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_section.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/switch_policy.cpp)
list(APPEND VELAROLL_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/class_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/section_reading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/switch_policy_reader.cpp)
