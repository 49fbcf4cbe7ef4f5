target_sources(quillendar_core PRIVATE
  creation/create_command.cpp
  creation/creation_plan.cpp
  creation/creation_preview.cpp
  creation/folder_names.cpp
  creation/folder_removal.cpp
  creation/history_menu.cpp
  creation/quick_create.cpp
)
