target_sources(quillendar_window PRIVATE
  app/accessibility.cpp
  app/command_line.cpp
  app/create_command.cpp
  app/destination.cpp
  app/folder_removal.cpp
  app/history_menu.cpp
  app/history_panel.cpp
  app/list_command.cpp
  app/list_dialog.cpp
  app/main_window.cpp
  app/modSHBrowseForFolder.cpp
  app/options_panel.cpp
  app/quick_create.cpp
  app/window_position.cpp
)
# --version prints the project's version.
set_source_files_properties(app/command_line.cpp PROPERTIES
  COMPILE_DEFINITIONS QUILLENDAR_VERSION="${PROJECT_VERSION}")
