# kbf-maker: turns a TrueType, OpenType, Type 1 or bitmap font into a KBF bitmap font. Only the
# font tools use FreeType, HarfBuzz and libpng; the engine reads the result with its own decoder.
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
file(GLOB KBF_MAKER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/kbf-maker/*.cpp)
add_executable(kbf-maker ${KBF_MAKER_SOURCES})
target_link_libraries(kbf-maker PRIVATE kst_font Freetype::Freetype PkgConfig::HARFBUZZ PNG::PNG)

# The committed fonts are the tool's output: remaking them must give the same bytes.
set(KBF_MAKER_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(EXISTS ${KBF_MAKER_FONT})
  enable_testing()
  add_test(NAME kbf_maker_remakes_demo_font
    COMMAND ${CMAKE_COMMAND} -DMAKER=$<TARGET_FILE:kbf-maker> -DFONT=${KBF_MAKER_FONT}
      -DARGS=--size\;28 -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/sample.kbf
      -DEXPECTED=${CMAKE_SOURCE_DIR}/demo/fonts/sample.kbf -P ${CMAKE_CURRENT_SOURCE_DIR}/kbf-maker/remake_font.cmake)
  add_test(NAME kbf_maker_remakes_test_font
    COMMAND ${CMAKE_COMMAND} -DMAKER=$<TARGET_FILE:kbf-maker> -DFONT=${KBF_MAKER_FONT}
      -DARGS=--size\;16\;--chars\;32-126 -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ascii16.kbf
      -DEXPECTED=${CMAKE_SOURCE_DIR}/tests/data/font/ascii16.kbf -P ${CMAKE_CURRENT_SOURCE_DIR}/kbf-maker/remake_font.cmake)
endif()

# kbf-check: loads a KBF font with the engine and checks the line box and the kerning pairs.
file(GLOB KBF_CHECK_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/kbf-check/*.cpp)
add_executable(kbf-check ${KBF_CHECK_SOURCES})
target_link_libraries(kbf-check PRIVATE kst_font kst_backend_headless Freetype::Freetype PkgConfig::HARFBUZZ)

# Every font the machine has, at two sizes; skipped on a machine without fonts. The script
# stops starting fonts after its time budget, well inside the timeout.
enable_testing()
add_test(NAME kbf_maker_converts_system_fonts
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/kbf-check/check-fonts.sh $<TARGET_FILE:kbf-maker> $<TARGET_FILE:kbf-check>)
set_tests_properties(kbf_maker_converts_system_fonts PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600
  ENVIRONMENT KBF_CHECK_BUDGET=240)
