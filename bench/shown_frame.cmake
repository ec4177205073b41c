# The changed-frame check against a copy of the frame and the compare-and-copy it replaced.
kst_bench(bench_shown_frame SOURCES shown_frame_bench.cpp DEPS kst_platform_common kst_pixels)
