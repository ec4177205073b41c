kst_fuzzer(fuzz_font SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/font_fuzz.cpp
  DEPS kst_font kst_backend_headless
  CORPORA ${CMAKE_SOURCE_DIR}/tests/data/font)
