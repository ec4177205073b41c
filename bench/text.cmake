# Text: wrapped paragraphs beside SDL_ttf and a copy of their pixels, a line beside a copy of
# its pixels, coloured text beside plain text.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
kst_bench(bench_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/imaging_summary.cpp
          DEPS kst_font kst_backend_headless)
target_link_libraries(bench_text PRIVATE SDL2::SDL2 PkgConfig::SDL2_TTF)
target_compile_definitions(bench_text PRIVATE KST_DEMO_FONT="${CMAKE_SOURCE_DIR}/demo/fonts/sample.kbf"
  KST_DEFAULT_FONT_SOURCE="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
