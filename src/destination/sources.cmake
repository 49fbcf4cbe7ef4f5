target_sources(quillendar_logic PRIVATE
  destination/modSHBrowseForFolder.cpp
)
