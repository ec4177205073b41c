# The run-time TrueType module, where it is built; its tests compare with the built-in font,
# which kbf-maker made from DejaVu Sans.
if(TARGET kst_truetype)
  kst_test(test_truetype SOURCES truetype/*_test.cpp DEPS kst_truetype kst_backend_headless)
  target_compile_definitions(test_truetype PRIVATE
    KST_DEFAULT_FONT_KBF="${CMAKE_SOURCE_DIR}/kst/font/data/default-font.kbf"
    KST_DEFAULT_FONT_SOURCE="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
endif()
