# Sprites and shapes beside cairo, pixman, SDL2's software renderer and SDL2_gfx, each drawing
# the same cases onto its own copy of the same 640 × 480 pixels, with memcpy of those bytes.
find_package(PkgConfig REQUIRED)
pkg_check_modules(DRAW2D_PEERS REQUIRED IMPORTED_TARGET cairo pixman-1 SDL2_gfx)
kst_bench(bench_draw2d SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/draw2d_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/imaging_summary.cpp DEPS kst_draw2d kst_backend_headless)
target_link_libraries(bench_draw2d PRIVATE PkgConfig::DRAW2D_PEERS SDL2::SDL2)
