# The PNG decoder, seeded with the conformance suite; regressions/ keeps every input that
# ever crashed it (the normal tests decode those too).
kst_fuzzer(fuzz_png SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/png_fuzz.cpp DEPS kst_png
  CORPORA ${CMAKE_SOURCE_DIR}/tests/data/png/pngsuite ${CMAKE_SOURCE_DIR}/tests/data/png/regressions)
