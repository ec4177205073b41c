# The sound module: the decoders against sox and oggdec, refusals, the mix against its rule on
# the headless device, music streaming, and the SDL device through SDL's disk and dummy drivers.
kst_test(test_audio SOURCES audio/*_test.cpp DEPS kst_audio kst_backend_headless)
# The SDL device, through SDL's disk and dummy audio drivers (no sound card needed).
kst_test(test_audio_sdl SOURCES audio/sdl/*_test.cpp DEPS kst_audio kst_backend_sdl)


# The README's example under "## Sound", taken out of README.md as the build is configured
# and built as a game on the SDL backend by the test (so a README that no longer builds fails
# it, not the whole build).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
file(READ ${CMAKE_SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "\n## Sound\n" at)
string(SUBSTRING "${readme}" ${at} -1 readme)
string(REGEX MATCH "```cpp\n(.*)" readme "${readme}")
string(FIND "${CMAKE_MATCH_1}" "\n```" end)
string(SUBSTRING "${CMAKE_MATCH_1}" 0 ${end} example)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/readme_sound_example.cpp "${example}\n")
add_executable(readme_sound_example EXCLUDE_FROM_ALL ${CMAKE_CURRENT_BINARY_DIR}/readme_sound_example.cpp)
target_link_libraries(readme_sound_example PRIVATE kst_audio kst_backend_sdl)
add_test(NAME Readme.SoundExampleBuilds
  COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target readme_sound_example)
# A second build in the same tree at once would clash with it.
set_tests_properties(Readme.SoundExampleBuilds PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)

# The sound board example played on the headless backend: a click near a button's right edge
# sounds on the right (examples/sound_board/frame.cpp).
if(TARGET sound-board-frame)
  add_test(NAME SoundBoard.AClickNearAButtonsRightEdgeSoundsOnTheRight
    COMMAND sound-board-frame ${CMAKE_CURRENT_BINARY_DIR}/sound-board.png
    WORKING_DIRECTORY $<TARGET_FILE_DIR:sound-board>)
endif()
