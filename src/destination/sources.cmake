target_sources(quillendar_core PRIVATE
  destination/destination.cpp
  destination/modSHBrowseForFolder.cpp
)
