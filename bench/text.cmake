# Text drawing: the plain alpha-blended draw beside the coloured one.
kst_bench(bench_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_bench.cpp DEPS kst_font kst_backend_headless)
target_compile_definitions(bench_text PRIVATE KST_DEMO_FONT="${CMAKE_SOURCE_DIR}/demo/fonts/sample.kbf")
