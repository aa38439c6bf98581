# test_game_automation drives the game through the automation runner, and looks at pictures.
if(TARGET test_game_automation)
  target_link_libraries(test_game_automation PRIVATE quillora_automation)
  add_dependencies(test_game_automation assets)
endif()
