# The system layer: base (failure, numbers, reasons, the sorted list's
# model) and system access.
target_sources(quillendar_system PRIVATE
  platform/base/failure.cpp
  platform/base/numbers.cpp
  platform/base/sorted_list_model.cpp
  platform/system/dir_listing.cpp
  # Its signal is moc'ed from the header; the bodies are per system.
  platform/system/dir_listing_watch.h
  platform/system/directories.cpp
  platform/system/disk_access.cpp
  platform/system/folder_tree.cpp
  platform/system/latest_question.cpp
  platform/system/program_arguments.cpp
  platform/system/text_file.cpp
  platform/system/volumes.cpp
  platform/system/windows_paths.cpp
)
# The widgets layer by role: controls (with twips, colours and tooltips),
# services behind seams and the application's set-up (fonts, translations,
# the display, the icon).
target_sources(quillendar_widgets PRIVATE
  platform/controls/check_box.cpp
  platform/controls/colours.cpp
  platform/controls/command_button.cpp
  platform/controls/dir_list_model.cpp
  platform/controls/dir_list_view.cpp
  platform/controls/drive_list_box.cpp
  platform/controls/menu_item.cpp
  platform/controls/plain_text.cpp
  platform/controls/sorted_list_box.cpp
  platform/controls/text_box.cpp
  platform/controls/text_box_accessible.cpp
  platform/controls/twips.cpp
  platform/controls/window.cpp
  platform/services/close_request.cpp
  platform/services/desktop.cpp
  platform/services/folder_drop.cpp
  platform/services/message_box.cpp
  platform/services/on_screen.cpp
  platform/services/series_progress.cpp
  platform/setup/app_icon.cpp
  platform/setup/display_platform.cpp
  platform/setup/fonts.cpp
  platform/setup/translations.cpp
)

# One body per system for what the system itself answers.
if(WIN32)
  target_sources(quillendar_system PRIVATE
    platform/system/dir_listing_win.cpp
    platform/system/dir_listing_watch_win.cpp
    platform/system/directories_win.cpp
    platform/system/disk_access_win.cpp
    platform/system/folder_maker_win.cpp
    platform/system/made_folders_win.cpp
    platform/system/program_arguments_win.cpp
    platform/system/termination_signals_win.cpp
    platform/system/text_file_win.cpp
    platform/system/text_import_win.cpp
    platform/system/volumes_win.cpp
    platform/system/windows_reason_win.cpp
  )
  # CommandLineToArgvW; WNetGetConnectionW
  target_link_libraries(quillendar_system PRIVATE shell32 mpr)
  target_sources(quillendar_widgets PRIVATE
    platform/services/close_request_win.cpp
    platform/services/folder_dialog_win.cpp
  )
  target_link_libraries(quillendar_widgets PRIVATE shell32 ole32)
else()
  target_sources(quillendar_system PRIVATE
    platform/system/dir_listing_posix.cpp
    platform/system/dir_listing_watch_posix.cpp
    platform/system/directories_posix.cpp
    platform/system/disk_access_posix.cpp
    platform/system/folder_maker_posix.cpp
    platform/system/made_folders_posix.cpp
    platform/system/mount_table_posix.cpp
    platform/system/program_arguments_posix.cpp
    platform/system/termination_signals_posix.cpp
    platform/system/text_file_posix.cpp
    platform/system/text_import_posix.cpp
    platform/system/volumes_posix.cpp
  )
  target_sources(quillendar_widgets PRIVATE platform/services/folder_dialog_posix.cpp)
  # How the window system asks a window to close: X11's protocol message,
  # which Qt drops while a window-modal dialog blocks the window.
  if(APPLE)
    target_sources(quillendar_widgets PRIVATE platform/services/close_request_none.cpp)
  else()
    find_path(XCB_INCLUDE_DIR xcb/xcb.h)
    find_library(XCB_LIBRARY xcb)
    if(NOT XCB_INCLUDE_DIR OR NOT XCB_LIBRARY)
      message(FATAL_ERROR "libxcb and its headers are needed (Debian: libxcb1-dev)")
    endif()
    target_sources(quillendar_widgets PRIVATE platform/services/close_request_xcb.cpp)
    target_include_directories(quillendar_widgets PRIVATE ${XCB_INCLUDE_DIR})
    target_link_libraries(quillendar_widgets PRIVATE ${XCB_LIBRARY})
  endif()
endif()
