target_sources(quillendar_logic PRIVATE
  destination/destination_rules.cpp
)
