# The WAV reader and Ogg Vorbis decoding, each seeded with the test sounds (both kinds: a WAV
# mutated into an Ogg page or back is a case too). Inputs are held to 64 KB; the 20-second
# loop's WAV is cut there.
kst_fuzzer(fuzz_wav SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/wav_fuzz.cpp DEPS kst_audio kst_backend_headless
  CORPORA ${CMAKE_SOURCE_DIR}/tests/data/audio ARGS -max_len=65536)
kst_fuzzer(fuzz_vorbis SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/vorbis_fuzz.cpp DEPS kst_audio kst_backend_headless
  CORPORA ${CMAKE_SOURCE_DIR}/tests/data/audio ARGS -max_len=65536)
