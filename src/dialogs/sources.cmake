# Sources of this subsystem: VELAROLL_PURE_SOURCES build natively too.
list(APPEND VELAROLL_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/font_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_scope_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_choices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_window_rows.cpp)
list(APPEND VELAROLL_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/context_help.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_settings_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setting_writes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_dialog_owner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_window.cpp)
