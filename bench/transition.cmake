# One full-size frame of every transition kind halfway through, the zooms both ways, beside a
# full-window copy.
kst_bench(bench_transition SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/transition_bench.cpp
          DEPS kst_transition kst_extra_transitions kst_backend_headless)
