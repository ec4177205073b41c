# Blitting, blend functions and the zoom frame, side by side with SDL2's own blits and memcpy.
kst_bench(bench_imaging SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/imaging_blits.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/imaging_summary.cpp DEPS kst_imaging kst_backend_headless)
target_link_libraries(bench_imaging PRIVATE SDL2::SDL2)
