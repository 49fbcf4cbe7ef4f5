target_sources(quillendar_core PRIVATE
  app/accessibility.cpp
  app/command_line.cpp
  app/folder_list.cpp
  app/history_panel.cpp
  app/main_window.cpp
  app/options_panel.cpp
  app/window_position.cpp
)
# --version prints the project's version.
set_source_files_properties(app/command_line.cpp PROPERTIES
  COMPILE_DEFINITIONS QUILLENDAR_VERSION="${PROJECT_VERSION}")
