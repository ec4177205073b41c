kst_test(test_overlay SOURCES overlay/*_test.cpp DEPS kst_overlay kst_backend_headless)
