target_sources(quillendar_core PRIVATE
  app/accessibility.cpp
  app/history_panel.cpp
  app/main_window.cpp
  app/options_panel.cpp
  app/window_position.cpp
)
