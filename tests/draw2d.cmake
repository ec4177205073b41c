# Sprites, sprite sheets and shapes, on the headless window.
kst_test(test_draw2d SOURCES draw2d/*_test.cpp DEPS kst_draw2d kst_backend_headless)

# The README's sprites-and-shapes example, cut out of the README at configure time and compiled
# into the tests, which call it.
file(READ ${CMAKE_SOURCE_DIR}/README.md readme)
string(REGEX MATCH "// sprites-and-shapes example[^`]*" readme_example "${readme}")
if(NOT readme_example)
  message(FATAL_ERROR "README.md: the sprites-and-shapes example block is missing")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/readme_draw2d_example.cpp "${readme_example}")
target_sources(test_draw2d PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/readme_draw2d_example.cpp)

# The example program's picture, rendered on the headless backend.
if(TARGET sprites-and-shapes-frame)
  add_test(NAME Examples.SpritesAndShapesFrameRenders
    COMMAND sprites-and-shapes-frame ${CMAKE_CURRENT_BINARY_DIR}/sprites-and-shapes.png 1.25 320 240)
endif()
