# The mixer: 32 voices with pan and pitch beside a copy of the same bytes, the latency from
# playSound to the device on the headless backend, and game frames with and without music.
kst_bench(bench_audio SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/audio_bench.cpp DEPS kst_audio kst_backend_headless)
