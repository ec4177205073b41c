# The SDL backend's ways of showing a frame, in a real X session (bench/frame-pacing starts
# one; or under xvfb-run).
kst_bench(bench_present SOURCES present_bench.cpp DEPS SDL2::SDL2 kst_options)
