# test_game_promo plays the game against promotion services on 127.0.0.1: the local service's
# own routes, run in-process, and hostile ones the tests make.
if(TARGET test_game_promo)
  target_sources(test_game_promo PRIVATE ${PROJECT_SOURCE_DIR}/tests/engine/network/ServerThread.cpp)
  target_link_libraries(test_game_promo PRIVATE promo_service PkgConfig::HTTPLIB)
  add_dependencies(test_game_promo assets)
endif()
