target_sources(quillendar_core PRIVATE
  creation/create_command.cpp
  creation/creation_plan.cpp
  creation/creation_preview.cpp
  creation/folder_list.cpp
  creation/folder_names.cpp
  creation/folder_removal.cpp
  creation/history_menu.cpp
  creation/list_file.cpp
  creation/quick_create.cpp
)
