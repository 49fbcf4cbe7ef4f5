target_sources(quillendar_logic PRIVATE
  creation/braces.cpp
  creation/creation_plan.cpp
  creation/creation_preview.cpp
  creation/folder_list.cpp
  creation/folder_list_look.cpp
  creation/folder_names.cpp
  creation/folder_run.cpp
  creation/history.cpp
  creation/list_file.cpp
)
