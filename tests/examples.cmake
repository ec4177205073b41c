# The examples' own tests, on the headless backend, where the examples are built.
if(TARGET gamepad_sprite_game)
  kst_test(test_gamepad_sprite SOURCES examples/gamepad_sprite_test.cpp
           DEPS gamepad_sprite_game kst_gametest kst_backend_headless)
  target_include_directories(test_gamepad_sprite PRIVATE ${CMAKE_SOURCE_DIR}/examples/gamepad_sprite)
endif()
