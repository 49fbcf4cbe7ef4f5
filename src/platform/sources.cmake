target_sources(quillendar_core PRIVATE
  platform/app_icon.cpp
  platform/check_box.cpp
  platform/close_request.cpp
  platform/colours.cpp
  platform/command_button.cpp
  platform/dir_list_box.cpp
  platform/directories.cpp
  platform/drive_list_box.cpp
  platform/failure.cpp
  platform/menu_item.cpp
  platform/message_box.cpp
  platform/numbers.cpp
  platform/series_progress.cpp
  platform/shell.cpp
  platform/sorted_list_box.cpp
  platform/text_box.cpp
  platform/text_file.cpp
  platform/twips.cpp
  platform/volumes.cpp
  platform/window.cpp
)

# How the window system asks a window to close, one body per system.
if(WIN32)
  target_sources(quillendar_core PRIVATE platform/close_request_win.cpp)
elseif(APPLE)
  target_sources(quillendar_core PRIVATE platform/close_request_none.cpp)
else()
  find_path(XCB_INCLUDE_DIR xcb/xcb.h)
  find_library(XCB_LIBRARY xcb)
  if(NOT XCB_INCLUDE_DIR OR NOT XCB_LIBRARY)
    message(FATAL_ERROR "libxcb and its headers are needed (Debian: libxcb1-dev)")
  endif()
  target_sources(quillendar_core PRIVATE platform/close_request_xcb.cpp)
  target_include_directories(quillendar_core PRIVATE ${XCB_INCLUDE_DIR})
  target_link_libraries(quillendar_core PRIVATE ${XCB_LIBRARY})
endif()
