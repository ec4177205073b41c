kst_bench(bench_tween SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tween_bench.cpp
          DEPS kst_tween kst_easing kst_backend_headless)
