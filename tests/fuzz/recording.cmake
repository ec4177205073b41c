# The recording reader, seeded with the recordings kept for tests (the demo's session too).
kst_fuzzer(fuzz_recording SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/recording_fuzz.cpp DEPS kst_engine kst_backend_headless
  CORPORA ${CMAKE_SOURCE_DIR}/tests/data/recording ${CMAKE_SOURCE_DIR}/tests/demo/recordings)
