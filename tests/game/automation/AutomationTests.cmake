# test_game_automation drives the game through the automation runner, and looks at pictures.
if(TARGET test_game_automation)
  target_link_libraries(test_game_automation PRIVATE quillora_automation)
  # Scripts also drive the desktop host's placeholder video.
  target_sources(test_game_automation PRIVATE ${PROJECT_SOURCE_DIR}/app/DesktopHost.cpp)
  add_dependencies(test_game_automation assets)
endif()
