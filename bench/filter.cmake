kst_bench(bench_filter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/filter_bench.cpp DEPS kst_filter kst_backend_headless)
