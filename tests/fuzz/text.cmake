kst_fuzzer(fuzz_text SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/text_fuzz.cpp
  DEPS kst_font kst_backend_headless
  CORPORA ${CMAKE_SOURCE_DIR}/tests/data/text)
