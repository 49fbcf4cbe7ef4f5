target_sources(quillendar_platform PRIVATE
  platform/app_icon.cpp
  platform/check_box.cpp
  platform/close_request.cpp
  platform/colours.cpp
  platform/command_button.cpp
  platform/desktop.cpp
  platform/dir_list_box.cpp
  platform/dir_listing.cpp
  platform/directories.cpp
  platform/display_platform.cpp
  platform/drive_list_box.cpp
  platform/failure.cpp
  platform/folder_drop.cpp
  platform/list_dialog.cpp
  platform/fonts.cpp
  platform/menu_item.cpp
  platform/message_box.cpp
  platform/numbers.cpp
  platform/on_screen.cpp
  platform/plain_text.cpp
  platform/program_arguments.cpp
  platform/series_progress.cpp
  platform/sorted_list_box.cpp
  platform/text_box.cpp
  platform/text_box_accessible.cpp
  platform/text_file.cpp
  platform/text_import.cpp
  platform/translations.cpp
  platform/twips.cpp
  platform/volumes.cpp
  platform/window.cpp
  platform/windows_paths.cpp
)

# One body per system for what the system itself answers.
if(WIN32)
  target_sources(quillendar_platform PRIVATE
    platform/close_request_win.cpp
    platform/dir_listing_win.cpp
    platform/directories_win.cpp
    platform/folder_dialog_win.cpp
    platform/program_arguments_win.cpp
    platform/made_folders_win.cpp
    platform/text_file_win.cpp
    platform/text_import_win.cpp
    platform/volumes_win.cpp
    platform/window_win.cpp
    platform/windows_reason_win.cpp
  )
  target_link_libraries(quillendar_platform PRIVATE shell32 ole32)
else()
  target_sources(quillendar_platform PRIVATE
    platform/dir_listing_posix.cpp
    platform/directories_posix.cpp
    platform/folder_dialog_posix.cpp
    platform/program_arguments_posix.cpp
    platform/made_folders_posix.cpp
    platform/text_file_posix.cpp
    platform/text_import_posix.cpp
    platform/volumes_posix.cpp
    platform/window_posix.cpp
  )
  # How the window system asks a window to close: X11's protocol message,
  # which Qt drops while a window-modal dialog blocks the window.
  if(APPLE)
    target_sources(quillendar_platform PRIVATE platform/close_request_none.cpp)
    # iconv is a library of its own there, not part of the C library.
    target_link_libraries(quillendar_platform PRIVATE iconv)
  else()
    find_path(XCB_INCLUDE_DIR xcb/xcb.h)
    find_library(XCB_LIBRARY xcb)
    if(NOT XCB_INCLUDE_DIR OR NOT XCB_LIBRARY)
      message(FATAL_ERROR "libxcb and its headers are needed (Debian: libxcb1-dev)")
    endif()
    target_sources(quillendar_platform PRIVATE platform/close_request_xcb.cpp)
    target_include_directories(quillendar_platform PRIVATE ${XCB_INCLUDE_DIR})
    target_link_libraries(quillendar_platform PRIVATE ${XCB_LIBRARY})
  endif()
endif()
