# The host's decisions that need no system, built natively too.
set(VELAHOST_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/config_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/end_policy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_mode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/twin_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_config_path.cpp)
